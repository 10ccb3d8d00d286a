// What a touch screen changes when the game starts on one (the web page on a phone or a tablet
// says so with --touch): the helicopter, which flies on the keys on a desktop, starts each level
// on its on-screen controls; the car and the boat already start on the on-screen buttons, and
// the wheel and tilt stay a choice under Controls. The player's "Keys/Touch" button still
// switches, and a level the autopilot flies keeps the keys it flies with.
#pragma once

namespace engine {
class Host;
}

namespace app {

void useTouchDefaults(engine::Host& host);

} // namespace app
