/*
 * Builds the level selection screen: three pages of four level buttons, the paging, back and start
 * buttons, a popup for each level that can be locked, and two loading panels. One LevelSelection
 * component holds references to these pieces, and the buttons call back into it through a Ref. The
 * order of building matters twice: the component's lists are filled in level order, and later
 * children of the canvas lie over earlier ones.
 */
#include "scenes/LevelSelectionScene.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/SceneNames.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/LoadingBar.h"
#include "scenes/MenuCommon.h"
#include "scenes/SceneUi.h"

namespace scenes {

namespace {

using engine::Object;
using engine::Ref;
using engine::Vec2;
using ui::centred;
namespace palette = ui::palette;

constexpr int levelsPerPage = 4;

// The vehicle of each level, shown on its button.
const char* vehicleOf(int level) {
    switch (game::vehicleForLevel(level)) {
    case game::LevelVehicle::Car: return "Car";
    case game::LevelVehicle::Helicopter: return "Helicopter";
    // Boat leaves the switch for the final return, so the function returns a name whatever value
    // comes in.
    case game::LevelVehicle::Boat: break;
    }
    return "Boat";
}

// Decorations that must not catch pointers, so a tap on a locked level still selects it.
void passThrough(Object& o) {
    if (auto* image = o.getComponent<engine::Image>()) image->setRaycastTarget(false);
}

// Adds one level's button and appends its parts to the selection's lists. Calls must come in
// ascending level order, since outlines and locks are only appended: level 7 lands at index 6 of
// both.
void buildLevelButton(Object& page, LevelSelection& selection, Ref<LevelSelection> s, int level, int slot) {
    // Slots 0 to 3 sit at x = -390, -130, 130 and 390, a row centred on the page.
    const float x = -390.0f + 260.0f * static_cast<float>(slot);
    engine::Button& button = ui::button(page, "Level" + std::to_string(level), centred({220, 220}, {x, 10}),
                                        std::to_string(level), palette::paper,
                                        [s, level] {
                                            // The reference is looked up at the click, so a click
                                            // after the component has gone does nothing.
                                            if (LevelSelection* target = s.get()) target->BtnLevel(level);
                                        },
                                        80);
    Object& b = button.object();
    ui::label(b, "Vehicle", centred({200, 40}, {0, -80}), vehicleOf(level), 24);
    LevelSelection::Objects* stars = selection.StarsOf(level);
    for (int i = 0; i < 3; ++i) {
        Object& star = ui::panel(b, "Star" + std::to_string(i + 1), centred({44, 44}, {-56.0f + 56.0f * i, 80}),
                                 palette::star);
        passThrough(star);
        // Stars and outline start hidden while the lock below stays visible, so a level looks
        // locked and unearned until the selection changes that.
        star.setActive(false);
        // Stars are added from left (x = -56) to right (x = 56), so index 0 is the leftmost.
        stars->emplace_back(star);
    }
    Object& outline = ui::panel(b, "Outline", centred({220, 16}, {0, -128}), palette::berry);
    passThrough(outline);
    outline.setActive(false);
    selection.outlines.emplace_back(outline);
    Object& lock = ui::panel(b, "Lock", engine::RectTransformDesc::stretched(), palette::lockGray);
    passThrough(lock);
    ui::label(lock, "LockText", centred({200, 50}, {0, 70}), "Locked", 30, palette::paper);
    selection.locks.emplace_back(lock);
}

// Builds a hidden full-screen panel whose LoadingBar drives the fill image made here. The fill
// object goes back through `fillOut`, which is written without a test and so must not be null.
Object& loadingPanel(Object& canvas, const std::string& name, const std::string& message, LevelSelection& selection,
                     Object** fillOut) {
    Object& panel = ui::panel(canvas, name, engine::RectTransformDesc::stretched(), palette::sky);
    ui::label(panel, "Message", centred({1000, 100}, {0, 80}), message, 48, palette::ink);
    Object& track = ui::panel(panel, "Bar", centred({700, 48}, {0, -40}), palette::paper);
    Object& fill = ui::panel(track, "Filling", engine::RectTransformDesc::stretched(), palette::grass);
    auto& image = *fill.getComponent<engine::Image>();
    // A filled image shows only the share given by its fill amount; with 0 the track starts empty,
    // and it grows horizontally from there.
    image.setType(engine::ImageType::Filled);
    image.setFillMethod(engine::FillMethod::Horizontal);
    image.setFillAmount(0);
    auto& bar = panel.addComponent<LoadingBar>();
    bar.fill = &image;
    bar.selection = &selection;
    panel.setActive(false);
    *fillOut = &fill;
    return panel;
}

} // namespace

// Only words the rule for the popup and unlocks nothing. Level 5 reads "Win level 4 to open level
// 5!", levels 7 to 9 ask for 14 stars and later ones for 24. Level 1 has no popup, so the callers
// here start at 2.
std::string unlockRuleText(int level) {
    const std::string n = std::to_string(level);
    if (level <= 6) return "Win level " + std::to_string(level - 1) + " to open level " + n + "!";
    if (level <= 9) return "Collect 14 stars to open level " + n + "!";
    return "Collect 24 stars to open level " + n + "!";
}

void buildLevelSelection(engine::Host& host) {
    MenuCommon common = buildMenuCommon(host);
    Object& controller = host.createObject("LevelSelection");
    LevelSelection& selection = controller.addComponent<LevelSelection>();
    selection.click = common.click;
    Ref<LevelSelection> s(selection);
    // Turns a member function without arguments into a button callback. The callback keeps its own
    // copies of the reference and the function pointer, so it stays valid after this builder
    // returns.
    auto bind = [s](void (LevelSelection::*operation)()) {
        return [s, operation] {
            if (LevelSelection* target = s.get()) (target->*operation)();
        };
    };

    Object& canvas = ui::canvas(host, "LevelCanvas");
    ui::panel(canvas, "Sky", engine::RectTransformDesc::stretched(), palette::sky);
    ui::label(canvas, "Title", centred({900, 100}, {0, 250}), "Choose a level", 64, palette::berry);
    ui::panel(canvas, "StarIcon", centred({56, 56}, {470, 250}), palette::star);
    selection.starCounter = &ui::label(canvas, "StarCounter", centred({120, 60}, {560, 250}), "0", 48);

    for (int page = 0; page < 3; ++page) {
        Object& p = ui::element(canvas, "Page" + std::to_string(page + 1), engine::RectTransformDesc::stretched());
        // Level numbers start at 1 and run on across pages: page 1, slot 2 is level 1 * 4 + 2 + 1
        // = 7.
        for (int slot = 0; slot < levelsPerPage; ++slot)
            buildLevelButton(p, selection, s, page * levelsPerPage + slot + 1, slot);
        // Every page is built at once, but only the first is left showing.
        if (page > 0) p.setActive(false);
        selection.levels.emplace_back(p);
    }

    // `right` turns back a page and `left` forward; the scene opens on page 0 with `right` dimmed.
    engine::Button& previous = ui::button(canvas, "BtnPrevious", centred({90, 140}, {-585, 10}), "<", palette::paper,
                                          bind(&LevelSelection::BtnRight), 64);
    previous.setEnabled(false);
    previous.object().getComponent<engine::Image>()->setColor({1, 1, 1, 0.7f});
    selection.right = previous.object();
    engine::Button& next = ui::button(canvas, "BtnNext", centred({90, 140}, {585, 10}), ">", palette::paper,
                                      bind(&LevelSelection::BtnLeft), 64);
    selection.left = next.object();

    ui::button(canvas, "BtnBack", centred({220, 90}, {-500, -290}), "Back", palette::paper, bind(&LevelSelection::BtnBack));
    ui::button(canvas, "BtnStart", centred({320, 110}, {0, -270}), "Start", palette::sun, bind(&LevelSelection::BtnStart),
               48);

    // Pointers to the component's separate popup members, so the loop can fill them by number:
    // level 2 uses index 0 and level 12 index 10. The order here must follow the levels, or a
    // locked level would show another level's rule.
    engine::Ref<engine::Object>* popups[] = {&selection.L2C, &selection.L3C, &selection.L4C,  &selection.L5C,
                                             &selection.L6C, &selection.L7C, &selection.L8C,  &selection.L9C,
                                             &selection.L10C, &selection.L11C, &selection.L12C};
    for (int level = 2; level <= 12; ++level) {
        // The shade fills the canvas and is added after the pages and buttons, so an open popup
        // covers them.
        Object& shade = ui::panel(canvas, "L" + std::to_string(level) + "C", engine::RectTransformDesc::stretched(),
                                  palette::shade);
        Object& card = ui::panel(shade, "Card", centred({760, 380}), palette::paper);
        ui::label(card, "Title", centred({700, 70}, {0, 120}), "Level " + std::to_string(level) + " is locked", 44,
                  palette::berry);
        ui::label(card, "Rule", centred({680, 120}, {0, 10}), unlockRuleText(level), 34);
        ui::button(card, "BtnOk", centred({220, 90}, {0, -120}), "OK", palette::grass, bind(&LevelSelection::BtnOk));
        shade.setActive(false);
        *popups[level - 2] = shade;
    }

    Object* onlineFill = nullptr;
    Object* offlineFill = nullptr;
    // The loading panels come last and so cover everything else, popups included.
    selection.loadingAd = loadingPanel(canvas, "LoadingAd", "Getting your toy ready...", selection, &onlineFill);
    selection.loadingMenu = loadingPanel(canvas, "LoadingMenu", "Loading...", selection, &offlineFill);
    // Filling refers to the bar in LoadingAd; the one in LoadingMenu is reached through its own
    // LoadingBar.
    selection.Filling = onlineFill;
}

} // namespace scenes
