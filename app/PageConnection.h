// The browser build's link to its page (engine/web/PageBridge): the page's questions about the
// screen, and the game's commands a page script may run ("autopilot": the autopilot plays the
// running level once). Built for the web only.
#pragma once

namespace engine {
class Host;
}

namespace app {

void connectPage(engine::Host& host);

} // namespace app
