// The app services' vibration on the device (navigator.vibrate), beside the pad's rumble the desktop
// input keeps as the vibration handler: each call the app services counted since the last frame makes
// one buzz of the pad's length. Browsers without vibration (most computers, some phones) ignore it.
#pragma once

namespace engine {
class AppServices;
}

namespace engine::web {

class BrowserVibration {
public:
    static constexpr int buzzMilliseconds = 300;

    // Once a frame.
    void follow(const AppServices& app);

private:
    int countSeen_ = 0;
};

} // namespace engine::web
