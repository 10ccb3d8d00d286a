// Frames that redraw only what changed, read back pixel by pixel against the same state drawn
// whole: a moving lit box with its shadow under a still camera, a UI that moves over a plain
// clear, and a change hidden under an opaque card that must show once the card goes.
#include <gtest/gtest.h>

#include "engine/desktop/RenderQuality.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/desktop/RendererFixture.h"

using namespace engine;
using desktoptest::screenHeight;
using desktoptest::screenWidth;

namespace {

struct PartialFrameTest : desktoptest::RendererTest {
    // The picture this frame's state gives when drawn whole, by a fresh renderer that keeps
    // nothing from before (not even the sun's shadow map); it stays the renderer after.
    Texture wholeFrame() {
        const RenderQuality quality = renderer->quality();
        renderer = &DesktopRenderer::install(*host, *window());
        renderer->setQuality(quality);
        Texture picture = frame();
        EXPECT_FALSE(renderer->stats().partial);
        return picture;
    }
    // Pixels that differ between two pictures, with the first one found.
    static int differences(const Texture& a, const Texture& b, std::string* first) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!(a.pixel(x, y) == b.pixel(x, y)) && n++ == 0)
                    *first = "at " + std::to_string(x) + "," + std::to_string(a.height() - 1 - y);
        return n;
    }
    Object& box(Vec3 position, Color color, float size) {
        Object& o = host->createObject("Box");
        o.transform().setPosition(position);
        o.addComponent<MeshFilter>(MeshFactory::cube({size, size, size}));
        auto m = std::make_shared<Material>("Standard");
        m->setColor(color);
        o.addComponent<MeshRenderer>(m);
        return o;
    }
    void sunAndGround() {
        Camera& eye = camera(Color::black());
        eye.transform().setPosition({0, 10, 0});
        eye.transform().setEulerAngles({90, 0, 0});
        desktoptest::groundPlane(*host, "Standard", Color{0.6f, 0.6f, 0.6f, 1});
        host->service<RenderSettings>().setAmbientLight({0.2f, 0.2f, 0.2f, 1});
        Object& sun = host->createObject("Sun");
        sun.transform().setEulerAngles({45, 90, 0});
        sun.addComponent<Light>(LightDesc{.type = LightType::Directional});
    }
};

class PartialFrameQualityTest : public PartialFrameTest,
                                public ::testing::WithParamInterface<QualityLevel> {};

TEST_P(PartialFrameQualityTest, AMovingBoxAndItsShadowUnderAStillCameraLookAsIfDrawnWhole) {
    renderer->setQuality(RenderQuality::of(GetParam()));
    sunAndGround();
    Object& flyer = box({-3, 1.5f, 0}, Color::red(), 0.6f);
    box({3, 0.3f, 2}, Color::blue(), 0.6f);
    Object& c = canvas();
    ui().panel("Card", c, uitest::at({0, 0}, {50, 40}), Color::white());
    Object& tag = ui().panel("Tag", c, uitest::at({120, 60}, {20, 10}), Color{1, 1, 0, 0.6f});
    frame();
    frame();
    // Mistakes would pile up frame after frame, so the whole picture is drawn to compare with only
    // now and then (after it, the next frame fills the kept frame whole again).
    int partial = 0;
    for (int step = 1; step <= 9; ++step) {
        flyer.transform().setPosition({-3 + 0.4f * static_cast<float>(step), 1.5f, 0});
        tag.getComponent<RectTransform>()->setAnchoredPosition(
            {120.0f - 3.0f * static_cast<float>(step), 60});
        const Texture drawn = frame();
        partial +=
            renderer->stats().partial && renderer->stats().redrawnPixels < screenWidth * screenHeight / 2;
        if (step % 4 != 0) continue;
        std::string where;
        EXPECT_EQ(differences(drawn, wholeFrame(), &where), 0) << "step " << step << " first " << where;
    }
    EXPECT_GE(partial, 6) << "all but the first frame of each run draw only what changed";
}

INSTANTIATE_TEST_SUITE_P(Qualities, PartialFrameQualityTest,
                         ::testing::Values(QualityLevel::Fast, QualityLevel::Smooth),
                         [](const auto& info) { return std::string(qualityName(info.param)); });

TEST_F(PartialFrameTest, AUiThatDriftsOverAPlainClearRedrawsOnlyAroundWhatDrifts) {
    camera(Color::blue());
    Object& c = canvas();
    ui().panel("Ground", c, uitest::at({0, 0}, {160, 20}), Color::green());
    Object& cloud = ui().panel("Cloud", c, uitest::at({10, 50}, {30, 12}), Color{1, 1, 1, 0.8f});
    frame();
    frame();
    for (int step = 1; step <= 4; ++step) {
        cloud.getComponent<RectTransform>()->setAnchoredPosition(
            {10.0f + 2.5f * static_cast<float>(step), 50});
        const Texture drawn = frame();
        EXPECT_TRUE(renderer->stats().partial) << step;
        if (step > 1) {
            EXPECT_LT(renderer->stats().redrawnPixels, 60 * 24) << step;
        }
        if (step < 4) continue;
        std::string where;
        EXPECT_EQ(differences(drawn, wholeFrame(), &where), 0) << "first " << where;
    }
}

TEST_F(PartialFrameTest, WhatMovesUnderAnOpaqueCardIsLeftUntilTheCardGoes) {
    renderer->setQuality(RenderQuality::of(QualityLevel::Fast));
    sunAndGround();
    Object& hidden = box({0, 0.5f, 0}, Color::red(), 0.6f);
    Object& c = canvas();
    Object& card = ui().panel("Card", c, uitest::at({45, 15}, {70, 60}), Color::white());
    frame();
    frame();
    frame();
    for (int step = 1; step <= 3; ++step) {
        hidden.transform().setPosition({-0.3f * static_cast<float>(step), 0.5f, 0});
        frame();
        EXPECT_TRUE(renderer->stats().reused) << "nothing that shows changed, step " << step;
    }
    // Aside, not away: the same triangles elsewhere.
    card.getComponent<RectTransform>()->setAnchoredPosition({85, 15});
    const Texture drawn = frame();
    EXPECT_TRUE(renderer->stats().partial) << "the card's places and what it hid";
    std::string where;
    EXPECT_EQ(differences(drawn, wholeFrame(), &where), 0) << "first " << where;
}

} // namespace
