// The 3D part of the desktop renderer, read back pixel by pixel: culling to the view, every
// material slot, the sun with its shadow, point and spot lights, emission and texture offset,
// the sky dome and its turn, fog, trails, and a second camera drawing into a small square.
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureFactory.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/desktop/RendererFixture.h"

using namespace engine;
using namespace desktoptest::colors;
using desktoptest::groundPlane;
using desktoptest::near;
using desktoptest::screenHeight;
using desktoptest::screenWidth;

namespace {

// Sums the channels without weights, from 0 for black to 765 for white; alpha is left out.
int brightness(Rgba8 c) {
    return c.r + c.g + c.b;
}

// Adds scene-building helpers to the renderer fixture. They build in the fixture's host, so the
// next frame() draws the result, and a test can go on changing it through the returned reference.
struct SceneDrawingTest : desktoptest::RendererTest {
    // Each cube gets a material of its own, so its colour is independent of the others. The
    // default shader is unlit: the pixel shows the given colour without any light in the scene.
    Object& cube(Vec3 position, Color color, std::string shader = "Unlit/Color", float size = 1) {
        Object& o = host->createObject("Cube");
        o.transform().setPosition(position);
        o.addComponent<MeshFilter>(MeshFactory::cube({size, size, size}));
        auto m = std::make_shared<Material>(shader);
        m->setColor(color);
        o.addComponent<MeshRenderer>(m);
        return o;
    }
    // A camera 10 m above the origin looking straight down: world x runs right, z up the screen.
    Camera& overhead(Color background = Color::black()) {
        Camera& eye = camera(background);
        eye.transform().setPosition({0, 10, 0});
        eye.transform().setEulerAngles({90, 0, 0});
        return eye;
    }
    // Screen column of a world x on the ground seen by `overhead`.
    static int columnOf(float x) {
        // Half of a 60 degree angle of view, 10 m away, times the screen's aspect ratio. On 160 by
        // 90 pixels this is about 10.26 m, so x = 3 gives 80 + 23.4, cut to column 103. It holds
        // at y = 0 only: higher things appear further from the centre.
        const float halfWidth = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f) * screenWidth / screenHeight;
        return static_cast<int>(screenWidth / 2 + x / halfWidth * screenWidth / 2);
    }
    Light& light(LightDesc desc, Vec3 position, Vec3 euler) {
        Object& o = host->createObject("Light");
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        return o.addComponent<Light>(desc);
    }
    // With no ambient light, a Standard surface shows only what lights or its own emission give
    // it.
    void darkRoom() { host->service<RenderSettings>().setAmbientLight(Color::black()); }
};

TEST_F(SceneDrawingTest, WhatLiesOutsideTheViewCostsNoDrawCall) {
    camera(Color::black());
    Object& seen = cube({0, 0, 5}, Color::red());
    // Ten rows of 20 cubes, from z = -5 to z = -14. With the one to the right and the one past the
    // far plane they make the 202 culled; the one cube drawn has 6 faces of 2 triangles, 12 in
    // all.
    for (int i = 0; i < 200; ++i)
        cube({static_cast<float>(i % 20), 0, -5.0f - static_cast<float>(i / 20)}, Color::green()); // behind
    cube({40, 0, 5}, Color::blue());                                                                 // far right
    cube({0, 0, 2000}, Color::blue());                                                               // past far plane
    Texture picture = frame();
    EXPECT_EQ(renderer->stats().meshDraws, 1);
    EXPECT_EQ(renderer->stats().culled, 202);
    EXPECT_EQ(renderer->stats().triangles, 12);
    EXPECT_TRUE(near(at(picture, 80, 45), red)) << at(picture, 80, 45);

    // Half in view still draws: bounds, not centres, decide. (Whole frames: one that redraws only
    // around what moved draws once for each part of the screen it redraws.)
    seen.transform().setPosition({5.4f, 0, 5});
    // The cube now spans x from 4.9 to 5.9. At a depth of 5 m the view ends at about 5.13, so the
    // centre is outside while the left edge is still inside.
    renderer->requestRedraw();
    frame();
    EXPECT_EQ(renderer->stats().meshDraws, 1);

    seen.getComponent<MeshRenderer>()->setEnabled(false);
    renderer->requestRedraw();
    frame();
    EXPECT_EQ(renderer->stats().meshDraws, 0);
    EXPECT_EQ(renderer->stats().culled, 202) << "a switched-off renderer is not even looked at";
}

