#include "engine/web/BrowserPlatformServices.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/ui/ScreenNotice.h"
#include "engine/web/BrowserReachability.h"
#include "engine/web/TabLinkLauncher.h"

namespace engine::web {

BrowserPlatformServices::BrowserPlatformServices(Settings settings, std::unique_ptr<SqlitePreferences> preferences,
                                                 BrowserStorage storage)
    : PlatformServices(std::move(settings), std::move(preferences), std::make_unique<TabLinkLauncher>(),
                       browserReachability()),
      storage_(std::move(storage)), sync_([this] { storage_.startCopy(); }) {
    if (!progressNotSavedAt().empty()) {
        // The store itself could not be opened in /data (it has logged why).
        noticeDue_ = true;
        return;
    }
    if (!storage_.available()) {
        Log::error("browser storage refused (" + storage_.problem() + "); progress lasts for this visit only");
        progressNoLongerSaved(storageName);
        noticeDue_ = true;
        return;
    }
    this->preferences().setCommitObserver([this] { sync_.request(); });
    // A damaged save found at the start was moved aside within /data: the storage holds the change at once,
    // or the next visit would find the damaged file again.
    const auto* store = dynamic_cast<const SqlitePreferences*>(&this->preferences());
    if (store && !store->movedAsideTo().empty()) sync_.request();
}

void BrowserPlatformServices::beginFrame(Host& host) {
    PlatformServices::beginFrame(host);
    if (std::optional<BrowserStorage::Outcome> outcome = storage_.takeOutcome())
        sync_.finished(outcome->saved, outcome->reason);
    if (sync_.takeFirstFailure()) {
        progressNoLongerSaved(storageName);
        noticeDue_ = true;
    }
    if (noticeDue_) {
        noticeDue_ = false;
        ScreenNotice::show(host, notSavedNotice, noticeSeconds);
    }
    if (auto* focus = host.findService<AppFocus>()) visibility_.apply(*focus);
    wakeLock_.follow(app().sleepTimeout());
    vibration_.follow(app());
}

} // namespace engine::web
