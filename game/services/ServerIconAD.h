// The more-games feed and panel controller, one per run: fetches the promotion feed once,
// keeps the active entries for other apps, downloads their icons and shows them in the
// panel's placements. A copy made by a later scene hands its scene's panel to the kept
// controller and removes itself.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/services/IconAd.h"

class ServerIconAD : public engine::Behaviour {
public:
    static inline engine::Ref<ServerIconAD> serverAdInstance;

    std::string fetchURL;
    std::vector<std::shared_ptr<IconAd>> fetchedAds;
    bool adsFetched = false;
    int waitTime = 1;
    engine::Ref<engine::Object> AdsPanel;
    std::vector<engine::Ref<engine::Object>> iconsPlacements;
    engine::Ref<engine::Object> moreGamesButton;

    // An error answer is tried again after this many seconds of game time, doubling from 1
    // up to this cap, so a failing server is not asked again every frame.
    static constexpr float maxRetryDelay = 60;
    // Entries read from a feed, well above what a panel places; the rest are cut with a logged note.
    static constexpr std::size_t maxFeedEntries = 100;
    // Icons are fetched for the entries that have a placement, and this many after them.
    static constexpr std::size_t iconLookahead = 4;
    // Icons are kept at most this many pixels square (the size the panel draws them), shrunk on the
    // web client's worker.
    int iconSizePixels = 256;
    // Bytes of icon pixels kept in all; an icon past it is not kept (logged once).
    std::size_t iconMemoryBudget = 4 * 1024 * 1024;
    std::size_t iconBytes() const { return iconBytes_; }
    float retryDelay() const { return retryDelay_; }
    int requestsSent() const { return requestsSent_; }

    engine::Sequence GetRequest(std::string uri);
    engine::Sequence GetTextureForAds(std::shared_ptr<IconAd> ad);
    void MoreGamesClicked();
    void CancelMoreGames();
    void ShowAdsPanel();
    void HideAdsPanel();
    void ShowAdIcon(int index);
    void SwitchScene();

    // The entry `index` of the kept list, or null.
    std::shared_ptr<IconAd> entry(int index) const;
    // An icon address relative to the feed ("icons/a.png") is read against the feed's address.
    std::string resolveLink(const std::string& link) const;

protected:
    void awake() override;

private:
    void adoptPanelOf(ServerIconAD& newer);
    void showPlacements();
    // Starts the icon downloads of the entries placed or next in line that have not started yet.
    void requestIcons();
    float retryDelay_ = 1;
    int requestsSent_ = 0;
    std::size_t iconsRequested_ = 0;
    std::size_t iconBytes_ = 0;
    bool budgetReached_ = false;
};
