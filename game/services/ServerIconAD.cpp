/*
 * Fetches a list of promoted apps, filters it and fills a panel with their icons, on one object
 * that survives scene loads. awake starts GetRequest, which waits and restarts itself until an
 * answer arrives, then stores the kept entries in fetchedAds. From there requestIcons starts one
 * GetTextureForAds per wanted entry, while showPlacements switches on the panel's places. The
 * downloads write into the shared entries, and ShowAdIcon uses an entry only once it is marked
 * ready. A later scene's copy passes its panel on through adoptPanelOf.
 */
#include "game/services/ServerIconAD.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/JsonReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Image.h"
#include "game/services/MobAdsNetwork.h"

void ServerIconAD::awake() {
    // The copy returns before it registers itself or starts a request, so the feed, the icons and
    // their counters stay with the kept controller.
    if (ServerIconAD* kept = serverAdInstance.get(); kept && kept != this) {
        kept->adoptPanelOf(*this);
        host().destroy(object());
        return;
    }
    serverAdInstance = this;
    object().dontDestroyOnLoad();
    for (auto& placement : iconsPlacements)
        if (engine::Object* o = placement.get()) o->setActive(false);
    if (fetchURL.empty()) {
        engine::Log::info("no promotion feed address is set; the more-games panel stays empty");
        return;
    }
    startSequence(GetRequest(fetchURL));
}

void ServerIconAD::adoptPanelOf(ServerIconAD& newer) {
    AdsPanel = newer.AdsPanel;
    iconsPlacements = newer.iconsPlacements;
    moreGamesButton = newer.moreGamesButton;
    iconSizePixels = newer.iconSizePixels;
    for (auto& placement : iconsPlacements)
        if (engine::Object* o = placement.get()) o->setActive(false);
    // If the feed is still on its way, nothing more is needed here: the running GetRequest reads
    // these same members when it finishes and so fills the adopted panel.
    if (adsFetched) {
        requestIcons();
        showPlacements();
    }
}

// Each retry starts a fresh sequence with the same address and ends this one, so one chain of
// attempts runs at a time.
engine::Sequence ServerIconAD::GetRequest(std::string uri) {
    auto& platform = host().service<engine::PlatformServices>();
    if (platform.app().internetReachability() == engine::NetworkReachability::NotReachable) {
        co_await engine::waitSeconds(static_cast<float>(waitTime));
        // Offline waits grow by a second from 1 to 10 and then stay at 10. They are separate from
        // the retry delay and do not count as requests sent.
        if (waitTime <= 9) ++waitTime;
        startSequence(GetRequest(std::move(uri)));
        co_return;
    }

    ++requestsSent_;
    auto request = platform.web().getText(uri);
    // The wait reads through a plain pointer: the handle above keeps the request alive, and a
    // lambda with nothing to destroy stays clear of the compiler's coroutine temporaries.
    const engine::WebRequest* pending = request.get();
    co_await engine::waitUntil([pending] { return pending->done(); });
    // Local files answer without a status; a web answer must be a plain 200.
    const bool answered = request->succeeded() && (request->statusCode() == 200 || request->statusCode() == 0);
    if (!answered) {
        engine::Log::error("promotion feed " + request->url() + " failed (" +
                           (request->error().empty() ? "status " + std::to_string(request->statusCode())
                                                     : request->error()) +
                           "); trying again in " + std::to_string(static_cast<int>(retryDelay_)) + " s");
        // The current delay is saved before doubling, so the wait matches the logged figure.
        // Failures in a row wait 1, 2, 4, 8, 16, 32 and then 60 seconds, as 64 is cut to the cap.
        const float delay = retryDelay_;
        retryDelay_ = std::min(retryDelay_ * 2, maxRetryDelay);
        co_await engine::waitSeconds(delay);
        startSequence(GetRequest(std::move(uri)));
        co_return;
    }

    // The whole body is one JSON array; a text value holding "}" is just text.
    std::size_t listed = 0;
    auto entries = engine::JsonReader::fillArray<IconAd>(request->text(), IconAd::fields(), "promotion feed", IconAd{},
                                                         maxFeedEntries, &listed);
    // An unreadable body ends the sequence without a retry, and adsFetched stays false, so a panel
    // adopted later shows no placements.
    if (!entries) {
        engine::Log::error("promotion feed " + request->url() + " is not a list of entries; no icons this run");
        co_return;
    }
    if (listed > maxFeedEntries)
        engine::Log::warning("promotion feed " + request->url() + " has " + std::to_string(listed) +
                             " entries; only the first " + std::to_string(maxFeedEntries) + " are read");
    const std::string& ownIdentifier = platform.app().appIdentifier();
    fetchedAds.clear();
    // Filtering keeps the feed's order, which decides the placement an entry belongs to. Entries
    // are shared so that a running download can hold its own.
    for (IconAd& e : *entries)
        if (e.active && e.bundle_id != ownIdentifier) fetchedAds.push_back(std::make_shared<IconAd>(std::move(e)));
    engine::Log::info("promotion feed: " + std::to_string(fetchedAds.size()) + " of " + std::to_string(listed) +
                      " entries kept");
    adsFetched = true;
    requestIcons();
    showPlacements();
}

void ServerIconAD::requestIcons() {
    // Only icons with a place on screen (and the next few) are fetched: a feed of thousands must not be
    // thousands of downloads, nor thousands of pictures kept.
    const std::size_t wanted = std::min(fetchedAds.size(), iconsPlacements.size() + iconLookahead);
    // The counter lives across calls, so no entry is downloaded twice. With 20 entries and 6
    // placements the first call starts 10; a later panel with 8 placements raises the limit to 12
    // and starts only two more.
    for (; iconsRequested_ < wanted; ++iconsRequested_) startSequence(GetTextureForAds(fetchedAds[iconsRequested_]));
}

