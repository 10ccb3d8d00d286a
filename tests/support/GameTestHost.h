// A headless host set up the way the game expects its platform: in-memory preferences, a
// recording link launcher, a forced network state, the scripted ad network and analytics kept
// in memory. Game-level singletons start fresh, as in a new run of the app.
#pragma once

#include <functional>
#include <memory>

#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingProcessLauncher.h"
#include "game/progress/GameManager.h"
#include "game/services/MobAdsNetwork.h"
#include "kits/ads/ScriptedAdNetwork.h"
#include "kits/analytics/AnalyticsService.h"
#include "kits/analytics/MemorySink.h"
#include "tests/support/TestHost.h"

namespace testsupport {

class GameTestHost : public TestHost {
public:
    // `adjust` changes the platform settings before the services are made (a feed address, web limits).
    explicit GameTestHost(engine::NetworkReachability network = engine::NetworkReachability::ReachableViaLocalAreaNetwork,
                          std::unique_ptr<engine::PreferencesStore> store = nullptr,
                          const std::function<void(engine::Settings&)>& adjust = {}) {
        GameManager::DiscardInstance();
        MobAdsNetwork::DiscardSharedAds();
        auto launcherOwned = std::make_unique<engine::RecordingProcessLauncher>();
        launcher = launcherOwned.get();
        engine::Settings settings;
        settings.forcedReachability = network;
        // Tests never reach out to the shipped promotion server; feed tests serve their own.
        settings.promotionFeedUrl.clear();
        if (adjust) adjust(settings);
        if (!store) store = std::make_unique<engine::MemoryPreferences>();
        platform = &setService<engine::PlatformServices>(
            std::make_unique<engine::PlatformServices>(settings, std::move(store), std::move(launcherOwned)));
        ads = &setService<kits::ads::AdNetwork>(std::make_unique<kits::ads::ScriptedAdNetwork>());
        analytics = &service<kits::analytics::AnalyticsService>();
    }
    ~GameTestHost() {
        GameManager::DiscardInstance();
        MobAdsNetwork::DiscardSharedAds();
    }

    void setNetwork(engine::NetworkReachability network) { platform->app().setForcedReachability(network); }
    engine::PreferencesStore& prefs() { return platform->preferences(); }
    const std::vector<kits::analytics::AnalyticsEvent>& reported() {
        return analytics->findSink<kits::analytics::MemorySink>()->events();
    }

    engine::PlatformServices* platform = nullptr;
    engine::RecordingProcessLauncher* launcher = nullptr;
    kits::ads::ScriptedAdNetwork* ads = nullptr;
    kits::analytics::AnalyticsService* analytics = nullptr;
};

} // namespace testsupport
