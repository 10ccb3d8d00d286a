// Small builders for the menus' UI: a canvas fitted to a 1280 x 720 reference screen, panels,
// labels, and the toy look's rounded buttons and cards with soft shadows and icons, placed in
// canvas units from the centre of their parent. Colours come from Palette.h.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/common/Palette.h"

namespace scenes::ui {


// A centred rect of `size` offset by `offset` from its parent's centre.
engine::RectTransformDesc centred(engine::Vec2 size, engine::Vec2 offset = {0, 0});

engine::Object& canvas(engine::Host& host, const std::string& name, int sortOrder = 0);
// An element with a rect and nothing drawn.
engine::Object& element(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect);
// An element with a plain coloured image.
engine::Object& panel(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                      engine::Color color);
engine::Text& label(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                    const std::string& text, int fontSize, engine::Color color = palette::ink,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// Corner radius of cards and buttons, in canvas units.
inline constexpr float cardRadius = 28;
inline constexpr float buttonRadius = 24;

// A rounded, nine-sliced image of `color` with a soft shadow under it (a sibling drawn just
// before it, so it hides with its parent; name + "Shadow").
engine::Object& card(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                     engine::Color color, float radius = cardRadius);
// A picture that catches no pointers (icons, stars, decorations).
engine::Object& icon(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                     engine::SpritePtr sprite, engine::Color color);
// A toy button: a rounded card of `color` with a caption, a shadow, a hover highlight and a press
// squash; `onClick` is bound to its click.
engine::Button& button(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                       const std::string& caption, engine::Color color, std::function<void()> onClick,
                       int fontSize = 32);

} // namespace scenes::ui
