/*
 * Lays out the helicopter's touch controls under one group: a stick, a lift slider and hold
 * buttons. The slider and buttons are tied to the game's input by axis or button name alone, so
 * these names must match the ones the input code reads. The stick is given no names here and runs
 * on its descriptor's defaults.
 */
#include "scenes/heli/HelicopterTouchControls.h"

#include "engine/controls/HoldButton.h"
#include "engine/controls/OnScreenJoystick.h"
#include "engine/controls/OnScreenSlider.h"
#include "scenes/common/SceneUi.h"

namespace scenes {
namespace {

using engine::Vec2;

constexpr engine::Color stickColor{0.2f, 0.55f, 1, 0.6f};
constexpr engine::Color turnColor{0.3f, 0.8f, 0.3f, 0.7f};
constexpr engine::Color engineColor{1, 0.8f, 0.2f, 0.7f};
constexpr engine::Color fireColor{0.95f, 0.2f, 0.15f, 0.8f};

void holdButton(engine::Object& parent, const char* name, Vec2 size, Vec2 at, engine::Color color,
                const engine::HoldButtonDesc& desc) {
    ui::panel(parent, name, ui::centred(size, at), color).addComponent<engine::HoldButton>(desc);
}

} // namespace

engine::Object& BuildHelicopterTouchControls(engine::Object& parent) {
    engine::Object& group = ui::element(parent, "HelicopterControls", engine::RectTransformDesc::stretched());

    engine::Object& stickBase = ui::panel(group, "MoveStick", ui::centred({240, 240}, {-480, -200}), stickColor);
    // The range is half the base's 240 width, so the knob's centre can travel as far as the edge.
    auto& stick = stickBase.addComponent<engine::OnScreenJoystick>(engine::OnScreenJoystickDesc{.movementRange = 120});
    engine::Object& knob = ui::panel(stickBase, "Knob", ui::centred({90, 90}), engine::Color{1, 1, 1, 0.8f});
    // The knob is a child of the base, so it must exist before the stick can take it as its
    // handle.
    stick.setHandle(knob.getComponent<engine::RectTransform>());

    engine::Object& liftBase = ui::panel(group, "LiftSlider", ui::centred({90, 280}, {560, -160}), stickColor);
    auto& lift = liftBase.addComponent<engine::OnScreenSlider>(engine::OnScreenSliderDesc{.axisName = "Shift"});
    engine::Object& liftKnob = ui::panel(liftBase, "Knob", ui::centred({80, 40}), engine::Color{1, 1, 1, 0.8f});
    lift.setHandle(liftKnob.getComponent<engine::RectTransform>());

    // Left is the positive side of this axis; swapping the signs would reverse the turn buttons.
    holdButton(group, "TurnLeft", {110, 110}, {260, -270}, turnColor, {.axisName = "TurnForce", .axisValue = 1});
    holdButton(group, "TurnRight", {110, 110}, {400, -270}, turnColor, {.axisName = "TurnForce", .axisValue = -1});
    holdButton(group, "EngineUp", {90, 90}, {-560, 140}, engineColor, {.axisName = "Energy", .axisValue = 1});
    holdButton(group, "EngineDown", {90, 90}, {-560, 30}, engineColor, {.axisName = "Energy", .axisValue = -1});
    // Fire spans x 325 to 475 and the slider starts at 515, which leaves a gap of 40 between them;
    // keep one when moving either.
    holdButton(group, "Fire", {150, 150}, {400, -90}, fireColor, {.buttonName = "Fire2"});
    return group;
}

} // namespace scenes
