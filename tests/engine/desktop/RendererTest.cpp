// The desktop renderer drawing into an off-screen window, read back pixel by pixel: cameras in
// depth order, the UI over them, sprite textures the right way up and re-uploaded when changed,
// meshes facing the camera and lit, particles, and the GUI pass over everything.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureFactory.h"
#include "tests/engine/desktop/RendererFixture.h"
#include "tests/engine/ui/UiBuilder.h"
#include "tests/support/TempDirectory.h"

#include <fstream>
#include <iterator>

using namespace engine;
using desktoptest::near;
using desktoptest::RendererTest;
using desktoptest::groundPlane;
using desktoptest::screenHeight;
using desktoptest::screenWidth;

namespace {

using namespace desktoptest::colors;

// The cameras are added out of depth order, so a right picture proves they are sorted. Each clears
// its viewport to its own colour and the last one drawn wins: red over green across the window,
// then blue over red from column 0.5 * 160 = 80.
TEST_F(RendererTest, CamerasClearTheirViewportsInDepthOrder) {
    camera(Color::blue(), 1, {0.5f, 0, 0.5f, 1});
    camera(Color::red(), 0);
    camera(Color::green(), -1); // drawn first, then covered
    Texture picture = frame();
    EXPECT_EQ(renderer->stats().cameras, 3);
    EXPECT_TRUE(near(at(picture, 10, 45), red)) << at(picture, 10, 45);
    EXPECT_TRUE(near(at(picture, 79, 45), red));
    EXPECT_TRUE(near(at(picture, 80, 45), blue)) << at(picture, 80, 45);
    EXPECT_TRUE(near(at(picture, 159, 0), blue));
    EXPECT_EQ(Camera::current(*host), nullptr) << "no camera is current outside drawing";

    for (Camera* c : host->findObjectsOfType<Camera>())
        c->setEnabled(false);
    picture = frame();
    EXPECT_TRUE(near(at(picture, 10, 45), black)) << "nothing left to draw leaves black";
}

// Neither upper camera may paint its background. Their green and blue would show up only if a
// clear flag were ignored, so the point inside the third camera's left half and the one outside it
// both stay red.
TEST_F(RendererTest, ACameraThatOnlyClearsDepthKeepsWhatIsBelowIt) {
    camera(Color::red(), 0);
    camera(Color::green(), 1).setClearFlags(CameraClearFlags::Depth);
    camera(Color::blue(), 2, {0, 0, 0.5f, 1}).setClearFlags(CameraClearFlags::Nothing);
    const Texture picture = frame();
    EXPECT_TRUE(near(at(picture, 20, 20), red)) << at(picture, 20, 20);
    EXPECT_TRUE(near(at(picture, 140, 20), red));
}

TEST_F(RendererTest, TheUiDrawsOverTheSceneWithFillsAndTexts) {
    camera(Color::blue());
    Object& c = canvas();
    ui().panel("Paper", c, uitest::at({0, 0}, {80, 90}), Color::white());
    // The gauge lies exactly on the paper and is added after it, so the white paper shows wherever
    // the fill stops.
    Object& gauge = ui().panel("Gauge", c, uitest::at({0, 0}, {80, 90}), Color::red());
    auto& image = *gauge.getComponent<Image>();
    image.setType(ImageType::Filled);
    image.setFillMethod(FillMethod::Horizontal);
    // Half of 80 columns is 40: columns 0 to 39 are red, and from 40 to 79 the paper is seen.
    image.setFillAmount(0.5f);
    Object& caption = ui().element("Caption", c, uitest::at({90, 20}, {60, 50}));
    caption.addComponent<Text>(TextDesc{
        .text = "I", .color = Color::black(), .fontSize = 50, .alignment = TextAnchor::MiddleCenter});
    Texture picture = frame();
    EXPECT_TRUE(near(at(picture, 20, 45), red)) << at(picture, 20, 45);
    EXPECT_TRUE(near(at(picture, 39, 45), red));
    EXPECT_TRUE(near(at(picture, 40, 45), white)) << at(picture, 40, 45);
    EXPECT_TRUE(near(at(picture, 79, 45), white));
    EXPECT_TRUE(near(at(picture, 80, 45), blue));
    // A capital I, 35 pixels high, down the middle of its rect.
    EXPECT_TRUE(near(at(picture, 120, 45), black)) << at(picture, 120, 45);
    // The rect spans rows 20 to 69 around 45, so a glyph 35 high reaches from about row 27 to row
    // 62. Row 25 is inside the rect yet below the stroke.
    EXPECT_TRUE(near(at(picture, 120, 25), blue)) << "below the glyph " << at(picture, 120, 25);
    EXPECT_TRUE(near(at(picture, 100, 45), blue)) << "beside the glyph";
    // Two plain rectangles take 4 triangles, so a larger count means the glyph added its own.
    EXPECT_GT(renderer->stats().uiTriangles, 4u);

    // Half see-through over the blue background.
    image.setColor(Color::red().withAlpha(0.5f));
    // The full fill now covers column 60, where the white paper lies beneath it. Red stays 255,
    // while green and blue come to 0.5 * 0 + 0.5 * 255 = 128; the tolerance of 4 takes up rounding
    // in the blend.
    image.setFillAmount(1);
    host->service<UiService>().markDirty();
    picture = frame();
    EXPECT_TRUE(near(at(picture, 60, 45), Rgba8{255, 128, 128, 255}, 4)) << at(picture, 60, 45);
}

// An idle menu keeps its picture: the same UI over the same clears is not drawn again, and each
// kind of change (the UI, a camera, a mesh, a request) brings a fresh picture.
TEST_F(RendererTest, AStillUiFrameKeepsItsPictureUntilSomethingChanges) {
    // The stats describe the latest frame alone, so each check has to follow directly on the frame
    // it asks about. Each change below comes after at least one frame of the state before it,
    // which leaves that change as the one cause of a fresh picture.
    Camera& cam = camera(Color::blue());
    Object& c = canvas();
    Image& paper = *ui().panel("Paper", c, uitest::at({0, 0}, {80, 90}), Color::white()).getComponent<Image>();
    frame();
    EXPECT_FALSE(renderer->stats().reused) << "the first frame draws";
    Texture picture = frame();
    EXPECT_TRUE(renderer->stats().reused) << "nothing changed";
    EXPECT_TRUE(near(at(picture, 40, 45), white)) << "the kept picture is still there";

    paper.setColor(Color::red());
    picture = frame();
    EXPECT_FALSE(renderer->stats().reused) << "a new colour";
    EXPECT_TRUE(near(at(picture, 40, 45), red));
    // This frame is drawn inside the check, and the flag read next belongs to it: a changed
    // picture is drawn once, then kept again.
    EXPECT_TRUE(near(at(frame(), 40, 45), red));
    EXPECT_TRUE(renderer->stats().reused);

    cam.setBackgroundColor(Color::green());
    picture = frame();
    EXPECT_FALSE(renderer->stats().reused) << "a camera's clear colour";
    EXPECT_TRUE(near(at(picture, 120, 45), green));

    // Lets the green picture settle, so the redraw that follows can come only from the request.
    frame();
    renderer->requestRedraw();
    frame();
    EXPECT_FALSE(renderer->stats().reused) << "asked for";

    desktoptest::MeshScene ground = desktoptest::groundPlane(*host, "Standard", Color::yellow());
    frame();
    EXPECT_FALSE(renderer->stats().reused) << "a mesh came";
    frame();
    EXPECT_TRUE(renderer->stats().reused) << "meshes that stay where they are keep the picture too";
    // The renderer and its material are untouched, so a new position alone has to be noticed.
    ground.plane->transform().setPosition({0, -0.5f, 0});
    frame();
    EXPECT_FALSE(renderer->stats().reused) << "a mesh moved";
}

// Two degrees of reuse are told apart: reused means the whole picture was kept, keptScene means
// the 3D part was kept while the UI was drawn afresh over it. With time frozen the test changes
// the popup, then the material, then the camera; at the end time runs again and the ground moves.
TEST_F(RendererTest, WhileTimeStandsStillTheSceneIsKeptAndOnlyTheUiIsDrawnOverIt) {
    Camera& eye = camera(Color::black());
    eye.transform().setPosition({0, 5, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    desktoptest::MeshScene ground = groundPlane(*host, "Unlit/Color", Color::blue());
    Object& c = canvas();
    Image& popup = *ui().panel("Popup", c, uitest::at({0, 0}, {40, 40}), Color::white()).getComponent<Image>();
    frame();
    host->time().setTimeScale(0);
    // The first frame after the time scale changes is not checked; the one after it has to be a
    // pure repeat.
    frame();
    Texture picture = frame();
    EXPECT_TRUE(renderer->stats().reused) << "nothing changed while time stands still";
    EXPECT_TRUE(near(at(picture, 120, 70), blue)) << at(picture, 120, 70);

    popup.setColor(Color::red());
    picture = frame();
    EXPECT_FALSE(renderer->stats().reused);
    EXPECT_TRUE(renderer->stats().keptScene) << "the popup changed, the scene did not";
    // With no mesh drawn, the blue ground can only come from the kept scene. Column 120, row 70
    // lies outside the 40 by 40 popup, so it shows that scene alone.
    EXPECT_EQ(renderer->stats().meshDraws, 0);
    EXPECT_TRUE(near(at(picture, 20, 20), red)) << at(picture, 20, 20);
    EXPECT_TRUE(near(at(picture, 120, 70), blue)) << "the kept scene is under it " << at(picture, 120, 70);

    ground.material->setColor(Color::green());
    picture = frame();
    EXPECT_FALSE(renderer->stats().keptScene) << "a renderer's paint changed: the scene is drawn";
    EXPECT_TRUE(near(at(picture, 120, 70), green)) << at(picture, 120, 70);
    // The plain ground still fills the view after this half metre, so the picture looks the same;
    // the camera's place has to decide, not the pixels.
    eye.transform().setPosition({0.5f, 5, 0});
    frame();
    EXPECT_FALSE(renderer->stats().keptScene) << "the camera moved";
    EXPECT_EQ(renderer->stats().meshDraws, 1);

    host->time().setTimeScale(1);
    frame();
    ground.plane->transform().setPosition({0, -0.5f, 0});
    frame();
    EXPECT_FALSE(renderer->stats().reused) << "time runs and the ground moved";
    EXPECT_FALSE(renderer->stats().keptScene);
    EXPECT_EQ(renderer->stats().meshDraws, 1);
}

TEST_F(RendererTest, BothQualitiesShowTheSameFlatColoursAndLitSurfaces) {
    Camera& eye = camera(Color::black());
    eye.transform().setPosition({0, 5, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    groundPlane(*host, "Standard", Color{0.5f, 0.5f, 0.5f, 1});
    host->service<RenderSettings>().setAmbientLight({0.2f, 0.2f, 0.2f, 1});
    Object& sun = host->createObject("Sun");
    sun.addComponent<Light>(LightDesc{.type = LightType::Directional});
    sun.transform().setEulerAngles({90, 0, 0});
    // One renderer goes through both levels, so a change of quality has to take effect on a
    // renderer already in use. Both must reach the same grey: 0.5 * (0.2 + 1.0) = 0.6, and 0.6 *
    // 255 = 153.
    for (QualityLevel level : {QualityLevel::Smooth, QualityLevel::Fast}) {
        renderer->setQuality(RenderQuality::of(level));
        const Texture picture = frame();
        EXPECT_TRUE(near(at(picture, 80, 45), Rgba8{153, 153, 153, 255})) << qualityName(level) << at(picture, 80, 45);
    }
}

// The left tile's middle is 1 m from the lamp, inside its reach; the right one's is sqrt(4 * 4 + 1
// * 1) = 4.1 m away, beyond the 2 m. Both tiles are white under the same ambient light, so only
// the lamp can make them differ.
TEST_F(RendererTest, APointLightLightsWhatItReachesAndNothingElse) {
    Camera& eye = camera(Color::black());
    eye.transform().setPosition({0, 12, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    host->service<RenderSettings>().setAmbientLight({0.2f, 0.2f, 0.2f, 1});
    // Two tiles side by side, a light 1 m over the middle of the left one with 2 m of reach.
    auto tile = [this](float x) {
        Object& o = host->createObject("Tile");
        o.addComponent<MeshFilter>(MeshFactory::plane(3, 1));
        auto paint = std::make_shared<Material>("Standard");
        paint->setColor(Color::white());
        o.addComponent<MeshRenderer>(paint);
        o.transform().setPosition({x, 0, 0});
    };
    tile(-2);
    tile(2);
    Object& lamp = host->createObject("Lamp");
    lamp.addComponent<Light>(LightDesc{.type = LightType::Point, .range = 2.0f});
    lamp.transform().setPosition({-2, 1, 0});
    const Texture picture = frame();
    // The camera itself says which pixels show the tiles' middles, so the checks follow its height
    // and angle of view.
    const Vec3 left = eye.worldToScreenPoint({-2, 0, 0}), right = eye.worldToScreenPoint({2, 0, 0});
    const Rgba8 lit = at(picture, static_cast<int>(left.x), static_cast<int>(left.y));
    const Rgba8 unlit = at(picture, static_cast<int>(right.x), static_cast<int>(right.y));
    // Ambient light alone gives 0.2 * 255 = 51, so a value above 120 has to come mostly from the
    // lamp.
    EXPECT_GT(lit.r, 120) << lit;
    EXPECT_TRUE(near(unlit, Rgba8{51, 51, 51, 255})) << "ambient alone " << unlit;
}

TEST_F(RendererTest, TextIsDrawnInsideItsRectInItsColourWithAShadowBelow) {
    camera(Color::blue());
    Object& c = canvas();
    Object& caption = ui().element("Caption", c, uitest::at({20, 20}, {120, 50}));
    caption.addComponent<Text>(
        TextDesc{.text = "Hello", .color = Color::white(), .fontSize = 30, .alignment = TextAnchor::MiddleCenter});
    const Texture picture = frame();
    int inside = 0, outside = 0, shade = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            const Rgba8 p = at(picture, x, y);
            // The same bounds as the caption's rect: 20 + 120 = 140 and 20 + 50 = 70, with the
            // upper ends left out.
            const bool inRect = x >= 20 && x < 140 && y >= 20 && y < 70;
            if (near(p, white, 8)) (inRect ? inside : outside)++;
            // The blue background and the white text both have a full blue channel, and so does a
            // smoothed edge between them. Only something darker, the shadow, can bring it below
            // 200.
            if (p.b < 200) ++shade;
        }
    EXPECT_GT(inside, 80) << "the glyphs' strokes in white";
    EXPECT_EQ(outside, 0);
    EXPECT_GT(shade, 20) << "a darker shadow under the white text";
}

TEST_F(RendererTest, SpriteTexturesShowTheirTopRowAtTheTopAndUploadAgainWhenChanged) {
    camera(Color::black());
    // One texel across and two down is the least that reveals an upside-down upload. Texture rows
    // count from the top and screen rows from the bottom, so screen row 80 has to show texel row
    // 0.
    auto texture = std::make_shared<Texture>(1, 2);
    texture->setPixel(0, 0, {0, 255, 0, 255});   // top row
    texture->setPixel(0, 1, {255, 255, 0, 255}); // bottom row
    Object& c = canvas();
    ui().element("Picture", c, engine::RectTransformDesc::stretched())
        .addComponent<Image>(ImageDesc{.sprite = Sprite::create(texture)});
    Texture picture = frame();
    EXPECT_TRUE(near(at(picture, 80, 80), green, 8)) << at(picture, 80, 80);
    EXPECT_TRUE(near(at(picture, 80, 10), yellow, 8)) << at(picture, 80, 10);
    // Only the change in this count matters: none for a still texture, exactly one more after
    // setPixel.
    const auto uploads = renderer->textures().uploads();

    frame();
    EXPECT_EQ(renderer->textures().uploads(), uploads) << "an unchanged texture stays uploaded";
    texture->setPixel(0, 0, {0, 0, 255, 255});
    picture = frame();
    EXPECT_EQ(renderer->textures().uploads(), uploads + 1);
    EXPECT_TRUE(near(at(picture, 80, 80), blue, 8)) << at(picture, 80, 80);

    // Once nothing holds the texture, its GL copy goes too.
    c.transform().find("Picture")->object().getComponent<Image>()->setSprite(nullptr);
    // Both holders have to let go, the image through its sprite and this local pointer, before the
    // next frame can drop the copy.
    texture.reset();
    frame();
    EXPECT_EQ(renderer->textures().size(), 0u);
}

// The same spot in the window's centre is read from both sides of the plane, so red from above and
// black from below come from its facing alone. The black is the camera's background.
TEST_F(RendererTest, MeshesShowTheirFrontToTheCameraAndHideTheirBack) {
    Camera& eye = camera(Color::black());
    groundPlane(*host, "Unlit/Color", Color::red());
    eye.transform().setPosition({0, 5, 0});
    eye.transform().setEulerAngles({90, 0, 0}); // looking straight down at the plane's face
    Texture picture = frame();
    EXPECT_EQ(renderer->stats().meshDraws, 1);
    EXPECT_TRUE(near(at(picture, 80, 45), red)) << at(picture, 80, 45);

    eye.transform().setPosition({0, -5, 0});
    eye.transform().setEulerAngles({-90, 0, 0}); // from below: the back, culled
    picture = frame();
    EXPECT_TRUE(near(at(picture, 80, 45), black)) << at(picture, 80, 45);
}

// The expected grey is the surface's colour times the sum of the ambient light and the sun, the
// sun scaled by the cosine of its angle to the normal. The sun's angle and its switch change one
// after the other in the same scene, which checks the two terms apart.
TEST_F(RendererTest, SurfacesAreLitByTheSunAndTheAmbientLight) {
    Camera& eye = camera(Color::black());
    eye.transform().setPosition({0, 5, 0});
    eye.transform().setEulerAngles({90, 0, 0});
    groundPlane(*host, "Standard", Color{0.5f, 0.5f, 0.5f, 1});
    host->service<RenderSettings>().setAmbientLight({0.2f, 0.2f, 0.2f, 1});
    Object& sun = host->createObject("Sun");
    sun.addComponent<Light>(LightDesc{.type = LightType::Directional});
    sun.transform().setEulerAngles({90, 0, 0}); // shining straight down
    Texture picture = frame();
    // 0.5 * (0.2 + 1.0)
    EXPECT_TRUE(near(at(picture, 80, 45), Rgba8{153, 153, 153, 255})) << at(picture, 80, 45);

    // The cosine of 60 degrees is 0.5, so 0.5 * (0.2 + 0.5) = 0.35, and 0.35 * 255 is about 89.
    sun.transform().setEulerAngles({30, 0, 0}); // 60 degrees off the normal: half the light
    picture = frame();
    EXPECT_TRUE(near(at(picture, 80, 45), Rgba8{89, 89, 89, 255})) << at(picture, 80, 45);

    // What remains is 0.5 * 0.2 * 255 = 25.5, expected as 26.
    sun.getComponent<Light>()->setEnabled(false);
    picture = frame();
    EXPECT_TRUE(near(at(picture, 80, 45), Rgba8{26, 26, 26, 255})) << "ambient alone " << at(picture, 80, 45);
}

TEST_F(RendererTest, ParticlesShowAsSoftDotsWhereTheyAre) {
    camera(Color::black());
    Object& smoke = host->createObject("Smoke");
    smoke.transform().setPosition({0, 0, 5});
    // With no emission and no start on awake, emit(1) is the only source; with no speed the
    // particle stays 5 m in front of the camera, at the window's centre.
    auto& system = smoke.addComponent<ParticleSystem>(ParticleSystemDesc{.startColor = Color::green(),
                                                                         .startSize = 2,
                                                                         .startSpeed = 0,
                                                                         .emissionRate = 0,
                                                                         .playOnAwake = false});
    system.emit(1);
    const Texture picture = frame();
    EXPECT_EQ(renderer->stats().particles, 1);
    // The dot is soft, so its centre is read, and with a wider tolerance than a flat fill gets.
    EXPECT_TRUE(near(at(picture, 80, 45), green, 10)) << at(picture, 80, 45);
    EXPECT_TRUE(near(at(picture, 5, 5), black)) << "far from the dot";
}

// Draws a red rectangle 20 wide and 10 high whenever onGUI is called. The texture is a member, so
// the same one serves each call for as long as the component lives.
class GuiCorner : public Behaviour {
public:
    TexturePtr texture = TextureFactory::solid(2, 2, Color::red());

protected:
    void onGUI() override { Gui::drawTexture(Rect{0, 0, 20, 10}, texture); }
};

TEST_F(RendererTest, TheGuiPassDrawsOverTheUiFromTheTopLeftCorner) {
    camera(Color::black());
    // The cover fills the whole window, so red can be seen only if it is drawn after the UI.
    ui().panel("Cover", canvas(), engine::RectTransformDesc::stretched(), Color::white());
    host->createObject("Gui").addComponent<GuiCorner>();
    const Texture picture = frame();
    EXPECT_GT(renderer->stats().guiTriangles, 0u);
    // GUI rows count down from the top and screen rows up from the bottom, so the rectangle takes
    // the window's top 10 rows, and screenHeight - 5 is among them. White at the bottom left rules
    // out a flipped rectangle; column 25 is past its width of 20.
    EXPECT_TRUE(near(at(picture, 5, screenHeight - 5), red)) << at(picture, 5, screenHeight - 5);
    EXPECT_TRUE(near(at(picture, 5, 5), white)) << "the bottom-left corner " << at(picture, 5, 5);
    EXPECT_TRUE(near(at(picture, 25, screenHeight - 5), white));
}

TEST_F(RendererTest, AScreenshotFileHoldsWhatWasDrawn) {
    // The camera covers the left half alone, so the file must hold yellow at column 10 and black
    // at column 150, past the edge at 80.
    camera(Color::black(), 0, {0, 0, 0.5f, 1}).setBackgroundColor(Color::yellow());
    frame();
    platformtest::TempDirectory dir;
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(Screenshot::savePng(window()->gl(), screenWidth, screenHeight, path));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const TexturePtr decoded = ImageDecoder().decode(bytes, &error);
    // Stops the test on a failed decode, since the checks after it read through the pointer.
    ASSERT_NE(decoded, nullptr) << error;
    ASSERT_EQ(decoded->width(), screenWidth);
    EXPECT_TRUE(near(at(*decoded, 10, 10), Rgba8{255, 235, 4, 255})) << at(*decoded, 10, 10);
    EXPECT_TRUE(near(at(*decoded, 150, 10), black));

    // The folder does not exist, and the save has to report that by returning false.
    EXPECT_FALSE(
        Screenshot::savePng(window()->gl(), screenWidth, screenHeight, (dir / "no/such/dir.png").string()));
}

} // namespace
