// The menus as the real renderer draws them off screen, frame after frame, redrawing only what
// changed (the toys turning, the clouds drifting, the shadows moving on the table) must look
// exactly as the same moment drawn whole: no smear left where something was, nothing missed
// that a card stopped hiding.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/desktop/DesktopRenderer.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/RenderQuality.h"
#include "engine/desktop/Screenshot.h"
#include "engine/render/Screen.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/scenes/SceneTestKit.h"
#include "tests/support/GameTestHost.h"

namespace {

constexpr int kMenuShotWidth = 640, kMenuShotHeight = 360;

struct MenuCase {
    const char* name;
    const char* scene;
    // The privacy popup was answered on an earlier start: the main menu shows its toys.
    bool consentGiven;
    engine::QualityLevel quality;
};

class MenuFrameTest : public ::testing::TestWithParam<MenuCase> {
protected:
    static void SetUpTestSuite() {
        window() = desktoptest::openOffscreenWindow(kMenuShotWidth, kMenuShotHeight, &whyNot());
    }
    static void TearDownTestSuite() { window().reset(); }
    static std::unique_ptr<engine::DesktopWindow>& window() {
        static std::unique_ptr<engine::DesktopWindow> w;
        return w;
    }
    static std::string& whyNot() {
        static std::string why;
        return why;
    }
};

TEST_P(MenuFrameTest, FramesDrawnInPartsLookLikeTheSameMomentDrawnWhole) {
    if (!window()) GTEST_SKIP() << "no off-screen GL context here: " << whyNot();
    const MenuCase& c = GetParam();
    auto host = std::make_unique<testsupport::GameTestHost>();
    window()->syncScreen(host->service<engine::Screen>());
    if (c.consentGiven) _PlayerPrefs::SetConsent(1);
    scenetest::open(*host, c.scene);
    engine::DesktopRenderer* renderer = &engine::DesktopRenderer::install(*host, *window());
    renderer->setQuality(engine::RenderQuality::of(c.quality));
    int partial = 0;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 12; ++i) {
            host->advanceFrames(1);
            partial += renderer->stats().partial || renderer->stats().reused;
        }
        const engine::Texture drawn =
            engine::Screenshot::capture(window()->gl(), kMenuShotWidth, kMenuShotHeight);
        // The same moment again (no time passes), drawn whole by a fresh renderer: nothing kept,
        // not even the sun's shadow map.
        renderer = &engine::DesktopRenderer::install(*host, *window());
        renderer->setQuality(engine::RenderQuality::of(c.quality));
        host->runFrame(0);
        const engine::Texture whole =
            engine::Screenshot::capture(window()->gl(), kMenuShotWidth, kMenuShotHeight);
        // The rasteriser may round a colour a step differently when a draw is clipped to a part of
        // the screen; anything more is a part drawn wrong or not drawn.
        int differing = 0;
        for (std::size_t i = 0; i < drawn.pixels().size(); ++i)
            differing += !desktoptest::near(drawn.pixels()[i], whole.pixels()[i], 2);
        EXPECT_EQ(differing, 0) << c.name << ", round " << round;
    }
    EXPECT_GE(partial, 30) << c.name << ": most frames draw only what changed";
    host.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuFrameTest,
    ::testing::Values(
        MenuCase{"MainMenuUnderThePopupFast", scenes::kMainMenu, false, engine::QualityLevel::Fast},
        MenuCase{"MainMenuWithItsToysFast", scenes::kMainMenu, true, engine::QualityLevel::Fast},
        MenuCase{"MainMenuWithItsToysSmooth", scenes::kMainMenu, true, engine::QualityLevel::Smooth},
        MenuCase{"LevelSelectionFast", scenes::kLevelSelection, false, engine::QualityLevel::Fast}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
