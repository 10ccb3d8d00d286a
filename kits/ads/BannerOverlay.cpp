#include "kits/ads/BannerOverlay.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "kits/ads/OverlayWidgets.h"

namespace kits::ads {
namespace {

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
                             engine::Vec2 screen, ActionHandler onAction)
    : AdOverlay(banner, build(*banner, canvas, screen), std::move(onAction)) {
    object()->addComponent<engine::Button>().onClick().subscribe(actionFor(OverlayAction::Click));
}

engine::RectTransformDesc BannerOverlay::placement(AdSize size, AdPosition position, engine::Vec2 screen) {
    const engine::Vec2 anchor = anchorOf(position);
    const engine::Vec2 extent{static_cast<float>(size.widthOn(static_cast<int>(screen.x))),
                              static_cast<float>(size.heightOn(static_cast<int>(screen.y)))};
    engine::RectTransformDesc rect = OverlayWidgets::pinned(anchor, extent);
    if (size.isFullWidth()) {
        rect.anchorMin.x = 0;
        rect.anchorMax.x = 1;
        rect.sizeDelta.x = 0;
    }
    return rect;
}

engine::Object& BannerOverlay::build(const BannerView& banner, engine::Object& canvas, engine::Vec2 screen) {
    engine::Object& strip = OverlayWidgets::panel(canvas, "Banner " + banner.adUnitId(),
                                                  placement(banner.size(), banner.position(), screen),
                                                  engine::Color{0.98f, 0.8f, 0.25f, 1});
    OverlayWidgets::label(strip, "Caption", engine::RectTransformDesc::stretched(),
                          "Test ad  " + banner.adUnitId(), 18);
    return strip;
}

bool BannerOverlay::wanted() const {
    auto held = ad();
    return held && static_cast<const BannerView&>(*held).isOnScreen();
}

} // namespace kits::ads
