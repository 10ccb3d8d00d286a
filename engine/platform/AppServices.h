// What the game asks of the device around it: open a link, quit, internet reachability, vibration,
// screen sleep and the app's identifier. The host owns one; tests build one with a recording launcher.
#pragma once

#include "engine/platform/NetworkReachability.h"
#include "engine/platform/ProcessLauncher.h"
#include "engine/platform/ReachabilityProbe.h"
#include "engine/platform/Settings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AppServices {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    // Hands links to the desktop, which picks the browser (or store client) the user has set up.
    static constexpr const char* urlOpener = "xdg-open";

    AppServices(const Settings& settings, std::unique_ptr<ProcessLauncher> launcher,
                ReachabilityProbe probe = ReachabilityProbe());

    // Opens an http:, https: or market: link; anything else (file:, javascript:, text with spaces or
    // control characters) is refused with a logged error. True when the opener was started.
    // A store link (market://details?id=…) opens the store's web page (the storeWebHost setting
    // followed by the id): a computer has no store app.
    bool openURL(std::string_view url);
    // Once a frame: what the programs that opened links said goes to the log.
    void poll() {
        if (launcher_) launcher_->poll();
    }
    static bool isOpenableUrl(std::string_view url, std::string* reason = nullptr);

    // Asks the host loop to end after this frame; the loop reads quitRequested().
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The forced value (from the settings or setForcedReachability) if any, else the machine's state.
    NetworkReachability internetReachability() const;
    void setForcedReachability(std::optional<NetworkReachability> forced) { forcedReachability_ = forced; }

    // Counts each call and passes it on to the handler (the desktop rumbles a game pad), if one is set.
    void vibrate();
    int vibrationCount() const { return vibrationCount_; }
    void setVibrationHandler(std::function<void()> handler) { vibrationHandler_ = std::move(handler); }

    // Seconds of idle before the screen may sleep, or NeverSleep / SystemSetting. Other values below 1
    // are refused with a logged error and the current value kept.
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int timeout);

    // The package name, which is also the app store identifier.
    const std::string& appIdentifier() const { return appIdentifier_; }

private:
    std::unique_ptr<ProcessLauncher> launcher_;
    ReachabilityProbe probe_;
    std::optional<NetworkReachability> forcedReachability_;
    std::string appIdentifier_;
    // Where the store's own links open on a machine without the store's app.
    std::string storeWebHost_;
    std::function<void()> vibrationHandler_;
    int vibrationCount_ = 0;
    int sleepTimeout_ = SystemSetting;
    bool quitRequested_ = false;
};

} // namespace engine
