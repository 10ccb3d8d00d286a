// Scrolling textures, glowing materials, the vehicle's paint skins and tags set at start.
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureFactory.h"
#include "game/effects/ChangeTexture.h"
#include "game/effects/GlowMaterial.h"
#include "game/effects/RepeatTexture.h"
#include "game/effects/SetTag.h"
#include "game/progress/_PlayerPrefs.h"
#include "tests/support/GameTestHost.h"

using namespace engine;
using testsupport::GameTestHost;

namespace {

// Leaves the new object in the host's hands and gives back its renderer; tests reach the object
// itself through renderer.object().
MeshRenderer& paintedObject(Host& host, MaterialPtr material) {
    Object& o = host.createObject("Painted");
    return o.addComponent<MeshRenderer>(std::move(material));
}

TEST(MaterialEffectsTest, RepeatTextureScrollsTheOwnMaterialWithTheGameClock) {
    struct Case {
        RepeatTexture::RotateType rotate;
        Vec2 offset;
    };
    // Half a unit per second over 4 s makes an offset of 2, which goes to x, to y, to both or to
    // neither. In the None row the component's own offset must still reach 2 while the texture
    // stays at zero.
    for (const Case c : {Case{RepeatTexture::RotateType::RepeatX, {2, 0}}, Case{RepeatTexture::RotateType::RepeatY, {0, 2}},
                         Case{RepeatTexture::RotateType::RepeatXY, {2, 2}}, Case{RepeatTexture::RotateType::None, {0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.rotate));
        testsupport::TestHost host;
        auto shared = std::make_shared<Material>();
        MeshRenderer& renderer = paintedObject(host, shared);
        auto& scroll = renderer.object().addComponent<RepeatTexture>();
        scroll.rotate = c.rotate;
        scroll.scrollSpeed = 0.5f;
        host.advanceSeconds(4);
        EXPECT_NEAR(scroll.offset, 2.0f, 1e-4f);
        // Read after the scroll, because by now the renderer must hold a material of its own: in
        // the moving rows this one shows 2 while `shared` still shows 0.
        const Vec2 shown = renderer.sharedMaterial()->mainTextureOffset();
        EXPECT_NEAR(shown.x, c.offset.x, 1e-4f);
        EXPECT_NEAR(shown.y, c.offset.y, 1e-4f);
        EXPECT_EQ(shared->mainTextureOffset(), (Vec2{0, 0})) << "other users of the material keep still";
    }
}

TEST(MaterialEffectsTest, GlowMaterialGlowsAndRestsByTurns) {
    testsupport::TestHost host;
    MeshRenderer& renderer = paintedObject(host, std::make_shared<Material>());
    renderer.object().addComponent<GlowMaterial>();
    // The waits add up to samples at 0.1, 1.1, 2.1, 3.1 and 4.1 s. The first wait keeps every
    // sample a tenth of a second clear of a whole second.
    const std::vector<std::pair<double, bool>> timeline = {{0.1, true}, {1.0, false}, {1.0, true}, {1.0, false}, {1.0, true}};
    for (auto [wait, glowing] : timeline) {
        host.advanceSeconds(wait);
        EXPECT_EQ(renderer.sharedMaterial()->isKeywordEnabled("_EMISSION"), glowing) << host.time().time();
    }
}

struct Skins {
    std::vector<TexturePtr> textures;
    MaterialPtr mat = std::make_shared<Material>();
    Skins() {
        for (int i = 0; i < 4; ++i) textures.push_back(TextureFactory::solid(2, 2, {0.2f * i, 0, 0, 1}));
    }
    // Finds the skin by comparing texture handles, not colours, and gives -1 when the material
    // carries none of the four.
    int shown() const {
        for (int i = 0; i < 4; ++i)
            if (mat->mainTexture() == textures[static_cast<std::size_t>(i)]) return i;
        return -1;
    }
};

// The component gets the same material that `skins` holds, so skins.shown() sees each change it
// makes. No frame runs in here: the caller advances one, and the starting skin is checked after
// that.
ChangeTexture& paintJob(Host& host, const Skins& skins, std::uint64_t seed) {
    auto& paint = host.createObject("Car").addComponent<ChangeTexture>();
    paint.textures = skins.textures;
    paint.mat = skins.mat;
    paint.seed = seed;
    return paint;
}

TEST(MaterialEffectsTest, ChangeTextureStartsOnSkinZeroInBoatLevelsAndCyclesFromThere) {
    for (int level : {3, 6, 9, 12}) {
        GameTestHost host;
        // The level is stored before the first frame, since the starting skin depends on it.
        _PlayerPrefs::SetCurrentLevelNumber(level);
        Skins skins;
        ChangeTexture& paint = paintJob(host, skins, 1);
        host.advanceFrames(1);
        EXPECT_EQ(skins.shown(), 0) << "level " << level;
        std::vector<int> cycle;
        // Five calls on four skins go once past the end: 1, 2, 3, back to 0, then 1.
        for (int i = 0; i < 5; ++i) {
            paint.ChangeVahicleTexture();
            cycle.push_back(skins.shown());
        }
        EXPECT_EQ(cycle, (std::vector<int>{1, 2, 3, 0, 1}));
    }
}

TEST(MaterialEffectsTest, ChangeTexturePicksASeededSkinAndTheNextOneFollowsIt) {
    std::vector<int> picks;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        GameTestHost host;
        _PlayerPrefs::SetCurrentLevelNumber(1);
        Skins skins;
        ChangeTexture& paint = paintJob(host, skins, seed);
        host.advanceFrames(1);
        const int first = skins.shown();
        picks.push_back(first);
        paint.ChangeVahicleTexture();
        EXPECT_EQ(skins.shown(), (first + 1) % 4) << "seed " << seed << ": after skin 3 comes skin 0";
    }
    // Both ends of the range must turn up among the twelve seeds. A pick that left out its upper
    // bound would never give 3.
    EXPECT_NE(std::count(picks.begin(), picks.end(), 3), 0) << "the picks reach the last skin";
    EXPECT_NE(std::count(picks.begin(), picks.end(), 0), 0);

    GameTestHost again;
    _PlayerPrefs::SetCurrentLevelNumber(1);
    Skins same;
    paintJob(again, same, 5);
    again.advanceFrames(1);
    // Seeds count from 1 and picks from 0, so seed 5 is picks[4]. The new host makes sure that the
    // match comes from the seed and not from state left by the loop.
    EXPECT_EQ(same.shown(), picks[4]) << "the same seed picks the same skin";
}

TEST(MaterialEffectsTest, SetTagTagsItsObjectBeforeItsFirstFrame) {
    testsupport::TestHost host;
    Object& o = host.createObject("Lawn");
    o.addComponent<SetTag>()._tag = "Ground";
    // Nothing is tagged when the component is added, which is why _tag can still be set
    // afterwards.
    EXPECT_EQ(host.findWithTag("Ground"), nullptr);
    host.advanceFrames(1);
    EXPECT_EQ(host.findWithTag("Ground"), &o);
}

} // namespace
