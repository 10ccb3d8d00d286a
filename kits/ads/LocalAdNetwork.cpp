/*
 * Plays the part of an ad server inside the game. startInitialization and startLoad merely note
 * what was asked; update answers them by the real-time clock, brings the overlays in line with the
 * live ads and lastly looks at the keys. What the player does on an overlay comes back through
 * onOverlayAction as events and closings.
 */
#include "kits/ads/LocalAdNetwork.h"

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"

namespace kits::ads {

LocalAdNetwork::LocalAdNetwork(const engine::AppServices& app, LocalAdNetworkConfig config)
    : app_(app), config_(std::move(config)),
      overlays_([this](Ad& ad, OverlayAction action) { onOverlayAction(ad, action); },
                config_.rewardSeconds, config_.closeWaitSeconds) {
    overlays_.setHouseAds(config_.houseAds);
}

void LocalAdNetwork::startInitialization() {
    initializationPending_ = true;
}

void LocalAdNetwork::startLoad(const LoadTicket& ticket) {
    // The delay counts from the last update: with now_ at 10.0 and the default 0.5, the load ends
    // at the first update at or after 10.5.
    pending_.push_back({ticket, now_ + config_.loadDelaySeconds});
}

void LocalAdNetwork::update(engine::Host& host) {
    now_ = host.time().realTimeAsDouble();
    if (initializationPending_) {
        initializationPending_ = false;
        InitializationStatus status;
        status.adapters["local"] = {AdapterStatus::State::Ready, "Ads drawn by the game itself"};
        finishInitialization(std::move(status));
    }

    std::vector<PendingLoad> due;
    // Due loads leave pending_ before any is finished, so a startLoad made meanwhile can append
    // without disturbing a loop. A load whose ad is gone is dropped with no result.
    std::erase_if(pending_, [&](PendingLoad& load) {
        if (load.ticket.ad.expired()) return true;
        if (load.due > now_) return false;
        due.push_back(std::move(load));
        return true;
    });
    if (!due.empty()) {
        // Asked when the result is due, not when the load was requested: going offline during the
        // delay makes it fail.
        const bool online = app_.internetReachability() != engine::NetworkReachability::NotReachable;
        for (const PendingLoad& load : due)
            finishLoad(load.ticket, online ? std::nullopt : std::optional<std::string>(offlineMessage));
    }
    overlays_.sync(host, liveAds(), now_);
    closeFromKeys(host);
}

void LocalAdNetwork::closeFromKeys(engine::Host& host) {
    auto* input = host.findService<engine::Input>();
    if (!input || overlays_.count() == 0) return;
    // The keys of this very frame, whichever service was made first.
    input->readDevices(host);
    // A pad's A and B are its buttons 0 and 1 (the desktop also sends B as Escape).
    const bool close = input->getKeyDown(engine::Key::Escape) || input->getKeyDown(engine::Key::Return) ||
                       input->getKeyDown(engine::Key::KeypadEnter) ||
                       input->getKeyDown(engine::joystickButtonKey(0)) ||
                       input->getKeyDown(engine::joystickButtonKey(1));
    if (close) overlays_.closeByKey();
}

void LocalAdNetwork::onOverlayAction(Ad& ad, OverlayAction action) {
    switch (action) {
    case OverlayAction::Close:
        closeAd(ad);
        break;
    case OverlayAction::Click:
        // Nothing really opens on the desktop: the player is back at once.
        if (ad.kind() == AdKind::Banner) raiseLater(ad, AdEvent::Opened);
        // A banner gets Opened, LeftApplication and Closed in that order; an interstitial gets
        // LeftApplication alone and is not closed by the click.
        raiseLater(ad, AdEvent::LeftApplication);
        if (ad.kind() == AdKind::Banner) raiseLater(ad, AdEvent::Closed);
        break;
    case OverlayAction::Watched:
        // Queued ahead of the closing, so handlers hear of the reward before onAdClosed.
        raiseLater(ad, AdEvent::RewardEarned, {.message = {}, .reward = config_.reward});
        closeAd(ad);
        break;
    }
}

} // namespace kits::ads
