/*
 * Builds the button, the hidden panel with its row of icon places, and the controller that fills
 * them. Each place is a slot with an image, a button and an IconAdSlot, laid over a bundled
 * picture where one exists. The slots are gathered as references while the row is built and then
 * handed to the controller together with the panel and the opening button. Taps reach the
 * controller through its static instance, not through the object made here.
 */
#include "scenes/menus/MoreGamesPanel.h"

#include <filesystem>
#include <string>

#include "engine/platform/PlatformServices.h"
#include "game/services/BundledIconBackdrop.h"
#include "game/services/HouseAds.h"
#include "game/services/IconAdSlot.h"
#include "game/services/ServerIconAD.h"
#include "scenes/common/SceneUi.h"

namespace scenes {
namespace {

using engine::Object;
namespace palette = ui::palette;

// Shared by the slots, the bundled pictures and the icon size given to the feed, so the three stay
// equal.
constexpr float iconSize = 150;

// Buttons reach whichever controller the run kept, which may be older than this scene.
std::function<void()> onFeed(void (ServerIconAD::*operation)()) {
    // The instance is looked up at each tap rather than captured, so the button follows whichever
    // controller exists then; with none, the tap does nothing.
    return [operation] {
        if (ServerIconAD* feed = ServerIconAD::serverAdInstance.get()) (feed->*operation)();
    };
}

} // namespace

void buildMoreGamesPanel(engine::Host& host, Object& canvas) {
    engine::Button& open = ui::button(canvas, "BtnMoreGames", ui::centred({220, 76}, {-500, 250}), "More games",
                                      palette::berry, onFeed(&ServerIconAD::MoreGamesClicked), 28);

    Object& panel = ui::panel(canvas, "MoreGamesPanel", engine::RectTransformDesc::stretched(), palette::shade);
    Object& card = ui::card(panel, "Card", ui::centred({860, 420}), palette::paper);
    ui::label(card, "Title", ui::centred({700, 70}, {0, 150}), "More games to play", 44, palette::berry);
    std::vector<engine::Ref<Object>> placements;
    // The shipped feed's games show at once; the live feed's icons cover them as they arrive.
    const engine::Settings& settings = host.service<engine::PlatformServices>().settings();
    std::vector<kits::ads::HouseAd> bundled;
    // Without a local content directory the list stays empty, and the slots are built with no
    // pictures under them.
    if (!settings.localContentDirectory.empty())
        bundled = HouseAdsFromFeed(std::filesystem::path(settings.localContentDirectory) / "promo" / "feed.json",
                                   settings.packageName);
    for (int i = 0; i < kMoreGamesIcons; ++i) {
        // Centres run -285, -95, 95, 285, which is symmetric for four icons; another count needs a
        // new starting x.
        const float x = -285.0f + 190.0f * static_cast<float>(i);
        Object* backdrop = nullptr;
        // There may be fewer bundled games than slots; games beyond the last slot are ignored.
        if (static_cast<std::size_t>(i) < bundled.size()) {
            const kits::ads::HouseAd& game = bundled[static_cast<std::size_t>(i)];
            backdrop = &ui::element(card, "BundledIcon" + std::to_string(i), ui::centred({iconSize, iconSize}, {x, 10}));
            // Not a raycast target, so the picture does not take taps meant for the slot.
            backdrop->addComponent<engine::Image>(engine::ImageDesc{.sprite = game.picture, .raycastTarget = false});
            ui::label(*backdrop, "Name", ui::centred({180, 40}, {0, -100}), game.name, 24, palette::ink);
        }
        // Created after its backdrop under the same card, which places it above the picture.
        Object& slot = ui::element(card, "IconSlot" + std::to_string(i), ui::centred({iconSize, iconSize}, {x, 10}));
        if (backdrop) backdrop->addComponent<BundledIconBackdrop>().placement = slot.ref();
        slot.addComponent<engine::Image>();
        slot.addComponent<engine::Button>();
        // Matches the slot's position in the placements list, so both must keep the same order.
        slot.addComponent<IconAdSlot>().indexOfAd = i;
        placements.push_back(slot.ref());
    }
    ui::button(card, "BtnCloseMoreGames", ui::centred({240, 80}, {0, -150}), "Close", palette::cloud,
               onFeed(&ServerIconAD::CancelMoreGames));
    panel.setActive(false);

    // The controller has its own object outside the panel, so hiding the panel does not deactivate
    // it.
    Object& controller = host.createObject("ServerIconAD");
    auto& feed = controller.addComponent<ServerIconAD>();
    feed.fetchURL = host.service<engine::PlatformServices>().settings().promotionFeedUrl;
    // Icons are kept no larger than the placements draw them.
    feed.iconSizePixels = static_cast<int>(iconSize);
    feed.AdsPanel = panel.ref();
    feed.iconsPlacements = std::move(placements);
    feed.moreGamesButton = open.object().ref();
}

} // namespace scenes
