// Each scene's first picture (the first one drawn once the fade-in is over), drawn off screen by the real renderer, shows a scene: many colours,
// none of them covering nearly everything (a flat picture means the scene or the renderer broke).
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "engine/desktop/DesktopRenderer.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/Screenshot.h"
#include "engine/render/Screen.h"
#include "scenes/GameScenes.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/scenes/SceneTestKit.h"
#include "tests/support/GameTestHost.h"

namespace {

constexpr int width = 320, height = 180;

class FirstFrameTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { window() = desktoptest::openOffscreenWindow(width, height, &whyNot()); }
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

TEST_P(FirstFrameTest, ShowsManyColoursAndNoneCoversNearlyEverything) {
    if (!window()) GTEST_SKIP() << "no off-screen GL context here: " << whyNot();
    auto host = std::make_unique<testsupport::GameTestHost>();
    window()->syncScreen(host->service<engine::Screen>());
    scenetest::open(*host, GetParam()); // past the fade-in
    engine::DesktopRenderer::install(*host, *window());
    host->advanceFrames(1);
    const engine::Texture picture = engine::Screenshot::capture(window()->gl(), width, height);
    // Colours counted in steps of 16 per channel, so smooth shading does not count as variety.
    std::map<int, int> counts;
    for (const engine::Rgba8& p : picture.pixels())
        ++counts[(p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16)];
    int largest = 0;
    for (const auto& [colour, count] : counts)
        largest = std::max(largest, count);
    EXPECT_GE(counts.size(), 12u) << GetParam();
    EXPECT_LT(largest, width * height * 9 / 10) << GetParam() << ": one colour covers nearly all of the picture";
    host.reset();
}

INSTANTIATE_TEST_SUITE_P(EveryScene, FirstFrameTest,
                         ::testing::Values(scenes::kMainMenu, scenes::kLevelSelection, scenes::kCar, scenes::kHeli,
                                           scenes::kBoat),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

} // namespace
