/*
 * Builds the UI tree from the canvas down. A canvas is a root object, and the other builders hang
 * their objects under a parent through element(), which supplies the layer and the RectTransform
 * before any graphic is added. A button is a card with click handling and a label on top, so a
 * change to card() shows in every button too. Each builder returns what it made, so the caller can
 * go on adding children or keep the component to update later.
 */
#include "scenes/common/SceneUi.h"

#include "scenes/common/CardShadow.h"

#include "engine/render/ShapeTextures.h"
#include "engine/ui/ButtonFeedback.h"
#include "engine/ui/Canvas.h"

namespace scenes::ui {

// Sets only size and offset; the anchors and pivot stay at the defaults of RectTransformDesc.
engine::RectTransformDesc centred(engine::Vec2 size, engine::Vec2 offset) {
    return engine::RectTransformDesc{.sizeDelta = size, .anchoredPosition = offset};
}

engine::Object& canvas(engine::Host& host, const std::string& name, int sortOrder) {
    engine::Object& o = host.createObject(name);
    o.setLayer(5); // "UI"
    // Expand: the whole 1280 x 720 layout stays on screen from 4:3 to 21:9; wider or taller
    // windows show more of the stretched backgrounds around it.
    o.addComponent<engine::Canvas>(engine::CanvasDesc{.sortOrder = sortOrder,
                                                      .referenceResolution = {1280, 720},
                                                      .screenMatchMode = engine::ScreenMatchMode::Expand});
    o.addComponent<engine::RectTransform>(engine::RectTransformDesc::stretched());
    return o;
}

// Takes the host from the parent, so the new object lands in the same one without the caller
// passing it.
engine::Object& element(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect) {
    engine::Object& o = parent.host().createObject(name, &parent.transform());
    o.setLayer(5);
    o.addComponent<engine::RectTransform>(rect);
    return o;
}

// Leaves raycastTarget at its default, unlike label() and icon(), which turn it off.
engine::Object& panel(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                      engine::Color color) {
    engine::Object& o = element(parent, name, rect);
    o.addComponent<engine::Image>(engine::ImageDesc{.color = color});
    return o;
}

// Not a raycast target, so a caption stretched over a button does not take the pointer from it.
engine::Text& label(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                    const std::string& text, int fontSize, engine::Color color, engine::TextAnchor alignment) {
    engine::Object& o = element(parent, name, rect);
    return o.addComponent<engine::Text>(engine::TextDesc{
        .text = text, .color = color, .fontSize = fontSize, .alignment = alignment, .raycastTarget = false});
}

engine::Object& card(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                     engine::Color color, float radius) {
    // The shadow: a blurred box a little lower and a little larger than the card.
    engine::RectTransformDesc under = rect;
    // A 70 x 90 card at (110, 0) gets an 80 x 100 shadow at (110, -7): it shows 5 units at the
    // sides and 12 below, while its top edge stays 2 units inside the card.
    under.anchoredPosition += engine::Vec2{0, -7};
    under.sizeDelta += engine::Vec2{10, 10};
    engine::Object& shadow = element(parent, name + "Shadow", under);
    // The radius grows by the same 5 units as each side, which keeps the shadow's corners
    // concentric with the card's.
    shadow.addComponent<engine::Image>(engine::ImageDesc{.sprite = engine::ShapeTextures::roundedBox(radius + 5, 9),
                                                         .color = palette::dropShadow,
                                                         .type = engine::ImageType::Sliced,
                                                         .raycastTarget = false});
    // Has to be created after the shadow, since later siblings draw on top.
    engine::Object& o = element(parent, name, rect);
    o.addComponent<engine::Image>(engine::ImageDesc{
        .sprite = engine::ShapeTextures::roundedBox(radius), .color = color, .type = engine::ImageType::Sliced});
    // The shadow is a sibling, not a child, so this component carries the card's link to it.
    o.addComponent<CardShadow>().shadow = shadow.ref();
    return o;
}

engine::Object& icon(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                     engine::SpritePtr sprite, engine::Color color) {
    engine::Object& o = element(parent, name, rect);
    o.addComponent<engine::Image>(engine::ImageDesc{
        .sprite = std::move(sprite), .color = color, .preserveAspect = true, .raycastTarget = false});
    return o;
}

engine::Button& button(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                       const std::string& caption, engine::Color color, std::function<void()> onClick, int fontSize) {
    engine::Object& o = card(parent, name, rect, color, buttonRadius);
    // Brighter under the mouse, a touch darker while pressed; the squash does the rest.
    engine::Button& b = o.addComponent<engine::Button>(engine::ButtonDesc{
        .colors = {.normal = engine::Color::white(),
                   .highlighted = {1.06f, 1.06f, 1.06f, 1},
                   .pressed = {0.86f, 0.86f, 0.86f, 1},
                   .disabled = {0.8f, 0.8f, 0.8f, 0.6f}}});
    o.addComponent<engine::ButtonFeedback>();
    // An empty function is skipped, because calling one would throw. A caller may pass nullptr and
    // attach its own handler to the returned button.
    if (onClick) b.onClick().subscribe(std::move(onClick));
    if (!caption.empty())
        label(o, "Caption", engine::RectTransformDesc::stretched(), caption, fontSize, palette::ink);
    return b;
}

} // namespace scenes::ui
