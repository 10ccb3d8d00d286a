// The "Too low!" hint of the helicopter scene: a bright banner just above the middle of the
// screen, under the HUD group shown while a helicopter flies, with the behaviour that shows it.
//
// What it makes, by name, under `playerUi`: "LowFlightHint" (LowFlightHint) > "TooLow" (hidden)
// > "Banner" (with its shadow beside it) > "Caption".
#pragma once

namespace engine {
class Object;
}
namespace Heliwing::Controllers {
class LowFlightHint;
}

namespace scenes {

Heliwing::Controllers::LowFlightHint& buildLowFlightHint(engine::Object& playerUi);

} // namespace scenes