TEST_F(SceneDrawingTest, EveryMaterialSlotDrawsTheMesh) {
    overhead();
    auto scene = groundPlane(*host, "Unlit/Color", Color::blue());
    auto glaze = std::make_shared<Material>("Unlit/Transparent");
    glaze->setColor(Color::red().withAlpha(0.5f));
    // The list replaces the plane's materials, so the blue one is passed again as the first slot.
    // Red at half strength over it gives 0.5 * 255 = 128 of each colour, which needs the opaque
    // slot drawn before the transparent one.
    scene.plane->getComponent<MeshRenderer>()->setSharedMaterials({scene.material, glaze});
    const Texture picture = frame();
    EXPECT_EQ(renderer->stats().meshDraws, 2);
    EXPECT_TRUE(near(at(picture, 80, 45), Rgba8{128, 0, 128, 255}, 4)) << at(picture, 80, 45);
}

TEST_F(SceneDrawingTest, ASphereIsBrighterOnItsSunnySide) {
    camera(Color::black());
    darkRoom();
    Object& ball = host->createObject("Ball");
    ball.transform().setPosition({0, 0, 4});
    ball.addComponent<MeshFilter>(MeshFactory::sphere(1.0f));
    ball.addComponent<MeshRenderer>(std::make_shared<Material>("Standard"));
    light({.type = LightType::Directional}, {0, 0, 0}, {0, 90, 0}); // shining towards +x: from the left
    const Texture picture = frame();
    // A sphere of radius 1 at 4 m measures about 20 pixels from centre to rim, so 15 pixels to
    // either side still falls on it.
    const Rgba8 sunny = at(picture, 80 - 15, 45), shaded = at(picture, 80 + 15, 45);
    EXPECT_GT(brightness(sunny), 300) << sunny;
    EXPECT_LT(brightness(shaded), 30) << shaded;
}

TEST_F(SceneDrawingTest, TheSunCastsAShadowOnTheGround) {
    overhead();
    groundPlane(*host, "Standard", Color{0.5f, 0.5f, 0.5f, 1});
    host->service<RenderSettings>().setAmbientLight({0.2f, 0.2f, 0.2f, 1});
    // Down at 45 degrees towards +x: a box 3 m up shades the ground about 3 m to its right.
    light({.type = LightType::Directional}, {0, 0, 0}, {45, 90, 0});
    // Seen from above, the box hides the ground only to about 0.75 / 6.25 * 10 = 1.2 m from the
    // centre, so x = 3 and x = -3 both show bare ground.
    cube({0, 3, 0}, Color::white(), "Standard", 1.5f);
    const Texture picture = frame();
    EXPECT_GT(renderer->stats().shadowDraws, 0);
    const Rgba8 shadow = at(picture, columnOf(3), 45), open = at(picture, columnOf(-3), 45);
    EXPECT_LT(brightness(shadow) + 60, brightness(open)) << "shadow " << shadow << " open " << open;
    // Ambient light alone gives 0.5 * 0.2 * 255, about 26 a channel or 77 in all, so even full
    // shade stays above 60.
    EXPECT_GT(brightness(shadow), 60) << "shade stays soft, never black " << shadow;
}

TEST_F(SceneDrawingTest, PointAndSpotLightsLightOnlyWhatIsNearThem) {
    overhead();
    darkRoom();
    groundPlane(*host, "Standard", Color::white());
    light({.type = LightType::Point, .color = Color::red(), .intensity = 2, .range = 3}, {-5, 1, 0}, {0, 0, 0});
    light({.type = LightType::Spot, .color = Color::green(), .intensity = 2, .range = 6, .spotAngle = 30}, {5, 2, 0},
          {90, 0, 0});
    const Texture picture = frame();
    const Rgba8 underPoint = at(picture, columnOf(-5), 45), underSpot = at(picture, columnOf(5), 45);
    EXPECT_GT(underPoint.r, 150) << underPoint;
    EXPECT_LT(underPoint.g, 10) << underPoint;
    EXPECT_GT(underSpot.g, 150) << underSpot;
    // The origin is sqrt(26) = 5.1 m from the point light, past its range of 3. The spot is
    // sqrt(29) = 5.4 m away, within its range of 6, so for that light only the cone keeps the
    // ground dark.
    EXPECT_LT(brightness(at(picture, 80, 45)), 10) << "between them it stays dark " << at(picture, 80, 45);
    // 2 m beside the spot's centre lies outside its 30 degree cone (tan 15 degrees * 2 m = 0.54 m).
    EXPECT_LT(brightness(at(picture, columnOf(3), 45)), 10) << at(picture, columnOf(3), 45);
}

