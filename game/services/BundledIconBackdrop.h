// The picture and name of a game from the feed shipped with the game, shown in a more-games
// placement at once, under the placement's own icon, while the live feed and its icons load. It
// steps aside for good once the feed has been read and leaves this placement empty (fewer entries
// than the shipped feed), so nothing shows that cannot be tapped.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class BundledIconBackdrop : public engine::Behaviour {
public:
    // The placement (an IconAdSlot) this backdrop lies under.
    engine::Ref<engine::Object> placement;

protected:
    void update() override;
};
