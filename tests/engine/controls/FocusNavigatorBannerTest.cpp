// The keys' focus ring never starts on (or moves to) a button kept out of navigation, such as an
// ad's full-width banner, however big it is.
#include <gtest/gtest.h>

#include "engine/controls/FocusNavigator.h"
#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UiInput.h"

using namespace engine;

namespace {

// The three leading pairs are all 0.5, so the position counts from the middle of the canvas. The
// banner at y 310 with height 100 reaches 310 + 50 = 360, the top edge of a 720 high screen.
Button& addButton(Host& host, Object& canvas, const char* name, Vec2 size, Vec2 at) {
    Object& o = host.createObject(name, &canvas.transform());
    o.addComponent<RectTransform>(RectTransformDesc{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, at});
    o.addComponent<Image>();
    return o.addComponent<Button>();
}

TEST(FocusNavigatorBannerTest, TheRingSkipsAButtonKeptOutOfNavigation) {
    testsupport::TestHost host;
    host.service<Screen>().setSize(1280, 720);
    Object& canvas = host.createObject("Canvas");
    canvas.addComponent<Canvas>(CanvasDesc{.sortOrder = 0, .scaleMode = CanvasScaleMode::ConstantPixelSize});
    Button& banner = addButton(host, canvas, "Banner", {1280, 100}, {0, 310});
    banner.setNavigable(false);
    Button& play = addButton(host, canvas, "Play", {300, 120}, {0, 0});
    FocusNavigator& nav = host.createObject("FocusNavigator").addComponent<FocusNavigator>();
    // The first key press has to place the ring. The banner covers 128000 units against 36000 for
    // Play, so a choice by size alone would land on it.
    testsupport::pressKey(host, Key::DownArrow);
    EXPECT_EQ(nav.focused(), &play) << "the biggest button is the banner, but the ring starts on Play";
    // The banner lies above Play, so Up tests moving the ring as well as starting it.
    testsupport::pressKey(host, Key::UpArrow);
    EXPECT_EQ(nav.focused(), &play) << "nothing to go to above";
}

} // namespace