TEST_F(SceneDrawingTest, EmissionGlowsOnlyWhileItsKeywordIsOn) {
    overhead();
    darkRoom();
    auto scene = groundPlane(*host, "Standard", Color{0.2f, 0.8f, 0.2f, 1});
    // There is no light of any kind in the scene, which leaves emission as the only source of
    // colour in this test.
    EXPECT_TRUE(near(at(frame(), 80, 45), black));
    scene.material->enableKeyword("_EMISSION");
    const Rgba8 ownColour = at(frame(), 80, 45);
    EXPECT_GT(ownColour.g, 100) << "without a colour of its own it glows in its colour " << ownColour;
    // Once set, this colour takes the place of the surface's own. Switching the keyword off must
    // darken the plane even though the colour stays set.
    scene.material->setColor("_EmissionColor", Color::red());
    EXPECT_TRUE(near(at(frame(), 80, 45), red)) << at(frame(), 80, 45);
    scene.material->disableKeyword("_EMISSION");
    EXPECT_TRUE(near(at(frame(), 80, 45), black));
}

TEST_F(SceneDrawingTest, TheTextureOffsetSlidesTheTexture) {
    overhead();
    auto scene = groundPlane(*host, "Unlit/Texture", Color::white());
    auto stripes = std::make_shared<Texture>(2, 1);
    stripes->setPixel(0, 0, {255, 0, 0, 255});
    stripes->setPixel(1, 0, {0, 0, 255, 255});
    scene.material->setMainTexture(stripes);
    // The 20 m plane carries the texture once: its left half red, its right half blue.
    const int left = columnOf(-3);
    // x = -3 lies (10 - 3) / 20 = 0.35 along the texture, in the red texel; the offset of 0.5
    // moves it to 0.85, in the blue one. Comparing red with blue, not exact colours, leaves room
    // for blending between the texels.
    EXPECT_EQ(at(frame(), left, 45).r > at(frame(), left, 45).b, true) << at(frame(), left, 45);
    scene.material->setMainTextureOffset({0.5f, 0});
    const Rgba8 slid = at(frame(), left, 45);
    EXPECT_GT(slid.b, slid.r) << slid;
}

TEST_F(SceneDrawingTest, TheSkyDomeShowsTheSkyMaterialAndTurnsWithItsRotation) {
    Camera& eye = camera(Color::black());
    eye.setClearFlags(CameraClearFlags::Skybox);
    auto sky = std::make_shared<Material>("Skybox/Procedural");
    sky->setColor("_SkyTint", Color{0.2f, 0.4f, 1.0f, 1});
    sky->setColor("_GroundColor", Color{0.5f, 0.3f, 0.1f, 1});
    host->service<RenderSettings>().setSkybox(sky);
    Texture picture = frame();
    // The camera looks level, so the top rows see above the horizon and the bottom rows below it.
    const Rgba8 up = at(picture, 80, screenHeight - 2), down = at(picture, 80, 1);
    EXPECT_GT(up.b, up.r) << "the sky above " << up;
    EXPECT_GT(down.r, down.b) << "the ground below " << down;

    // A panorama in four colours: turning the sky half way round shows the opposite one.
    auto panorama = std::make_shared<Texture>(4, 1);
    const Rgba8 quarters[4] = {red, green, blue, yellow};
    for (int i = 0; i < 4; ++i)
        panorama->setPixel(i, 0, quarters[i]);
    // Given a main texture, the same material shows the panorama in place of the two tints.
    sky->setMainTexture(panorama);
    sky->setFloat("_Rotation", 45);
    const Rgba8 before = at(frame(), 80, 45);
    // Each texel covers 90 degrees, so 180 degrees more is two texels on. Which quarter faces the
    // camera is left open; both readings must be one of the four colours, and they must differ.
    sky->setFloat("_Rotation", 225);
    const Rgba8 after = at(frame(), 80, 45);
    auto isOneOfThem = [&](Rgba8 c) {
        for (const Rgba8& q : quarters)
            if (near(c, q, 12)) return true;
        return false;
    };
    EXPECT_TRUE(isOneOfThem(before)) << before;
    EXPECT_TRUE(isOneOfThem(after)) << after;
    EXPECT_FALSE(near(before, after, 12)) << before << " " << after;
}

