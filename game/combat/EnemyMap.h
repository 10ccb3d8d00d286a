// The radar's two elements for one registered enemy.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Heliwing::Radar {

struct EnemyMap {
    engine::Ref<engine::Object> EnemyPoint;
    engine::Ref<engine::Object> EnemyArrow;
};

} // namespace Heliwing::Radar
