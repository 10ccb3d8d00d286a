// Whether the pointer is captured for mouse aiming: locked hides it and keeps it in the window.
#pragma once

namespace Heliwing::Weapons {

class MouseLock {
public:
    MouseLock() = delete;
    static bool MouseLocked() { return mouseLocked; }
    static void SetMouseLocked(bool locked);

private:
    static bool mouseLocked;
};

} // namespace Heliwing::Weapons
