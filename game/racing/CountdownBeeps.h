// The race countdown's beeps: a short beep each time the countdown read-out shows a new number (3, 2,
// 1) and a higher, longer one at go, when the read-out goes away. It only listens to the read-out, so
// the countdown itself (StartRace) stays as it is.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

class CountdownBeeps : public engine::Behaviour {
public:
    // The countdown read-out, its number beep and its go beep (set in the scene).
    engine::Ref<engine::Text> counter;
    engine::Ref<engine::AudioSource> beep;
    engine::Ref<engine::AudioSource> go;

protected:
    void lateUpdate() override;

private:
    std::string shown_;
    bool counting_ = false;
    bool done_ = false;
};
