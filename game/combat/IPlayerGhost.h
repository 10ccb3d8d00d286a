// Everything that follows the current player helicopter (the HUD, the follow camera, the radar):
// the spawn hub hands each new helicopter over and takes it back when it is destroyed.
#pragma once

namespace Heliwing::Controllers {

class PlayerController;

class IPlayerGhost {
public:
    virtual ~IPlayerGhost() = default;
    virtual void SetPlayer(PlayerController* player) = 0;
    virtual void DeletePlayer(PlayerController* player) = 0;
};

} // namespace Heliwing::Controllers
