// The platform services as one host service: settings, the preferences store, app services and
// the web client, which it polls once a frame. The desktop build makes the real set; tests and
// a host without one get the in-memory set.
#pragma once

#include <memory>
#include <string>

#include "engine/core/HostService.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/ProcessLauncher.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebClient.h"

namespace engine {

class PlatformServices : public HostService {
public:
    // In-memory store, a launcher that only records, the given settings.
    PlatformServices();
    explicit PlatformServices(Settings settings);
    PlatformServices(Settings settings, std::unique_ptr<PreferencesStore> preferences,
                     std::unique_ptr<ProcessLauncher> launcher, ReachabilityProbe probe = ReachabilityProbe());

#ifndef __EMSCRIPTEN__
    // The settings file of the user, the SQLite store in the data directory, xdg-open for links.
    // (A browser's set comes from engine/web.)
    static std::unique_ptr<PlatformServices> desktop();
    // The same with settings already read (and completed by the caller).
    static std::unique_ptr<PlatformServices> desktop(Settings settings);
#endif

    Settings& settings() { return settings_; }
    PreferencesStore& preferences() { return *preferences_; }
    AppServices& app() { return *app_; }
    WebClient& web() { return *web_; }
    ProcessLauncher& launcher() { return *launcherView_; }
    // Where the saved progress should be kept when it cannot be (the file is a folder, a pipe or a device,
    // locked, read-only...); empty when the store saves, or is in memory by design. The store has logged
    // why; the game tells the player on screen.
    const std::string& progressNotSavedAt() const { return progressNotSavedAt_; }
    // Saving stopped during the run (a browser refused its storage): from now on the game says so as for a
    // store that could not be opened. The first place given stays; an empty one is ignored.
    void progressNoLongerSaved(std::string where) {
        if (progressNotSavedAt_.empty()) progressNotSavedAt_ = std::move(where);
    }

    // Step 1 of the frame: web transfers move on; a quit asked of the app ends the host.
    void beginFrame(Host& host) override;

private:
    Settings settings_;
    std::unique_ptr<PreferencesStore> preferences_;
    ProcessLauncher* launcherView_ = nullptr;
    std::unique_ptr<AppServices> app_;
    std::unique_ptr<WebClient> web_;
    std::string progressNotSavedAt_;
};

} // namespace engine