// Placements are switched on by count, without waiting for their icons. Those beyond the number of
// entries stay hidden, and an empty list hides the whole panel.
void ServerIconAD::showPlacements() {
    const std::size_t shown = std::min(fetchedAds.size(), iconsPlacements.size());
    for (std::size_t i = 0; i < shown; ++i)
        if (engine::Object* o = iconsPlacements[i].get()) o->setActive(true);
    if (fetchedAds.empty())
        if (engine::Object* panel = AdsPanel.get()) panel->setActive(false);
}

// Full addresses and empty links come back unchanged. For a feed in the folder "feeds",
// "icons/a.png" is read from "feeds/icons/a.png", while "/icons/a.png" starts at the server's
// root.
std::string ServerIconAD::resolveLink(const std::string& link) const {
    if (link.empty() || link.find("://") != std::string::npos) return link;
    const auto schemeEnd = fetchURL.find("://");
    if (schemeEnd == std::string::npos) return link;
    if (link.front() == '/') {
        // From the feed's own server: everything up to the first slash after the host.
        const auto pathStart = fetchURL.find('/', schemeEnd + 3);
        return (pathStart == std::string::npos ? fetchURL : fetchURL.substr(0, pathStart)) + link;
    }
    // The cut keeps the last slash, so the link replaces just the feed's file name.
    return fetchURL.substr(0, fetchURL.rfind('/') + 1) + link;
}

engine::Sequence ServerIconAD::GetTextureForAds(std::shared_ptr<IconAd> ad) {
    auto request = host().service<engine::PlatformServices>().web().getImage(
        resolveLink(ad->image_link), engine::ImageFit{.maxWidth = iconSizePixels, .maxHeight = iconSizePixels});
    const engine::WebRequest* pending = request.get();
    co_await engine::waitUntil([pending] { return pending->done(); });
    if (!request->succeeded() || !request->texture()) {
        engine::Log::warning("promotion icon of " + ad->bundle_id + " not shown: " + request->error());
        co_return;
    }
    const engine::Texture& downloaded = *request->texture();
    // A 256 by 256 icon at four bytes a pixel takes 262,144 bytes, so the default budget holds 16
    // of that size.
    const std::size_t bytes = static_cast<std::size_t>(downloaded.width()) * downloaded.height() * sizeof(engine::Rgba8);
    if (iconBytes_ + bytes > iconMemoryBudget) {
        if (!budgetReached_)
            engine::Log::warning("promotion icons: the memory budget of " + std::to_string(iconMemoryBudget) +
                                 " bytes is reached; the icon of " + ad->bundle_id + " and any later one are not kept");
        // The flag only limits the warning to one; the sum above decides for each icon.
        budgetReached_ = true;
        co_return;
    }
    iconBytes_ += bytes;
    // The entry gets pixels of its own, independent of the request, whose handle is released when
    // this sequence ends.
    auto copy = std::make_shared<engine::Texture>(downloaded.width(), downloaded.height());
    copy->mutablePixels() = downloaded.pixels();
    ad->myTexture = copy;
    ad->spriteRunTime = engine::Sprite::create(copy, {0.5f, 0.5f}, 100.0f);
    // Set last, since ShowAdIcon dereferences the sprite on the strength of this flag.
    ad->ready = true;
}

std::shared_ptr<IconAd> ServerIconAD::entry(int index) const {
    if (index < 0 || index >= static_cast<int>(fetchedAds.size())) return nullptr;
    return fetchedAds[static_cast<std::size_t>(index)];
}

// The button gives way to the panel only when there are entries to show; CancelMoreGames brings
// back the button and asks for the banner again.
void ServerIconAD::MoreGamesClicked() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->HideBanner();
    engine::Object* panel = AdsPanel.get();
    if (!fetchedAds.empty()) {
        if (panel) panel->setActive(true);
        if (engine::Object* button = moreGamesButton.get()) button->setActive(false);
    } else if (panel) {
        panel->setActive(false);
    }
}

void ServerIconAD::CancelMoreGames() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->showBanner();
    if (engine::Object* panel = AdsPanel.get()) panel->setActive(false);
    if (engine::Object* button = moreGamesButton.get()) button->setActive(true);
}

// Touches the panel alone, leaving the banner and the more-games button as they are.
void ServerIconAD::ShowAdsPanel() {
    if (engine::Object* panel = AdsPanel.get()) panel->setActive(true);
}

void ServerIconAD::HideAdsPanel() {
    if (engine::Object* panel = AdsPanel.get()) panel->setActive(false);
}

void ServerIconAD::ShowAdIcon(int index) {
    auto ad = entry(index);
    if (!ad || !ad->ready) return;
    if (auto* image = getComponent<engine::Image>()) image->setSprite(ad->spriteRunTime);
    // A fresh tap area fitted to the icon replaces the old one; nothing listens to it. A
    // trigger, because the controller outlives scenes and must never push anything in a level.
    if (auto* old = getComponent<engine::BoxCollider>()) host().destroy(*old);
    const engine::Sprite& sprite = *ad->spriteRunTime;
    // The sprite's pixel size becomes world units: 256 pixels at 100 per unit give 2.56.
    const engine::Vec2 size = engine::Vec2{sprite.rect.z, sprite.rect.w} / sprite.pixelsPerUnit;
    object().addComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {size.x, size.y, 0.01f}, .isTrigger = true});
}

void ServerIconAD::SwitchScene() {
    auto& scenes = host().scenes();
    // Scene 0 leads to scene 1, and every other scene leads back to 0.
    scenes.loadScene(scenes.activeSceneBuildIndex() == 0 ? 1 : 0);
}
