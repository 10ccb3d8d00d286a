/*
 * Wires the settings, store, launcher, app and web services together and drives them once a frame.
 * The shorter constructors delegate to the four-argument one, which does all the setup, and
 * desktop() calls that one with a disk-backed store. Each frame beginFrame polls the services and
 * passes a quit request on to the host.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Host.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/RecordingProcessLauncher.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/SqlitePreferences.h"
#ifndef __EMSCRIPTEN__
#include "engine/platform/SpawnProcessLauncher.h"
#endif

namespace engine {

PlatformServices::PlatformServices() : PlatformServices(Settings{}) {}

PlatformServices::PlatformServices(Settings settings)
    : PlatformServices(std::move(settings), std::make_unique<MemoryPreferences>(),
                       std::make_unique<RecordingProcessLauncher>()) {}

PlatformServices::PlatformServices(Settings settings, std::unique_ptr<PreferencesStore> preferences,
                                   std::unique_ptr<ProcessLauncher> launcher, ReachabilityProbe probe)
    : settings_(std::move(settings)), preferences_(std::move(preferences)) {
    // Taken before the next line moves the launcher away, because a moved-from unique_ptr is null.
    launcherView_ = launcher.get();
    app_ = std::make_unique<AppServices>(settings_, std::move(launcher), std::move(probe));
    web_ = std::make_unique<WebClient>(settings_);
    // Only a file-backed store can fail to keep what it is given.
    if (const auto* file = dynamic_cast<const SqlitePreferences*>(preferences_.get()); file && !file->persistent())
        progressNotSavedAt_ = file->file().string();
}

#ifndef __EMSCRIPTEN__
std::unique_ptr<PlatformServices> PlatformServices::desktop() {
    return desktop(SettingsFile::load());
}

std::unique_ptr<PlatformServices> PlatformServices::desktop(Settings settings) {
    // The store's file is worked out from the settings here, before the next statement moves them
    // away.
    auto preferences = std::make_unique<SqlitePreferences>(SqlitePreferences::defaultFile(settings));
    return std::make_unique<PlatformServices>(std::move(settings), std::move(preferences),
                                              std::make_unique<SpawnProcessLauncher>());
}
#endif

void PlatformServices::beginFrame(Host& host) {
    web_->poll();
    app_->poll();
    // Asked after the poll, so a quit raised during it counts this frame; the second test avoids
    // repeating quit() on a host already quitting.
    if (app_->quitRequested() && !host.quitRequested()) host.quit();
}

} // namespace engine
