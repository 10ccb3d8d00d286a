// Puts a decoration down on whatever solid lies under it when it first shows: scenery is often
// switched on together with the level it decorates, so the ground is only there by then. Cars,
// boats and other players met on the way down are looked past; with nothing below it stays put.
#pragma once

#include "engine/core/Behaviour.h"

class StandOnGround : public engine::Behaviour {
public:
    // How far above its own height it looks for a top to stand on, and how far below.
    float lookAbove = 20;
    float lookBelow = 60;

protected:
    // Once, before the first frame of the decoration.
    void start() override;
};
