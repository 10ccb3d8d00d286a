// Keeps the screen awake while the game asks for no sleep (AppServices::NeverSleep, during a level) with
// the browser's Wake Lock, and lets go when sleep is allowed again. The browser drops the lock when the
// page is hidden; the page's script asks for it again when the page shows and the game still wants it.
#pragma once

namespace engine::web {

class ScreenWakeLock {
public:
    // Once a frame with the app services' sleep timeout; the browser is told only of changes.
    void follow(int sleepTimeout);
    bool wanted() const { return wanted_; }

private:
    bool wanted_ = false;
};

} // namespace engine::web
