// The page being hidden (another tab, the phone locked) as the host's focus loss: a running level pauses
// as when the desktop window loses the focus. SDL already turns the window's blur and focus into the
// desktop loop's focus events; a page can be hidden without a blur (a phone locked), and the game's loop
// does not run while it is hidden, so the page's script counts the hides and the next frame tells AppFocus.
// The script also holds the sound while the page is hidden.
#pragma once

namespace engine {
class AppFocus;
}

namespace engine::web {

class PageVisibility {
public:
    // Once a frame, before the game's behaviours run: a hide since the last frame is a focus loss, and the
    // focus comes back at once when the page is visible again.
    void apply(AppFocus& focus);

private:
    int hidesSeen_ = 0;
};

} // namespace engine::web
