/*
 * Draws one banner as a strip on the shared canvas and reports a tap on it as a Click. The
 * position becomes an anchor, the anchor and size become a rectangle, and build fills it with
 * either a plain placard or a house ad. The button goes on the root strip last, once the base
 * class holds that object.
 */
#include "kits/ads/BannerOverlay.h"

#include "engine/core/Object.h"
#include "engine/render/ShapeTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/ads/OverlayWidgets.h"

namespace kits::ads {
namespace {

// Anchors are fractions of the canvas, with x running from left to right and y from bottom to top,
// so {1, 0} is the bottom right corner.
engine::Vec2 anchorOf(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return {0.5f, 1};
    case AdPosition::Bottom:
        return {0.5f, 0};
    case AdPosition::TopLeft:
        return {0, 1};
    case AdPosition::TopRight:
        return {1, 1};
    case AdPosition::BottomLeft:
        return {0, 0};
    case AdPosition::BottomRight:
        return {1, 0};
    case AdPosition::Center:
        return {0.5f, 0.5f};
    }
    return {0.5f, 1};
}

} // namespace

BannerOverlay::BannerOverlay(const std::shared_ptr<BannerView>& banner, engine::Object& canvas,
                             engine::Vec2 screen, ActionHandler onAction, const HouseAd* houseAd)
    : AdOverlay(banner, build(*banner, canvas, screen, houseAd), std::move(onAction)) {
    engine::Button& button = object()->addComponent<engine::Button>();
    button.onClick().subscribe(actionFor(OverlayAction::Click));
    // The banner is never where the keys start: they are for the game's own menus.
    button.setNavigable(false);
}

engine::RectTransformDesc BannerOverlay::placement(AdSize size, AdPosition position, engine::Vec2 screen) {
    const engine::Vec2 anchor = anchorOf(position);
    const engine::Vec2 extent{static_cast<float>(size.widthOn(static_cast<int>(screen.x))),
                              static_cast<float>(size.heightOn(static_cast<int>(screen.y)))};
    engine::RectTransformDesc rect = OverlayWidgets::pinned(anchor, extent);
    // With the anchors at both edges, sizeDelta.x is added to the canvas width, so it must be 0.
    // On a 1280 by 720 screen extent is {1280, 50}; leaving the 1280 in would make the strip twice
    // as wide as the screen. The height of 50 is kept.
    if (size.isFullWidth()) {
        rect.anchorMin.x = 0;
        rect.anchorMax.x = 1;
        rect.sizeDelta.x = 0;
    }
    return rect;
}

engine::Object& BannerOverlay::build(const BannerView& banner, engine::Object& canvas, engine::Vec2 screen,
                                     const HouseAd* houseAd) {
    // What an ad slot looks like before an advertiser fills it: a plain light strip with a thin
    // edge, the small "Ad" badge every ad carries, and a quiet word in grey.
    engine::Object& strip = OverlayWidgets::panel(canvas, "Banner " + banner.adUnitId(),
                                                  placement(banner.size(), banner.position(), screen),
                                                  engine::Color{0.80f, 0.81f, 0.85f, 1});
    // Stretched over the strip but 2 smaller each way, which leaves an edge 1 wide showing on
    // every side.
    engine::Object& face = OverlayWidgets::panel(strip, "Face",
                                                 engine::RectTransformDesc{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-2, -2}, {0, 0}},
                                                 engine::Color{0.97f, 0.97f, 0.98f, 1});
    // Taps are meant for the strip beneath, which carries the button, so the face and the picture
    // take none.
    face.getComponent<engine::Image>()->setRaycastTarget(false);
    OverlayWidgets::adBadge(face, engine::RectTransformDesc{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 24}, {10, 0}});
    if (!houseAd) {
        OverlayWidgets::label(face, "Caption", engine::RectTransformDesc::stretched(), "Advertisement", 18)
            .setColor(engine::Color{0.45f, 0.47f, 0.52f, 1});
        return strip;
    }
    // The picture as a square at the strip's left, after the badge, and the name beside it.
    engine::Object& picture = OverlayWidgets::panel(
        face, "Picture", engine::RectTransformDesc{{0, 0}, {0, 1}, {0, 0.5f}, {0, -6}, {60, 0}}, engine::Color::white());
    auto* image = picture.getComponent<engine::Image>();
    image->setSprite(houseAd->picture);
    image->setPreserveAspect(true);
    image->setRaycastTarget(false);
    if (auto* rect = picture.getComponent<engine::RectTransform>()) {
        // The picture's height stretches with the face, but its width has no such anchor and must
        // be worked out: a strip 50 high gives 50 - 6 = 44. setPreserveAspect keeps the sprite's
        // proportions within that box.
        const float side = static_cast<float>(banner.size().heightOn(static_cast<int>(screen.y))) - 6;
        rect->setSizeDelta({side, -6});
    }
    OverlayWidgets::label(face, "Caption", engine::RectTransformDesc::stretched(), houseAd->name + " - play it too!", 20)
        .setColor(engine::Color{0.85f, 0.25f, 0.45f, 1});
    return strip;
}

bool BannerOverlay::wanted() const {
    // The lock keeps the ad alive during the check, and a banner nobody holds any more is not
    // wanted. The cast holds because the constructor accepts only a BannerView.
    auto held = ad();
    return held && static_cast<const BannerView&>(*held).isOnScreen();
}

} // namespace kits::ads
