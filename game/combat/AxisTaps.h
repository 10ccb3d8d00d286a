// The keys bound to a few named axes, so that a physics step can tell a key that went down and
// came up again since the previous step: the axis reads 0 by then, but the tap still counts once.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

namespace engine {
class AxisTable;
class InputStep;
} // namespace engine

namespace Heliwing::InputModel {

class AxisTaps {
public:
    // Reads the key entries of `names` from the table once; later changes to the table are not seen.
    AxisTaps(const engine::AxisTable& table, std::initializer_list<std::string_view> names);

    // +1 or -1 (the direction of the key, inverted when its entry is) for a key of the axis that
    // was pressed since the last step and is no longer held; 0 when there is none.
    float tapped(std::string_view name, const engine::InputStep& step) const;

private:
    struct Tap {
        std::string axis;
        engine::Key key;
        float direction;
    };
    std::vector<Tap> taps_;
};

} // namespace Heliwing::InputModel
