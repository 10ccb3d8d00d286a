// A UI text: the string, its colour, font, size in canvas units and where it sits in its rect.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// clang-format off
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

struct TextDesc {
    std::string text{};
    Color color{0.196f, 0.196f, 0.196f, 1};
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A font by name, as the renderer knows its fonts; "default" is always there.
    std::string font = "default";
    bool raycastTarget = true;
};

class Text : public Graphic {
public:
    explicit Text(const TextDesc& desc = {});
    GraphicKind kind() const override { return GraphicKind::Text; }

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    // At least 1.
    void setFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment) { alignment_ = alignment; }
    const std::string& font() const { return font_; }
    void setFont(std::string font) { font_ = std::move(font); }

private:
    std::string text_;
    int fontSize_;
    TextAnchor alignment_;
    std::string font_;
};

} // namespace engine
