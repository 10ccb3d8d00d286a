// Which on-screen (or tilt) input drives the package's vehicles on a phone. The values are the
// ones the control-settings popup stores.
#pragma once

namespace kits::vehicles {

enum class MobileControlStyle { Buttons = 0, Tilt = 1, SteeringWheel = 2 };

} // namespace kits::vehicles
