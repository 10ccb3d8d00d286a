/*
 * Builds the ads' UI out of two primitives: panel makes a tinted image object and label a text
 * object, both as children of a given parent. Buttons, the badge and the full-screen layouts stack
 * these and return the outermost piece. Rectangles either stretch over the parent or come from
 * pinned, with y growing upwards.
 */
#include "kits/ads/OverlayWidgets.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/render/ShapeTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kits::ads {

engine::Object& OverlayWidgets::panel(engine::Object& parent, const std::string& name,
                                      const engine::RectTransformDesc& rect, engine::Color color) {
    engine::Object& object = parent.host().createObject(name, &parent.transform());
    // Taken from the parent, so a whole tree built from one root stays on that root's layer.
    object.setLayer(parent.layer());
    object.addComponent<engine::RectTransform>(rect);
    object.addComponent<engine::Image>(engine::ImageDesc{.color = color});
    return object;
}

engine::Text& OverlayWidgets::label(engine::Object& parent, const std::string& name,
                                    const engine::RectTransformDesc& rect, std::string text, int fontSize) {
    engine::Object& object = parent.host().createObject(name, &parent.transform());
    object.setLayer(parent.layer());
    object.addComponent<engine::RectTransform>(rect);
    // With raycastTarget off, a press on a caption reaches the button panel under it instead of
    // stopping at the text.
    return object.addComponent<engine::Text>(engine::TextDesc{.text = std::move(text),
                                                              .color = engine::Color::white(),
                                                              .fontSize = fontSize,
                                                              .alignment = engine::TextAnchor::MiddleCenter,
                                                              .font = "default",
                                                              .raycastTarget = false});
}

engine::Button& OverlayWidgets::button(engine::Object& parent, const std::string& name,
                                       const engine::RectTransformDesc& rect, const std::string& caption,
                                       std::function<void()> onClick) {
    engine::Object& object = panel(parent, name, rect, engine::Color{0.25f, 0.25f, 0.3f, 1});
    label(object, "Caption", engine::RectTransformDesc::stretched(), caption, 20);
    // The Button goes on the panel's own object, whose image is what catches the pointer.
    engine::Button& button = object.addComponent<engine::Button>();
    button.onClick().subscribe(std::move(onClick));
    return button;
}

engine::Object& OverlayWidgets::fullScreenPanel(engine::Object& parent, const std::string& name,
                                                const std::string& title, const std::string& adUnitId) {
    engine::Object& object = panel(parent, name, engine::RectTransformDesc::stretched(),
                                   engine::Color{0.08f, 0.09f, 0.14f, 0.94f});
    label(object, "Title", pinned({0.5f, 0.5f}, {800, 80}, {0, 60}), title, 48);
    label(object, "Ad unit", pinned({0.5f, 0.5f}, {800, 40}, {0, 0}), adUnitId, 20);
    return object;
}

engine::Object& OverlayWidgets::adBadge(engine::Object& parent, const engine::RectTransformDesc& rect) {
    engine::Object& badge = panel(parent, "Badge", rect, engine::Color{1.0f, 0.76f, 0.15f, 1});
    auto* image = badge.getComponent<engine::Image>();
    // Sliced drawing keeps the rounded corners at their size while the middle stretches to the
    // badge's rectangle.
    image->setSprite(engine::ShapeTextures::roundedBox(6));
    image->setType(engine::ImageType::Sliced);
    image->setRaycastTarget(false);
    label(badge, "Caption", engine::RectTransformDesc::stretched(), "Ad", 16).setColor(engine::Color{0.25f, 0.2f, 0.1f, 1});
    return badge;
}

engine::Object& OverlayWidgets::houseAdPanel(engine::Object& parent, const std::string& name, const HouseAd& ad) {
    engine::Object& object =
        panel(parent, name, engine::RectTransformDesc::stretched(), engine::Color{0.55f, 0.80f, 0.98f, 1});
    // The texts and picture below are placed from the card's centre, whose edges lie 280 above and
    // below: the picture covers 220 to -80, the name -95 to -165 and the line -170 to -210.
    // Enlarging one means moving its neighbours.
    engine::Object& card = panel(object, "Card", pinned({0.5f, 0.5f}, {620, 560}, {0, 10}), engine::Color{1, 1, 1, 1});
    auto* cardImage = card.getComponent<engine::Image>();
    cardImage->setSprite(engine::ShapeTextures::roundedBox(36));
    cardImage->setType(engine::ImageType::Sliced);
    // Card and picture let pointers through, but the backdrop panel still catches them, so a press
    // does not reach the game.
    cardImage->setRaycastTarget(false);
    engine::Object& picture = panel(card, "Picture", pinned({0.5f, 0.5f}, {300, 300}, {0, 70}), engine::Color::white());
    auto* pictureImage = picture.getComponent<engine::Image>();
    pictureImage->setSprite(ad.picture);
    // Fits the picture inside its 300 by 300 square without distorting it.
    pictureImage->setPreserveAspect(true);
    pictureImage->setRaycastTarget(false);
    label(card, "Name", pinned({0.5f, 0.5f}, {580, 70}, {0, -130}), ad.name, 52)
        .setColor(engine::Color{0.85f, 0.25f, 0.45f, 1});
    label(card, "Line", pinned({0.5f, 0.5f}, {580, 40}, {0, -190}), "Another game from the Pocket Pilots makers", 24)
        .setColor(engine::Color{0.3f, 0.32f, 0.4f, 1});
    adBadge(card, pinned({0, 1}, {48, 28}, {44, -34}));
    return object;
}

engine::RectTransformDesc OverlayWidgets::closeButtonRect() {
    // The offset is negative on both axes because the pivot is the top-right corner: in a 1920 by
    // 1080 parent the button spans x 1666 to 1896 and y 968 to 1056.
    return pinned({1, 1}, {230, 88}, {-24, -24});
}

engine::RectTransformDesc OverlayWidgets::pinned(engine::Vec2 point, engine::Vec2 size, engine::Vec2 offset) {
    // One point serves as both anchors and as pivot, so the rectangle keeps its size whatever the
    // parent's and holds its distance from that point.
    return engine::RectTransformDesc{point, point, point, size, offset};
}

} // namespace kits::ads