TEST_F(SceneDrawingTest, FogHidesWhatIsFarAway) {
    camera(Color::black());
    cube({-1, 0, 3}, Color::red());
    cube({1, 0, 60}, Color::red(), "Unlit/Color", 20);
    auto& settings = host->service<RenderSettings>();
    settings.setFog(true);
    settings.setFogMode(FogMode::Linear);
    // Linear fog runs from none at 5 m to full at 40 m. The small cube's front is at 2.5 m and
    // keeps its red; the big one's is at 60 - 10 = 50 m and turns white, a colour only the fog can
    // bring in.
    settings.setFogDistances(5, 40);
    settings.setFogColor(Color::white());
    const Texture picture = frame();
    EXPECT_TRUE(near(at(picture, 40, 45), red, 6)) << "near: clear " << at(picture, 40, 45);
    EXPECT_TRUE(near(at(picture, 90, 45), white, 6)) << "far: fog " << at(picture, 90, 45);
}

TEST_F(SceneDrawingTest, ATrailLeavesARibbonWhereItsObjectWent) {
    camera(Color::black());
    Object& missile = host->createObject("Missile");
    missile.addComponent<TrailRenderer>(
        TrailRendererDesc{.time = 5, .startWidth = 0.5f, .endWidth = 0.5f, .endColor = Color::white()});
    // One frame for each step of 0.5 m, from x = -3 to x = 3, lets the trail follow the path.
    // Column 60 looks at about x = -1.5, which the object left several frames ago, and it has no
    // mesh of its own, so brightness there is the ribbon.
    for (int i = 0; i <= 12; ++i) {
        missile.transform().setPosition({-3.0f + 0.5f * static_cast<float>(i), 0, 6});
        frame();
    }
    const Texture picture = frame();
    EXPECT_GT(brightness(at(picture, 60, 45)), 300) << "where it passed " << at(picture, 60, 45);
    EXPECT_LT(brightness(at(picture, 60, 80)), 10) << "above its path " << at(picture, 60, 80);
}

TEST_F(SceneDrawingTest, ASecondCameraDrawsIntoItsOwnSquare) {
    // Like the radar: a small square in the top-right corner, 40 x 40 pixels on this screen,
    // looking down at things only it shows.
    Camera& main = camera(Color::red());
    // Drops layer 8, the blip's layer, from the main view; the radar's mask is left as it is.
    main.setCullingMask(~(1u << 8));
    Camera& radar = camera(Color::green(), 1,
                           {1 - 40.0f / screenWidth, 1 - 40.0f / screenHeight, 40.0f / screenWidth, 40.0f / screenHeight});
    radar.setOrthographic(true);
    // The size is half the view's height: 20 m over 40 pixels, or 2 pixels a metre. The 4 m blip
    // covers 8 pixels around the square's middle, so 17 pixels off is bare green and 22 is past
    // the square's edge at 20.
    radar.setOrthographicSize(10);
    radar.transform().setPosition({0, 50, 0});
    radar.transform().setEulerAngles({90, 0, 0});
    Object& blip = cube({0, 0, 0}, Color::blue(), "Unlit/Color", 4);
    blip.setLayer(8);
    const Texture picture = frame();
    const int cx = screenWidth - 20, cy = screenHeight - 20;
    EXPECT_TRUE(near(at(picture, cx, cy), blue)) << "the blip in the square's middle " << at(picture, cx, cy);
    EXPECT_TRUE(near(at(picture, cx - 17, cy - 17), green)) << at(picture, cx - 17, cy - 17);
    EXPECT_TRUE(near(at(picture, cx - 22, cy), red)) << "just left of the square " << at(picture, cx - 22, cy);
    EXPECT_TRUE(near(at(picture, cx, cy - 22), red)) << "just below it " << at(picture, cx, cy - 22);
    EXPECT_TRUE(near(at(picture, 80, 45), red)) << "the main view does not show the blip";
}

} // namespace
