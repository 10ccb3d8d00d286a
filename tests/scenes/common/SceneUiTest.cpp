// The shared interface pieces every screen is built from.
#include <gtest/gtest.h>

#include "scenes/common/Palette.h"
#include "scenes/common/SceneUi.h"
#include "tests/scenes/SceneTestKit.h"

using namespace engine;
using scenetest::shown;

namespace {

TEST(SceneUiTest, AButtonsShadowIsShownExactlyWhileTheButtonIs) {
    testsupport::GameTestHost host;
    Object& canvas = scenes::ui::canvas(host, "Canvas");
    Object& panel = scenes::ui::element(canvas, "Panel", RectTransformDesc::stretched());
    Button& button = scenes::ui::button(panel, "BtnGo", scenes::ui::centred({200, 90}), "Go",
                                        scenes::ui::palette::grass, nullptr);
    host.advanceSeconds(0.1);
    ASSERT_TRUE(shown(host, "BtnGoShadow"));

    button.object().setActive(false);
    EXPECT_FALSE(shown(host, "BtnGoShadow")) << "hiding the button alone takes its shadow too";
    button.object().setActive(true);
    EXPECT_TRUE(shown(host, "BtnGoShadow"));

    // Hidden with its panel and back again: both come back.
    panel.setActive(false);
    EXPECT_FALSE(shown(host, "BtnGoShadow"));
    panel.setActive(true);
    EXPECT_TRUE(shown(host, "BtnGo"));
    EXPECT_TRUE(shown(host, "BtnGoShadow"));

    // A button built hidden shows no shadow until it is shown.
    Object& late = scenes::ui::button(panel, "BtnLate", scenes::ui::centred({200, 90}), "Later",
                                      scenes::ui::palette::sun, nullptr)
                       .object();
    late.setActive(false);
    host.advanceSeconds(0.1);
    EXPECT_FALSE(shown(host, "BtnLateShadow"));
    late.setActive(true);
    EXPECT_TRUE(shown(host, "BtnLateShadow"));
}

} // namespace
