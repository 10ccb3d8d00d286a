// The platform services of a browser run: PlatformServices with the preferences store kept in the
// browser's storage (a copy after every commit, StorageSync), and, once a frame, the page's state passed
// on: a hidden page as a focus loss, the wake lock following the app's screen sleep, vibration on the
// device. When the browser refuses the storage, at the start or later, the game plays on and says once,
// on screen, that progress is not being saved; the level selection then says so too, as on the desktop.
#pragma once

#include "engine/platform/PlatformServices.h"
#include "engine/platform/StorageSync.h"
#include "engine/web/BrowserStorage.h"
#include "engine/web/BrowserVibration.h"
#include "engine/web/PageVisibility.h"
#include "engine/web/ScreenWakeLock.h"

namespace engine {
class SqlitePreferences;
}

namespace engine::web {

class BrowserPlatformServices final : public PlatformServices {
public:
    // What the level selection names as the place progress cannot be saved to.
    static constexpr const char* storageName = "this browser's storage";
    static constexpr const char* notSavedNotice = "Progress is not being saved";
    static constexpr double noticeSeconds = 8.0;

    BrowserPlatformServices(Settings settings, std::unique_ptr<SqlitePreferences> preferences,
                            BrowserStorage storage);

    void beginFrame(Host& host) override;

    const StorageSync& storageSync() const { return sync_; }

private:
    BrowserStorage storage_;
    StorageSync sync_;
    PageVisibility visibility_;
    ScreenWakeLock wakeLock_;
    BrowserVibration vibration_;
    bool noticeDue_ = false;
};

} // namespace engine::web
