// The browser build's link to its page (engine/web/PageBridge): the page's questions about the
// screen, and the game's commands a page script may run ("autopilot": the autopilot plays the
// running level once); and the device's orientation as the input's tilt. Built for the web only.
#pragma once

namespace engine {
class Host;
}

namespace app {

void connectPage(engine::Host& host);

} // namespace app
