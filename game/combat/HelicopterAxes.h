// The named axes the helicopter's keyboard source reads, bound to keys and game-pad axes:
// "Shift" (climb / descend), "TurnForce" (positive turns left), "Energy" (engine up / down) and
// "Slow" (precision mode). "Vertical", "Horizontal", "Fire1" and "Mouse ScrollWheel" are the
// host's usual entries.
#pragma once

namespace engine {
class AxisTable;
}

namespace Heliwing::InputModel {

class HelicopterAxes {
public:
    HelicopterAxes() = delete;
    // Adds the entries; a table that already has a name keeps its own entries for it.
    static void Configure(engine::AxisTable& axes);
};

} // namespace Heliwing::InputModel
