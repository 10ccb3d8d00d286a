/*
 * Builds the helicopter interface as a tree of UI objects and stores references to the changing
 * parts in UIGameController. The small helpers each make one kind of widget, and buildCombatHud
 * puts them together in three groups: the HUD panels, the on-screen controls and the help overlay.
 * The sticks and hold buttons know nothing of the helicopter; they just carry the names of input
 * axes and buttons. Those names must therefore match the ones the flight input reads.
 */
#include "scenes/CombatHud.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/controls/HoldButton.h"
#include "engine/controls/OnScreenJoystick.h"
#include "game/combat/InputController.h"
#include "game/combat/UIGameController.h"
#include "scenes/HelicopterTemplate.h"
#include "scenes/SceneUi.h"

namespace scenes {

namespace {

using engine::Object;
using engine::RectTransformDesc;
using Heliwing::Controllers::UIGameController;
namespace palette = ui::palette;
using ui::centred;

// A gauge: a dark track with a bar filled from the left.
engine::Image& gauge(Object& parent, const std::string& name, engine::Vec2 size, engine::Vec2 at, engine::Color colour) {
    Object& track = ui::panel(parent, name + "Track", centred(size, at), {0.1f, 0.1f, 0.15f, 0.7f});
    // The bar is stretched over the whole track, so a full fill covers it exactly. The bar's image
    // is returned rather than the track, because that is the part whose fill changes.
    Object& bar = ui::element(track, name, RectTransformDesc::stretched());
    return bar.addComponent<engine::Image>(engine::ImageDesc{.color = colour,
                                                             .type = engine::ImageType::Filled,
                                                             .fill = {.method = engine::FillMethod::Horizontal},
                                                             .raycastTarget = false});
}

// Built hidden and returned, so that the controller can show it when the warning applies.
Object& alarm(Object& parent, const char* name, const char* caption, engine::Vec2 at, engine::Color colour) {
    Object& a = ui::panel(parent, name, centred({260, 60}, at), colour);
    ui::label(a, "Caption", RectTransformDesc::stretched(), caption, 30, palette::paper);
    a.setActive(false);
    return a;
}

// Each widget that changes during play is stored in a field of hud as it is made. A widget added
// here without such a field would stay as it was built.
void hudPanels(Object& playerUi, UIGameController& hud) {
    Object& hp = ui::panel(playerUi, "HitPoints", centred({300, 70}, {-480, 200}), {1, 1, 1, 0.8f});
    ui::label(hp, "Heart", centred({50, 50}, {-120, 0}), "+", 44, palette::berry);
    hud.HpIcon = gauge(hp, "HpIcon", {170, 26}, {0, 0}, palette::grass);
    hud.HpValueText = ui::label(hp, "HpValue", centred({70, 50}, {115, 0}), "100", 32);

    Object& weapon = ui::panel(playerUi, "Weapon", centred({300, 110}, {480, 180}), {1, 1, 1, 0.8f});
    Object& icon = ui::element(weapon, "WeaponIcon", centred({80, 80}, {-95, 5}));
    hud.WeaponIcon = icon.addComponent<engine::Image>(engine::ImageDesc{.preserveAspect = true, .raycastTarget = false});
    hud.BulletCount = ui::label(weapon, "BulletCount", centred({120, 50}, {20, 18}), "0/0", 34);
    hud.ReloadProcess = gauge(weapon, "Reload", {130, 14}, {20, -25}, palette::sun);
    // The click handler keeps a Ref instead of a plain reference, so a click after the HUD is gone
    // finds null and does nothing.
    engine::Ref<UIGameController> h(hud);
    ui::button(weapon, "BtnWeapon", centred({70, 90}, {110, 0}), ">", palette::sun,
               [h] {
                   if (UIGameController* c = h.get()) c->SwitchUpWeapon();
               },
               40);
    hud.WeaponIcons = weaponIcons();

    // The two alarms have their own places, y from 160 to 220 and from 90 to 150, so both can show
    // at once without overlapping.
    hud.EnemyRadarAlarm = alarm(playerUi, "EnemyRadarAlarm", "Radar lock!", {0, 190}, palette::sun);
    hud.RocketAlarm = alarm(playerUi, "RocketAlarm", "Missile!", {0, 120}, palette::berry);

    Object& readouts = ui::panel(playerUi, "Readouts", centred({300, 150}, {480, 40}), {0.1f, 0.1f, 0.2f, 0.45f});
    // Makes one row of text and returns its address for the controller's field. Rows are 34 high
    // and the four centres lie 34 to 36 apart, so they fit the 150 high panel without overlapping.
    auto line = [&](const char* name, float y) {
        return &ui::label(readouts, name, centred({280, 34}, {0, y}), "", 24, palette::paper,
                          engine::TextAnchor::MiddleLeft);
    };
    // The field and object names do not match word for word: "ToGround" goes to HeigthUpView and
    // "Height" to HeigthView, which are easy to swap by mistake.
    hud.UpDragView = line("UpForce", 52);
    hud.HeigthUpView = line("ToGround", 18);
    hud.HeigthView = line("Height", -18);
    hud.EngineForceView = line("Engine", -52);
}

// The description decides what holding does: the turn and engine buttons give an axis name with a
// value, while Fire gives a button name.
Object& holdButton(Object& parent, const char* name, const char* caption, engine::Vec2 at, engine::Color colour,
                   engine::HoldButtonDesc desc) {
    Object& b = ui::panel(parent, name, centred({110, 110}, at), colour);
    ui::label(b, "Caption", RectTransformDesc::stretched(), caption, 30, palette::ink);
    b.addComponent<engine::HoldButton>(std::move(desc));
    return b;
}

// The joystick sits on the base, and the knob is its child, so the knob moves with the base. The
// knob has to be passed to setHandle, as the joystick is not told of it in any other way.
Object& stick(Object& parent, const char* name, engine::Vec2 at, engine::OnScreenJoystickDesc desc) {
    Object& base = ui::panel(parent, name, centred({220, 220}, at), {1, 1, 1, 0.35f});
    Object& knob = ui::panel(base, "Knob", centred({90, 90}), {1, 1, 1, 0.85f});
    auto& joystick = base.addComponent<engine::OnScreenJoystick>(std::move(desc));
    joystick.setHandle(knob.getComponent<engine::RectTransform>());
    return base;
}

void heliControls(Object& controls) {
    Object& root = ui::element(controls, "HeliControls", RectTransformDesc::stretched());
    // The empty description keeps the joystick's default axes.
    stick(root, "MoveStick", {-470, -200}, {});
    stick(root, "LiftStick", {470, -200},
          {.horizontalAxis = "", .verticalAxis = "Shift", .axes = engine::JoystickAxes::OnlyVertical});
    // The turn axis turns left when positive.
    holdButton(root, "TurnLeft", "<<", {-250, -270}, palette::paper, {.axisName = "TurnForce", .axisValue = 1});
    // Opposite buttons share one axis and differ in sign, here and in the engine pair below.
    holdButton(root, "TurnRight", ">>", {-130, -270}, palette::paper, {.axisName = "TurnForce", .axisValue = -1});
    holdButton(root, "EngineUp", "E+", {250, -150}, palette::cloud, {.axisName = "Energy", .axisValue = 1});
    holdButton(root, "EngineDown", "E-", {250, -270}, palette::cloud, {.axisName = "Energy", .axisValue = -1});
    holdButton(root, "Fire", "Fire", {300, -30}, palette::berry, {.buttonName = "Fire2"});
    // The input controller is looked up at the moment of the click, so it need not exist yet when
    // the HUD is built. With no controller running, the click does nothing.
    ui::button(root, "BtnInput", centred({170, 70}, {-250, 295}), "Keys/Touch", palette::paper,
               [] {
                   if (auto* input = Heliwing::InputModel::InputController::runtime.get()) input->ChangeCotroller();
               },
               24);
}

// Lines start at y = 120 and go down 44 at a time with no check against the panel. Six lines end
// at -100; an eighth at -188 would still fit the 460 high panel, but a ninth at -232 would fall
// off its lower edge.
void helpPanel(Object& overlay, const char* name, const char* title, const std::vector<const char*>& lines) {
    Object& p = ui::panel(overlay, name, centred({760, 460}), palette::paper);
    ui::label(p, "Title", centred({700, 60}, {0, 190}), title, 40, palette::berry);
    float y = 120;
    for (const char* text : lines) {
        ui::label(p, "Line", centred({700, 40}, {0, y}), text, 26);
        y -= 44;
    }
    p.setActive(false);
}

void helpOverlay(Object& canvas) {
    Object& overlay = ui::panel(canvas, "HelpOverlay", RectTransformDesc::stretched(), palette::shade);
    helpPanel(overlay, "HelpKeyboard", "Flying with the keys",
              {"Arrows or W A S D: fly forward, back and sideways", "Space: climb     C: go down",
               "Q / E: turn left / right", "+ / -: more or less engine", "Left Shift: fly slowly and carefully",
               "Ctrl or left mouse button: fire     Mouse wheel: change weapon"});
    helpPanel(overlay, "HelpTouch", "Flying with your fingers",
              {"Left stick: fly forward, back and sideways", "Right stick: climb and go down",
               "<< >>: turn", "E+ E-: more or less engine", "Fire: shoot     >: change weapon",
               "Fly through the rings to the goal. Don't touch the ground!"});
    // The panels are hidden on their own as well, so showing help takes two steps: activate the
    // overlay and then one panel. The overlay alone would show just the shade.
    overlay.setActive(false);
}

} // namespace

// The screen's canvas and controls must already exist, as both are used unchecked. The returned
// reference is to the component on "CombatHud", which stays active while its "PlayerUI" child is
// hidden.
UIGameController& buildCombatHud(engine::Host&, GameplayScreen& screen) {
    Object& canvas = *screen.canvas;
    Object& hudObject = ui::element(canvas, "CombatHud", RectTransformDesc::stretched());
    auto& hud = hudObject.addComponent<UIGameController>();
    Object& playerUi = ui::element(hudObject, "PlayerUI", RectTransformDesc::stretched());
    hud.PlayerUI = playerUi;
    hudPanels(playerUi, hud);
    // Hidden until the spawn hub hands the HUD its first helicopter.
    playerUi.setActive(false);
    // The controls go under the screen's own controls object, not under "PlayerUI", so hiding the
    // HUD panels does not hide them.
    heliControls(*screen.controls);
    // Added to the canvas after "CombatHud", so the overlay is drawn over the HUD when shown.
    helpOverlay(canvas);
    return hud;
}

} // namespace scenes
