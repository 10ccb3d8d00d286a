/*
 * Assembles menu interfaces from host objects by layering small builders on one another. A canvas
 * is the root, and each piece below it starts as a child object with a rect on the same layer,
 * then gains what it draws, so a button is a panel with a click handler and an optional text
 * child. The builders return references to what they made, so a caller can hang further children
 * on an object or adjust a component.
 */
#include "scenes/SceneUi.h"

#include "engine/ui/Canvas.h"

namespace scenes::ui {

engine::RectTransformDesc centred(engine::Vec2 size, engine::Vec2 offset) {
    return engine::RectTransformDesc{.sizeDelta = size, .anchoredPosition = offset};
}

engine::Object& canvas(engine::Host& host, const std::string& name, int sortOrder) {
    engine::Object& o = host.createObject(name);
    o.setLayer(5); // "UI"
    o.addComponent<engine::Canvas>(engine::CanvasDesc{.sortOrder = sortOrder, .referenceResolution = {1280, 720}});
    o.addComponent<engine::RectTransform>(engine::RectTransformDesc::stretched());
    return o;
}

engine::Object& element(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect) {
    engine::Object& o = parent.host().createObject(name, &parent.transform());
    o.setLayer(5);
    o.addComponent<engine::RectTransform>(rect);
    return o;
}

engine::Object& panel(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                      engine::Color color) {
    engine::Object& o = element(parent, name, rect);
    o.addComponent<engine::Image>(engine::ImageDesc{.color = color});
    return o;
}

engine::Text& label(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                    const std::string& text, int fontSize, engine::Color color, engine::TextAnchor alignment) {
    engine::Object& o = element(parent, name, rect);
    return o.addComponent<engine::Text>(engine::TextDesc{
        .text = text, .color = color, .fontSize = fontSize, .alignment = alignment, .raycastTarget = false});
}

engine::Button& button(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                       const std::string& caption, engine::Color color, std::function<void()> onClick, int fontSize) {
    engine::Object& o = panel(parent, name, rect, color);
    engine::Button& b = o.addComponent<engine::Button>();
    // An empty handler is skipped because calling an empty std::function throws; a button may
    // therefore be built without an action.
    if (onClick) b.onClick().subscribe(std::move(onClick));
    // The caption fills the button's rect, and label leaves it out of raycasts, so the text does
    // not take the pointer from the button under it.
    if (!caption.empty())
        label(o, "Caption", engine::RectTransformDesc::stretched(), caption, fontSize, palette::ink);
    return b;
}

} // namespace scenes::ui
