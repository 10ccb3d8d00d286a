// Builds small UI trees for tests: a canvas on a screen of a known size, rect elements, images,
// buttons that count their clicks.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "tests/support/TestHost.h"

namespace uitest {

using namespace engine;

// A rect of `size` whose bottom-left corner sits at `corner` in a parent anchored bottom-left.
inline RectTransformDesc at(Vec2 corner, Vec2 size) {
    return RectTransformDesc{{0, 0}, {0, 0}, {0, 0}, size, corner};
}

struct UiBuilder {
    testsupport::TestHost& host;

    // One canvas unit per pixel unless a scaling is given.
    Object& canvas(const std::string& name, int sortOrder = 0, Vec2 screen = {1280, 720}) {
        host.service<Screen>().setSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Object& o = host.createObject(name);
        o.addComponent<Canvas>(
            CanvasDesc{.sortOrder = sortOrder, .scaleMode = CanvasScaleMode::ConstantPixelSize});
        return o;
    }
    Object& element(const std::string& name, Object& parent, const RectTransformDesc& rect) {
        Object& o = host.createObject(name, &parent.transform());
        o.addComponent<RectTransform>(rect);
        return o;
    }
    Object& panel(const std::string& name, Object& parent,
                  const RectTransformDesc& rect = RectTransformDesc::stretched(),
                  Color color = Color::white()) {
        Object& o = element(name, parent, rect);
        o.addComponent<Image>(ImageDesc{.color = color});
        return o;
    }
    Button& button(const std::string& name, Object& parent, const RectTransformDesc& rect,
                   int* clicks = nullptr) {
        Object& o = panel(name, parent, rect);
        Button& b = o.addComponent<Button>();
        if (clicks) b.onClick().subscribe([clicks] { ++*clicks; });
        return b;
    }
};

} // namespace uitest
