/*
 * Copies the keys of chosen axes out of the axis table, each with its signed direction, then
 * checks them against an input step to find short taps.
 */
#include "game/combat/AxisTaps.h"

#include <algorithm>

#include "engine/input/AxisTable.h"
#include "engine/input/InputStep.h"

namespace Heliwing::InputModel {

AxisTaps::AxisTaps(const engine::AxisTable& table, std::initializer_list<std::string_view> names) {
    for (const engine::AxisBinding& b : table.bindings()) {
        if (b.source != engine::AxisSource::Keys) continue;
        if (std::find(names.begin(), names.end(), std::string_view(b.name)) == names.end()) continue;
        const float sign = b.invert ? -1.0f : 1.0f;
        for (engine::Key k : {b.positive, b.altPositive})
            if (k != engine::Key::None) taps_.push_back({b.name, k, sign});
        // An inverted entry has sign -1, so its negative keys count as +1.
        for (engine::Key k : {b.negative, b.altNegative})
            if (k != engine::Key::None) taps_.push_back({b.name, k, -sign});
    }
}

float AxisTaps::tapped(std::string_view name, const engine::InputStep& step) const {
    for (const Tap& t : taps_)
        if (t.axis == name && step.keyDown(t.key) && !step.key(t.key)) return t.direction;
    return 0;
}

} // namespace Heliwing::InputModel
