// Puts its object on the scene's radar before its first frame; the radar drops it when the
// object is destroyed. An enemy that appears before the radar exists is not shown.
#pragma once

#include "game/combat/AdventureBehaviour.h"
#include "game/combat/RadarTargetType.h"

namespace Heliwing::Radar {

class RadarItem : public AdventureBehaviour {
public:
    RadarTargetType TargetType = RadarTargetType::Simple;

protected:
    void start() override;
};

} // namespace Heliwing::Radar
