// The renderer's decisions that need no GL: how much of a frame to draw (kept picture, kept 3D
// scene under a fresh UI, or everything; no scene at all under a UI that hides the screen), when the sun's
// shadow map must be drawn again, and which quality level the first frames' timing picks.
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/desktop/FrameReuse.h"
#include "engine/desktop/QualityChooser.h"
#include "engine/desktop/ShadowMapCache.h"
#include "engine/desktop/SpriteBatch.h"
#include "engine/render/TextureFactory.h"

using namespace engine;

namespace {

// Puts hand-made facts, matrices, frame times and sprite batches through the renderer's choices
// and checks the answers. The frame work cases are a table, each judged alone, and so are the
// rectangles tried as a screen cover. ShadowMapCache and QualityChooser instead carry state from
// call to call, so within their tests each expectation rests on the calls before it and the order
// matters.
struct WorkCase {
    const char* what;
    FrameFacts facts;
    FrameWork expected;
};

class FrameWorkTest : public ::testing::TestWithParam<WorkCase> {};

TEST_P(FrameWorkTest, DrawsOnlyWhatChanged) {
    EXPECT_EQ(frameWorkFor(GetParam().facts), GetParam().expected) << GetParam().what;
}

// Facts left out of a case keep their defaults. A requested redraw overrides the rest. Without a
// scene, a matching look allows Nothing unless GUI drawing came last. With a scene, time must be
// stopped and the kept scene must match, or everything is drawn; then a matching look without GUI
// gives Nothing, and otherwise only the UI is redrawn. Tests are named by index because the
// descriptions contain spaces and commas, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameWorkTest,
    ::testing::Values(
        WorkCase{"a menu of plain clears, unchanged", {.lookMatches = true}, FrameWork::Nothing},
        WorkCase{"a menu whose UI changed", {}, FrameWork::Everything},
        WorkCase{"an unchanged menu after immediate-mode GUI drawing",
                 {.lookMatches = true, .lastHadGui = true},
                 FrameWork::Everything},
        WorkCase{"a scene while time runs, even when nothing moved",
                 {.hasScene = true, .keptSceneMatches = true, .lookMatches = true},
                 FrameWork::Everything},
        WorkCase{"paused, nothing changed",
                 {.hasScene = true, .timeStopped = true, .keptSceneMatches = true, .lookMatches = true},
                 FrameWork::Nothing},
        WorkCase{"paused, the popup animates",
                 {.hasScene = true, .timeStopped = true, .keptSceneMatches = true},
                 FrameWork::UiOverKeptScene},
        WorkCase{"paused with GUI drawing",
                 {.hasScene = true,
                  .timeStopped = true,
                  .keptSceneMatches = true,
                  .lookMatches = true,
                  .lastHadGui = true},
                 FrameWork::UiOverKeptScene},
        WorkCase{"paused, but the camera or a renderer moved (or no picture is kept)",
                 {.hasScene = true, .timeStopped = true},
                 FrameWork::Everything},
        WorkCase{"paused and unchanged, but a redraw was asked for",
                 {.hasScene = true,
                  .timeStopped = true,
                  .keptSceneMatches = true,
                  .lookMatches = true,
                  .redrawRequested = true},
                 FrameWork::Everything},
        WorkCase{"an unchanged menu, but a redraw was asked for",
                 {.lookMatches = true, .redrawRequested = true},
                 FrameWork::Everything}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ShadowMapCacheTest, TheMapIsDrawnAgainOnlyWhenACasterOrTheSunsBoxChanged) {
    // The addresses stand for two meshes; the values play no part.
    const int mesh = 0, otherMesh = 0;
    const Mat4 sun = glm::ortho(-40.0f, 40.0f, -40.0f, 40.0f, 0.0f, 160.0f);
    const Mat4 here = glm::translate(Mat4(1.0f), Vec3{1, 0, 0});
    ShadowMapCache cache;
    // One call plays one frame: begin() takes the light and map size, the casters follow in order,
    // and stale() then answers for the whole set. The version stands for a mesh's vertex contents
    // and applies to all casters of the call.
    auto frame = [&](const Mat4& light, int size, std::vector<std::pair<const void*, Mat4>> casters,
                     std::uint64_t version = 1) {
        cache.begin(light, size);
        for (const auto& [m, model] : casters)
            cache.addCaster(m, version, model);
        return cache.stale();
    };
    EXPECT_TRUE(frame(sun, 1024, {{&mesh, here}})) << "never drawn";
    EXPECT_FALSE(frame(sun, 1024, {{&mesh, here}})) << "nothing moved";
    // A move of 0.01 must count, so there is no tolerance that wide. The next call repeats the
    // moved position and expects false, which shows that the new state replaced the old one.
    EXPECT_TRUE(frame(sun, 1024, {{&mesh, glm::translate(here, Vec3{0, 0.01f, 0})}})) << "the caster moved";
    EXPECT_FALSE(frame(sun, 1024, {{&mesh, glm::translate(here, Vec3{0, 0.01f, 0})}}));
    EXPECT_TRUE(frame(sun, 1024, {{&otherMesh, glm::translate(here, Vec3{0, 0.01f, 0})}})) << "another mesh";
    EXPECT_TRUE(frame(sun, 1024, {{&otherMesh, glm::translate(here, Vec3{0, 0.01f, 0})}}, 2))
        << "its vertices changed";
    // The light and the caster list change together here. The repeat after it shows that an empty
    // list is remembered like any other.
    EXPECT_TRUE(frame(sun * glm::rotate(Mat4(1.0f), 0.01f, Vec3{1, 0, 0}), 1024, {}))
        << "the sun turned, casters gone";
    EXPECT_FALSE(frame(sun * glm::rotate(Mat4(1.0f), 0.01f, Vec3{1, 0, 0}), 1024, {}));
    EXPECT_TRUE(frame(sun * glm::rotate(Mat4(1.0f), 0.01f, Vec3{1, 0, 0}), 2048, {})) << "a new size";
    EXPECT_TRUE(frame(sun, 1024, {{&mesh, here}, {&otherMesh, here}}));
    // Casters are compared by position in the list, so a caller that wants the map kept has to add
    // them in a steady order.
    EXPECT_TRUE(frame(sun, 1024, {{&otherMesh, here}, {&mesh, here}}))
        << "the same casters in another order are drawn again";
    // The frame after this repeats the previous one exactly and would not be stale without the
    // call.
    cache.invalidate();
    EXPECT_TRUE(frame(sun, 1024, {{&otherMesh, here}, {&mesh, here}})) << "contents lost";
}

// Feeds frames of `ms` until the chooser settles (or 500 frames); returns each level it switched to.
std::vector<QualityLevel> feed(QualityChooser& chooser, const std::vector<double>& pattern) {
    std::vector<QualityLevel> switches;
    // The limit of 500 ends the loop if the chooser never settles. The pattern repeats from its
    // first entry and must not be empty, since its size is the divisor. addFrame returning true
    // means the level has just changed, so level() is already the new one.
    for (int i = 0; i < 500 && !chooser.settled(); ++i)
        if (chooser.addFrame(pattern[static_cast<std::size_t>(i) % pattern.size()]))
            switches.push_back(chooser.level());
    return switches;
}

TEST(QualityChooserTest, StepsDownWhenTheMedianFrameIsOverBudgetAndThatIsFinal) {
    QualityChooser chooser(QualityLevel::Smooth);
    // A single switch is expected although the 20 ms frames go on: Fast is the end of the way
    // down.
    EXPECT_EQ(feed(chooser, {20.0}), std::vector<QualityLevel>{QualityLevel::Fast});
    EXPECT_TRUE(chooser.settled());
    EXPECT_FALSE(chooser.addFrame(1.0)) << "settled: fast frames later change nothing";
    EXPECT_EQ(chooser.level(), QualityLevel::Fast);
}

TEST(QualityChooserTest, GoesByTheMedianNotBySpikesAndLeavesOutTheFirstFrames) {
    // Uploads make the first frames slow; one frame in four spikes; the median is 9 ms.
    QualityChooserOptions options;
    // The chooser and the loop below share the same options, so exactly the frames to be left out
    // get the 500 ms.
    QualityChooser chooser(QualityLevel::Smooth, options);
    for (int i = 0; i < options.skipFrames; ++i)
        chooser.addFrame(500.0);
    // The mean of this pattern is 107 / 4 = 26.75 ms, more than the 20 ms that forces a step down
    // in the test above, so a chooser that averaged would switch.
    EXPECT_TRUE(feed(chooser, {9.0, 9.0, 9.0, 80.0}).empty());
    EXPECT_TRUE(chooser.settled());
    EXPECT_EQ(chooser.level(), QualityLevel::Smooth);
}

TEST(QualityChooserTest, AFastLevelFarUnderBudgetTriesSmoothOnce) {
    QualityChooserOptions options;
    QualityChooser roomy(QualityLevel::Fast, options);
    // Fast at 3 ms: Smooth is tried and holds at 10 ms.
    std::vector<double> frames(static_cast<std::size_t>(options.skipFrames + options.sampleFrames), 3.0);
    // resize fills only the new entries, so the first half stays at 3 ms and the second half is 10
    // ms. Each half is long enough for one round of skipped and sampled frames, the first for Fast
    // and the second for Smooth.
    frames.resize(frames.size() * 2, 10.0);
    EXPECT_EQ(feed(roomy, frames), std::vector<QualityLevel>{QualityLevel::Smooth});
    EXPECT_EQ(roomy.level(), QualityLevel::Smooth);

    QualityChooser tight(QualityLevel::Fast, options);
    // Fast at 3 ms, but Smooth then takes 30: back to Fast, for good.
    std::vector<double> tries(static_cast<std::size_t>(options.skipFrames + options.sampleFrames), 3.0);
    tries.resize(tries.size() * 2, 30.0);
    // Back on Fast the frames take 3 ms again, the same timing that led to the try of Smooth. The
    // expected list ends at Fast, so a failed try must not be repeated.
    tries.resize(tries.size() + 200, 3.0);
    EXPECT_EQ(feed(tight, tries), (std::vector<QualityLevel>{QualityLevel::Smooth, QualityLevel::Fast}));
    EXPECT_TRUE(tight.settled());

    QualityChooser middling(QualityLevel::Fast, options);
    // At 0.6 of the budget Fast keeps up, yet a try of Smooth needs more room than that.
    EXPECT_TRUE(feed(middling, {options.budgetMs * 0.6}).empty())
        << "under budget but not by enough: stays Fast";
    EXPECT_EQ(middling.level(), QualityLevel::Fast);
}

TEST(SpriteBatchCoverTest, OnlyAnOpaqueUntexturedRectangleOverTheWholeScreenHidesWhatIsUnder) {
    const Color solid{0.1f, 0.1f, 0.2f, 1}, faded{0.1f, 0.1f, 0.2f, 0.98f};
    // The texture is plain white, yet its case below expects false: having a texture at all rules
    // a rectangle out, and its pixels are not consulted.
    const TexturePtr rounded = TextureFactory::solid(4, 4, Color::white());
    struct Case {
        const char* what;
        Vec2 min, max;
        Color color;
        TexturePtr texture;
        bool covers;
    };
    const Case cases[] = {
        {"the fade at its darkest", {0, 0}, {320, 180}, solid, nullptr, true},
        {"larger than the screen", {-10, -10}, {400, 200}, solid, nullptr, true},
        {"fading out", {0, 0}, {320, 180}, faded, nullptr, false},
        {"a pixel short", {0, 0}, {318, 180}, solid, nullptr, false},
        {"textured (its picture may have see-through parts)", {0, 0}, {320, 180}, solid, rounded, false},
    };
    for (const Case& c : cases) {
        SpriteBatch batch;
        // A small rectangle goes in first, so the cover has to be found behind other triangles in
        // the batch.
        batch.addRect({10, 10}, {50, 50}, Color::white());
        batch.addRect(c.min, c.max, c.color, c.texture);
        EXPECT_EQ(batch.coversOpaquely(320, 180), c.covers) << c.what;
    }
    // Two half-screen triangles from different rectangles do not make a cover.
    SpriteBatch halves;
    // Each triangle is half the screen, so their areas add up to 320 x 180 = 57600 while the half
    // towards {0, 180} stays open. Adding up areas is therefore not enough; the two triangles must
    // be different halves.
    halves.addTriangle({{0, 0}}, {{320, 0}}, {{320, 180}}, nullptr);
    halves.addTriangle({{0, 0}}, {{320, 0}}, {{320, 180}}, nullptr);
    EXPECT_FALSE(halves.coversOpaquely(320, 180)) << "the same half twice";
}

} // namespace
