/*
 * Builds the radar's object tree and hands its parts to one `RadarSystem`: a second camera that
 * draws into the corner square, and a pixel-sized canvas laid over that same square. The frame,
 * icons and arrows are not loaded from anywhere; `drawn` paints them pixel by pixel from small
 * shape tests while the scene is built. `buildRadar` fills the system's fields as each part is
 * made, so what it returns already has its frame, compass, templates and pictures.
 */
#include "scenes/heli/RadarDisplay.h"

#include "engine/ui/CanvasGroup.h"

#include <cmath>
#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Canvas.h"
#include "game/combat/RadarSystem.h"
#include "scenes/common/SceneUi.h"
#include "scenes/common/ToyShapes.h"

namespace scenes {

namespace {

using engine::Object;
using engine::RectTransformDesc;
using Heliwing::Radar::RadarSystem;
using Heliwing::Radar::RadarTargetType;
namespace colours = toy::colours;

// The camera's rectangle, the canvas square and the compass letters are all derived from this one
// figure, so the picture and its overlay change size together.
constexpr float kSize = RadarSystem::kViewPixels;

// `inside` is asked about pixel centres in a square running from -0.5 to 0.5, so one shape test
// works at any size. With `size` 16, column 0 gives 0.5 / 16 - 0.5 = -0.469 and column 15 gives
// 0.469. Pixels that fail the test stay fully transparent.
engine::SpritePtr drawn(int size, const std::function<bool(float x, float y)>& inside, engine::Color colour) {
    auto texture = engine::TextureFactory::solid(size, size, {0, 0, 0, 0});
    const engine::Rgba8 ink = engine::TextureFactory::toRgba8(colour);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (inside((x + 0.5f) / static_cast<float>(size) - 0.5f,
                       (y + 0.5f) / static_cast<float>(size) - 0.5f))
                texture->setPixel(x, y, ink);
    return engine::Sprite::create(texture);
}

bool inDisc(float x, float y, float r) {
    return x * x + y * y <= r * r;
}
// An arrow pointing up (+y).
bool inArrow(float x, float y) {
    // The half width shrinks evenly towards the tip: 0.495 at the base (y = -0.45), 0.2475 at y =
    // 0 and nothing at y = 0.45.
    return y > -0.45f && std::fabs(x) < (0.45f - y) * 0.55f;
}

engine::SpritePtr frameSprite() {
    return drawn(128,
                 [](float x, float y) {
                     // Ink outside radius 0.47 masks the corners, which makes the square camera
                     // picture look round. The cross lines need their 0.004: at 128 pixels the two
                     // middle centres lie at -0.0039 and 0.0039, so each line is two pixels wide,
                     // and a slightly smaller limit would draw none.
                     return !inDisc(x, y, 0.47f) || (inDisc(x, y, 0.5f) && !inDisc(x, y, 0.485f)) ||
                            std::fabs(x) < 0.004f || std::fabs(y) < 0.004f;
                 },
                 {0.1f, 0.25f, 0.15f, 0.85f});
}

RectTransformDesc at(engine::Vec2 size, engine::Vec2 position) {
    return RectTransformDesc{.sizeDelta = size, .anchoredPosition = position};
}

// Under Root, which is scaled 2: an icon of 9 x 9 units shows as 18 pixels.
engine::Prefab pointTemplate() {
    return {"RadarPoint", [](Object& root) {
                // Layer 5 is the one the radar camera leaves out, so these icons never appear in
                // its own picture.
                root.setLayer(5);
                root.addComponent<engine::RectTransform>(at({9, 9}, {0, 0}));
                root.addComponent<engine::Image>(engine::ImageDesc{.raycastTarget = false});
            }};
}

// The arrow turns about its own pivot, the player's spot; its picture sits out at the edge.
engine::Prefab arrowTemplate() {
    return {"RadarArrow", [](Object& root) {
                root.setLayer(5);
                root.addComponent<engine::RectTransform>(at({1, 1}, {0, 0}));
                // Root's scale of 2 puts the tip's centre 80 pixels from the pivot and its outer
                // end at (40 + 5.5) x 2 = 91, just inside the frame's round opening of 0.47 x 200
                // = 94.
                Object& tip = ui::element(root, "Arrow", at({10, 11}, {0, 40}));
                tip.addComponent<engine::Image>(engine::ImageDesc{.raycastTarget = false});
            }};
}

} // namespace

RadarSystem& buildRadar(engine::Host& host, float radarDistance) {
    Object& radarRoot = host.createObject("Radar");

    Object& cameraObject = host.createObject("RadarCamera", &radarRoot.transform());
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.setDepth(5);
    camera.setClearFlags(engine::CameraClearFlags::SolidColor);
    camera.setBackgroundColor({0.55f, 0.75f, 0.6f, 1});
    camera.setFieldOfView(45);
    // A 45 degree view covers `radarDistance` to each side from about 2.41 times that distance
    // away, so a far plane at three times still leaves some depth beyond it.
    camera.setFarClipPlane(radarDistance * 3);
    // These are fractions of the screen: at 1280 x 720 they come to 0.156 of the width and 0.278
    // of the height, a square of 200 pixels.
    camera.setRect({0, 0, kSize / 1280.0f, kSize / 720.0f});
    // Everything but the UI layer.
    camera.setCullingMask(~(1u << 5));
    auto& radar = cameraObject.addComponent<RadarSystem>();
    radar.RadarDistance = radarDistance;

    Object& canvas = host.createObject("RadarCanvas", &radarRoot.transform());
    canvas.setLayer(5);
    // Constant pixel size keeps one canvas unit equal to one pixel; the square's size and the
    // placing of icons under Root both count on that.
    canvas.addComponent<engine::Canvas>(
        engine::CanvasDesc{.sortOrder = 12, .scaleMode = engine::CanvasScaleMode::ConstantPixelSize});
    canvas.addComponent<engine::RectTransform>(RectTransformDesc::stretched());
    // The gameplay screen's popups clear it (HudUnderPopups).
    canvas.addComponent<engine::CanvasGroup>();
    const RectTransformDesc corner{.anchorMin = {0, 0},
                                   .anchorMax = {0, 0},
                                   .pivot = {0.5f, 0.5f},
                                   .sizeDelta = {kSize, kSize},
                                   .anchoredPosition = {kSize / 2, kSize / 2}};
    Object& background = ui::element(canvas, "Backgroung", corner);
    radar.Backgroung = background.addComponent<engine::Image>(
        engine::ImageDesc{.sprite = frameSprite(), .raycastTarget = false});

    // The four letters are children of one object, so turning that object carries them all round
    // the centre together.
    Object& compass = ui::element(background, "Compass", at({kSize, kSize}, {0, 0}));
    ui::label(compass, "N", at({30, 24}, {0, kSize / 2 - 14}), "N", 20, colours::red);
    ui::label(compass, "S", at({30, 24}, {0, -kSize / 2 + 14}), "S", 18, colours::white);
    ui::label(compass, "E", at({30, 24}, {kSize / 2 - 14, 0}), "E", 18, colours::white);
    ui::label(compass, "W", at({30, 24}, {-kSize / 2 + 14, 0}), "W", 18, colours::white);
    radar.Compass = compass;

    Object& view = ui::element(background, "PlayerView", at({18, 18}, {0, 0}));
    view.addComponent<engine::Image>(
        engine::ImageDesc{.sprite = drawn(32, inArrow, colours::yellow), .raycastTarget = false});
    radar.PlayerView = view;

    // Root sits on the square's top-right corner at twice the scale: an icon placed at
    // ((s - w) / 2) under it then lands on the screen point s the radar camera sees.
    const RectTransformDesc topRight{.anchorMin = {1, 1},
                                     .anchorMax = {1, 1},
                                     .pivot = {0.5f, 0.5f},
                                     .sizeDelta = {1, 1},
                                     .anchoredPosition = {0, 0}};
    Object& root = ui::element(background, "Root", topRight);
    // Worked with w = 200: screen point 150 gives (150 - 200) / 2 = -25, which the scale turns
    // into 50 pixels back from the corner at 200, and so 150 again. Changing the scale means
    // changing that halving too.
    root.transform().setLocalScale({2, 2, 1});
    radar.Root = root;
    radar.EnemyPoint = pointTemplate();
    radar.EnemyTarget = arrowTemplate();

    const engine::SpritePtr arrow = drawn(32, inArrow, colours::red);
    const engine::SpritePtr rocketArrow = drawn(32, inArrow, colours::orange);
    // Each row holds a type, its icon and its edge arrow, in that order. The first three types
    // share one red arrow sprite; only `RocketTurrel` has the orange one.
    radar.RadarTypeInfo = {
        {RadarTargetType::Simple,
         drawn(
             16, [](float x, float y) { return inDisc(x, y, 0.45f); }, colours::red),
         arrow},
        {RadarTargetType::Building,
         drawn(
             16, [](float x, float y) { return std::fabs(x) < 0.4f && std::fabs(y) < 0.4f; }, colours::grey),
         arrow},
        {RadarTargetType::Turrel,
         drawn(
             16, [](float x, float y) { return y < 0.4f && std::fabs(x) < (0.4f - y) * 0.6f; }, colours::red),
         arrow},
        {RadarTargetType::RocketTurrel,
         drawn(
             16, [](float x, float y) { return inDisc(x, y, 0.45f) && !inDisc(x, y, 0.2f); },
             colours::orange),
         rocketArrow},
    };

    return radar;
}

} // namespace scenes
