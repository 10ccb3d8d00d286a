// Small builders for the menus' UI: a canvas fitted to a 1280 x 720 reference screen, panels,
// labels and buttons placed in canvas units from the centre of their parent.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes::ui {

namespace palette {
inline constexpr engine::Color sky{0.55f, 0.80f, 0.98f, 1};
inline constexpr engine::Color sun{1.0f, 0.80f, 0.20f, 1};
inline constexpr engine::Color grass{0.45f, 0.78f, 0.35f, 1};
inline constexpr engine::Color berry{0.90f, 0.30f, 0.45f, 1};
inline constexpr engine::Color ink{0.15f, 0.18f, 0.30f, 1};
inline constexpr engine::Color paper{1.0f, 0.98f, 0.92f, 1};
inline constexpr engine::Color shade{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color star{1.0f, 0.85f, 0.10f, 1};
inline constexpr engine::Color lockGray{0.35f, 0.35f, 0.40f, 0.85f};
// Second choices on a card ("Decline", "No thanks") stand out from the card's paper.
inline constexpr engine::Color cloud{0.80f, 0.86f, 0.95f, 1};
} // namespace palette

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
// A coloured button with a caption; `onClick` is bound to its click.
engine::Button& button(engine::Object& parent, const std::string& name, const engine::RectTransformDesc& rect,
                       const std::string& caption, engine::Color color, std::function<void()> onClick,
                       int fontSize = 32);

} // namespace scenes::ui
