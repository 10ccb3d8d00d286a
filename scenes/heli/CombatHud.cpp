/*
 * Assembles the helicopter levels' HUD and connects it to its controllers. buildCombatHud()
 * creates the UIGameController, and hudPanels() builds the gauges, texts and alarms and stores
 * them in the controller's fields. The touch controls and the help go on the screen's own objects
 * and follow the InputController. Button handlers outlive the building functions, so they hold
 * engine::Ref handles and check them at each click.
 */
#include "scenes/heli/CombatHud.h"

#include <string>
#include <utility>
#include <vector>

#include "game/combat/InputController.h"
#include "game/combat/UIGameController.h"
#include "scenes/common/Decoration.h"
#include "scenes/heli/HelicopterTemplate.h"
#include "scenes/heli/HelicopterTouchControls.h"
#include "scenes/common/SceneUi.h"

namespace scenes {

namespace {

using engine::Object;
using engine::RectTransformDesc;
using Heliwing::Controllers::UIGameController;
namespace palette = ui::palette;
using ui::centred;

// A gauge: a dark track with a bar filled from the left.
engine::Image& gauge(Object& parent, const std::string& name, engine::Vec2 size, engine::Vec2 at,
                     engine::Color colour) {
    // The track sets the size and the bar stretches over it, so a full bar covers the track: at
    // half fill, the 170-unit hit point bar is 85 long. The bar's image is what gets returned,
    // since its fill is the part that changes.
    Object& track = ui::panel(parent, name + "Track", centred(size, at), {0.1f, 0.1f, 0.15f, 0.7f});
    Object& bar = ui::element(track, name, RectTransformDesc::stretched());
    return bar.addComponent<engine::Image>(
        engine::ImageDesc{.color = colour,
                          .type = engine::ImageType::Filled,
                          .fill = {.method = engine::FillMethod::Horizontal},
                          .raycastTarget = false});
}

// The two alarms are 60 high and centred at 190 and 120, which leaves a gap of 10 between them, so
// both can show at once.
Object& alarm(Object& parent, const char* name, const char* caption, engine::Vec2 at, engine::Color colour) {
    Object& a = ui::panel(parent, name, centred({260, 60}, at), colour);
    ui::label(a, "Caption", RectTransformDesc::stretched(), caption, 30, palette::paper);
    // Starts hidden; the controller receives the object itself, to switch it on and off.
    a.setActive(false);
    return a;
}

void hudPanels(Object& playerUi, UIGameController& hud) {
    Object& hp = ui::panel(playerUi, "HitPoints", centred({300, 70}, {-330, 200}), {1, 1, 1, 0.8f});
    ui::label(hp, "Heart", centred({50, 50}, {-120, 0}), "+", 44, palette::berry);
    hud.HpIcon = gauge(hp, "HpIcon", {170, 26}, {0, 0}, palette::grass);
    hud.HpValueText = ui::label(hp, "HpValue", centred({70, 50}, {115, 0}), "100", 32);

    Object& weapon = ui::panel(playerUi, "Weapon", centred({300, 110}, {480, 180}), {1, 1, 1, 0.8f});
    Object& icon = ui::element(weapon, "WeaponIcon", centred({80, 80}, {-95, 5}));
    // No sprite is set here; the controller is given this image and, below, the list of icons.
    hud.WeaponIcon =
        icon.addComponent<engine::Image>(engine::ImageDesc{.preserveAspect = true, .raycastTarget = false});
    hud.BulletCount = ui::label(weapon, "BulletCount", centred({120, 50}, {20, 18}), "0/0", 34);
    hud.ReloadProcess = gauge(weapon, "Reload", {130, 14}, {20, -25}, palette::sun);
    // A handle instead of a reference, as the click handler may run after the HUD is gone; get()
    // then gives null and the click does nothing.
    engine::Ref<UIGameController> h(hud);
    ui::button(
        weapon, "BtnWeapon", centred({70, 90}, {110, 0}), ">", palette::sun,
        [h] {
            if (UIGameController* c = h.get()) c->SwitchUpWeapon();
        },
        40);
    hud.WeaponIcons = weaponIcons();

    hud.EnemyRadarAlarm = alarm(playerUi, "EnemyRadarAlarm", "Radar lock!", {0, 190}, palette::sun);
    hud.RocketAlarm = alarm(playerUi, "RocketAlarm", "Missile!", {0, 120}, palette::berry);

    // Above the fire button.
    Object& readouts =
        ui::panel(playerUi, "Readouts", centred({300, 120}, {480, 56}), {0.1f, 0.1f, 0.2f, 0.45f});
    // Returns a pointer to a text that belongs to the scene, so it stays valid after the lambda
    // goes out of scope. Four lines of 28 at steps of 28 or 29 fill the 120-high panel without
    // overlapping.
    auto line = [&](const char* name, float y) {
        return &ui::label(readouts, name, centred({280, 28}, {0, y}), "", 21, palette::paper,
                          engine::TextAnchor::MiddleLeft);
    };
    hud.UpDragView = line("UpForce", 43);
    hud.HeigthUpView = line("ToGround", 14);
    hud.HeigthView = line("Height", -14);
    hud.EngineForceView = line("Engine", -43);
}

// A control that is not found is skipped silently, so these names must match the ones
// BuildHelicopterTouchControls() gives its objects.
void caption(Object& root, const char* control, const char* text) {
    if (engine::Transform* t = root.transform().find(control))
        ui::label(t->object(), "Caption", RectTransformDesc::stretched(), text, 30, palette::ink);
}

// The on-screen controls work only while the input controller reads them: they show in touch
// mode and hide on the keys. The input button switches between the two.
void heliControls(Object& controls, Heliwing::InputModel::InputController& input) {
    Object& root = BuildHelicopterTouchControls(controls);
    // The radar takes the bottom-left corner: the stick sits beside it.
    if (engine::Transform* t = root.transform().find("MoveStick"))
        if (auto* rect = t->object().getComponent<engine::RectTransform>())
            rect->setAnchoredPosition({-280, -210});
    caption(root, "TurnLeft", "<<");
    caption(root, "TurnRight", ">>");
    caption(root, "EngineUp", "E+");
    caption(root, "EngineDown", "E-");
    caption(root, "Fire", "Fire");
    caption(root, "LiftSlider", "Up");
    // Sets the starting state; after this the button below is what updates the group.
    root.setActive(input.isMobile);
    engine::Ref<Object> group(root);
    engine::Ref<Heliwing::InputModel::InputController> source(input);
    // Parented to `controls` and not to `root`: inside the group it would vanish with it on the
    // keys, and there would be no way back to touch.
    ui::button(
        controls, "BtnInput", centred({160, 70}, {-240, 295}), "Keys/Touch", palette::paper,
        [group, source] {
            auto* in = source.get();
            if (!in) return;
            // Has to come before isMobile is read, so that the group follows the mode just chosen.
            in->ChangeCotroller();
            if (Object* g = group.get()) g->setActive(in->isMobile);
        },
        24);
}

Object& helpPanel(Object& canvas, const char* name, const char* title,
                  const std::vector<const char*>& lines) {
    Object& p = ui::panel(canvas, name, centred({760, 420}, {0, -20}), palette::paper);
    ui::label(p, "Title", centred({700, 60}, {0, 165}), title, 40, palette::berry);
    // Lines step down by 44 from 100, so six lines end at -120. The panel's lower edge is at -210
    // and a line is 40 high, so a seventh at -164 still fits and an eighth at -208 would stick
    // out.
    float y = 100;
    for (const char* text : lines) {
        ui::label(p, "Line", centred({700, 40}, {0, y}), text, 26);
        y -= 44;
    }
    p.setActive(false);
    return p;
}

// The help: one panel for the keys and one for the fingers, and a button that shows the panel
// for the input in use and hides it again ("SHOW" / "CLOSE").
void help(Object& canvas, Heliwing::InputModel::InputController& input) {
    Object& keys = helpPanel(canvas, "HelpKeyboard", "Flying with the keys",
                             {"Arrows or W A S D: fly forward, back and sideways",
                              "Space: climb     C: go down", "Q / E: turn left / right",
                              "+ / -: more or less engine", "Left Shift: fly slowly and carefully",
                              "Ctrl or left mouse button: fire     Mouse wheel: change weapon"});
    Object& touch =
        helpPanel(canvas, "HelpTouch", "Flying with your fingers",
                  {"Left stick: fly forward, back and sideways", "Up slider: climb and go down",
                   "<< >>: turn", "E+ E-: more or less engine", "Fire: shoot     >: change weapon",
                   "Fly through the rings to the goal. Don't touch the ground!"});
    // Created without a click handler, which button() accepts; addHelpToggle() receives the button
    // together with both panels and the reader of the input mode.
    engine::Button& button =
        ui::button(canvas, "BtnHelp", centred({130, 70}, {380, 295}), "SHOW", palette::cloud, nullptr, 26);
    addHelpToggle(button, keys, touch, DemoController::readIsMobile(input));
}

} // namespace

// Both screen.hud and screen.controls must be set beforehand, as they are dereferenced unchecked.
// The returned controller belongs to the CombatHud object.
UIGameController& buildCombatHud(engine::Host&, GameplayScreen& screen,
                                 Heliwing::InputModel::InputController& input) {
    Object& canvas = *screen.hud;
    Object& hudObject = ui::element(canvas, "CombatHud", RectTransformDesc::stretched());
    auto& hud = hudObject.addComponent<UIGameController>();
    // A separate child, so that hiding the player's panels leaves the object that carries the
    // controller active.
    Object& playerUi = ui::element(hudObject, "PlayerUI", RectTransformDesc::stretched());
    hud.PlayerUI = playerUi;
    hudPanels(playerUi, hud);
    // Hidden until the spawn hub hands the HUD its first helicopter.
    playerUi.setActive(false);
    // Goes under the screen's controls, not under PlayerUI, so hiding PlayerUI does not hide the
    // stick and buttons.
    heliControls(*screen.controls, input);
    // Built after the CombatHud object, which makes the help panels later siblings that draw over
    // the gauges and alarms they overlap.
    help(canvas, input);
    return hud;
}

} // namespace scenes
