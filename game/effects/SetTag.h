// Gives its object the tag `_tag` before the object's first frame.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class SetTag : public engine::Behaviour {
public:
    std::string _tag;

protected:
    void start() override;
};
