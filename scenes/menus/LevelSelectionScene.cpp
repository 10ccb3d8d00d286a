/*
 * Builds the level choice screen and wires it into one `LevelSelection` controller. The controller
 * is made first, because the buttons made later call back into it through a `Ref`; stars,
 * outlines, locks and pages are then appended to its lists as they are created. Creation order
 * therefore matters twice: it fixes the position of each level in those lists, and it decides what
 * is drawn over what on the canvas. The popups and loading panels come after the grid and its
 * buttons so that they cover them when shown.
 */
#include "scenes/menus/LevelSelectionScene.h"

#include "engine/controls/FocusNavigator.h"
#include "game/menus/LevelCardFocus.h"

#include <string>

#include "engine/platform/PlatformServices.h"
#include "engine/render/ShapeTextures.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Image.h"
#include "game/SceneNames.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/LoadingBar.h"
#include "scenes/menus/MenuCommon.h"
#include "scenes/menus/MenuDecoration.h"
#include "scenes/common/SceneUi.h"
#include "scenes/menus/ToyIcons.h"

namespace scenes {

namespace {

using engine::Object;
using engine::Ref;
using engine::Vec2;
using ui::centred;
namespace palette = ui::palette;

// With three pages this gives levels 1 to 12. The popup list in `buildLevelSelection` is written
// out for exactly that range, so changing this number means changing the list as well.
constexpr int levelsPerPage = 4;

// The end of a long path, which names the file, with "..." before it.
std::string pathTail(const std::string& path, std::size_t limit) {
    // The three dots count towards `limit`: a path of 100 characters with a limit of 72 keeps its
    // last 69. `limit` must be at least 3, since the subtraction is unsigned.
    return path.size() <= limit ? path : "..." + path.substr(path.size() - (limit - 3));
}

// The vehicle of each level, shown on its button.
const char* vehicleOf(int level) {
    switch (game::vehicleForLevel(level)) {
    case game::LevelVehicle::Car: return "Car";
    case game::LevelVehicle::Helicopter: return "Helicopter";
    case game::LevelVehicle::Boat: break;
    }
    // Boat leaves the switch by `break` to reach this line, so a value outside the three cases
    // would also be answered with "Boat".
    return "Boat";
}

// Decorations that must not catch pointers, so a tap on a locked level still selects it.
void passThrough(Object& o) {
    // Only the object's own image is changed. Its children keep their setting, and an object
    // without an image is left as it is.
    if (auto* image = o.getComponent<engine::Image>()) image->setRaycastTarget(false);
}

// Each vehicle's colour on the level cards, as the toys are painted in the main menu.
engine::Color vehicleColour(const std::string& vehicle) {
    // The names must match those `vehicleOf` returns, letter for letter; any other text gets the
    // boat's green.
    if (vehicle == "Car") return palette::toyRed;
    if (vehicle == "Helicopter") return palette::toyBlue;
    return palette::toyGreen;
}

// Makes one level's card and adds one entry each to `cards`, `selection.outlines` and
// `selection.locks`. None of these entries carries its level number, so the caller must go through
// the levels in rising order. Within the card the order is the layering: the lock comes after the
// number and stars to cover them, and the badge after the lock to stay visible.
void buildLevelButton(Object& page, LevelSelection& selection, Ref<LevelSelection> s, int level, int slot,
                      std::vector<Ref<engine::Button>>& cards) {
    // The four slots land at -390, -130, 130 and 390, evenly about the middle; cards 220 wide
    // leave gaps of 40.
    const float x = -390.0f + 260.0f * static_cast<float>(slot);
    engine::Button& button = ui::button(page, "Level" + std::to_string(level), centred({220, 240}, {x, 0}),
                                        "", palette::paper,
                                        [s, level] {
                                            // The controller is looked up at the moment of the
                                            // press, and the press does nothing if it is gone.
                                            if (LevelSelection* target = s.get()) target->BtnLevel(level);
                                        });
    Object& b = button.object();
    cards.emplace_back(button);
    ui::label(b, "Number", centred({200, 90}, {0, 10}), std::to_string(level), 80);
    // `StarsOf` has to give a list for every level built here, as it is filled straight away. The
    // stars go in from left to right.
    LevelSelection::Objects* stars = selection.StarsOf(level);
    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 at{-56.0f + 56.0f * static_cast<float>(i), i == 1 ? 90.0f : 82.0f};
        // The empty slot stays in place for good. The golden star lies exactly over it and starts
        // hidden, so earning a star only needs that object switched on. The positions are -56, 0
        // and 56, with the middle one 8 units higher.
        ui::icon(b, "StarSlot" + std::to_string(i + 1), centred({50, 50}, at), engine::ShapeTextures::star(50),
                 palette::starEmpty);
        Object& star = ui::icon(b, "Star" + std::to_string(i + 1), centred({50, 50}, at), engine::ShapeTextures::star(50),
                                palette::star);
        star.setActive(false);
        stars->emplace_back(star);
    }
    // The chosen level wears a berry ring.
    Object& outline = ui::element(b, "Outline", centred({244, 264}));
    // The ring is 24 units larger than the card each way, so it stands out by 12 on every side. It
    // lies over the button, hence no raycast target: otherwise it would take the taps of the
    // chosen card.
    outline.addComponent<engine::Image>(engine::ImageDesc{.sprite = engine::ShapeTextures::roundedRing(34, 8),
                                                          .color = palette::berry,
                                                          .type = engine::ImageType::Sliced,
                                                          .raycastTarget = false});
    outline.setActive(false);
    selection.outlines.emplace_back(outline);
    Object& lock = ui::element(b, "Lock", engine::RectTransformDesc::stretched());
    lock.addComponent<engine::Image>(engine::ImageDesc{.sprite = engine::ShapeTextures::roundedBox(ui::buttonRadius),
                                                       .color = palette::lockGray,
                                                       .type = engine::ImageType::Sliced});
    passThrough(lock);
    ui::icon(lock, "Padlock", centred({86, 86}, {0, 12}), engine::ShapeTextures::padlock(86), palette::paper);
    selection.locks.emplace_back(lock);
    // The vehicle's badge sits over the lock too: a child sees what a locked level will be played with.
    const std::string vehicle = vehicleOf(level);
    Object& badge = ui::element(b, "VehicleBadge", centred({184, 50}, {0, -88}));
    Object& pill = ui::card(badge, "Pill", engine::RectTransformDesc::stretched(), palette::paper, 25);
    passThrough(pill);
    ui::icon(pill, "VehicleIcon", centred({46, 46}, {-60, 1}), ui::vehicleIcon(vehicle), vehicleColour(vehicle));
    ui::label(pill, "Vehicle", centred({124, 40}, {26, 0}), vehicle, 22, palette::ink, engine::TextAnchor::MiddleLeft);
}

// The menus' sky: deeper blue above, paler at the horizon, with a round sun and a green hill.
void skyBackdrop(Object& canvas) {
    Object& sky = ui::element(canvas, "Sky", engine::RectTransformDesc::stretched());
    sky.addComponent<engine::Image>(engine::ImageDesc{
        .sprite = engine::Sprite::create(engine::TextureFactory::gradient(4, 64, palette::skyHigh, palette::sky))});
    passThrough(sky);
    ui::icon(canvas, "SunGlow", centred({300, 300}, {-520, 250}), engine::ShapeTextures::disc(300, 30), palette::sunGlow);
    ui::icon(canvas, "Sun", centred({150, 150}, {-520, 250}), engine::ShapeTextures::disc(150), palette::sun);
    // The strip is 400 units wider than the canvas, so its ends lie 200 beyond each side. It is
    // sunk by 160, which leaves 140 of its 300 units in view.
    Object& hill = ui::element(canvas, "Hill", engine::RectTransformDesc{{0, 0}, {1, 0}, {0.5f, 0}, {400, 300}, {0, -160}});
    hill.addComponent<engine::Image>(engine::ImageDesc{
        .sprite = engine::ShapeTextures::roundedBox(150), .color = palette::grass, .type = engine::ImageType::Sliced});
    passThrough(hill);
}

// Makes a hidden full-screen panel with a message and a progress bar. It returns the panel and
// also writes the bar's filling to `fillOut`, which must not be null. The `LoadingBar` on the
// panel is given both the image to fill and the controller.
Object& loadingPanel(Object& canvas, const std::string& name, const std::string& message, LevelSelection& selection,
                     Object** fillOut) {
    Object& panel = ui::panel(canvas, name, engine::RectTransformDesc::stretched(), palette::sky);
    ui::label(panel, "Message", centred({1000, 100}, {0, 80}), message, 48, palette::white);
    Object& track = ui::card(panel, "Bar", centred({720, 56}, {0, -40}), palette::paper, 28);
    // Stretched over the track but 28 narrower and 20 lower, the filling measures 692 x 36 and
    // leaves a rim of 14 at the ends and 10 above and below.
    Object& fill = ui::panel(track, "Filling", engine::RectTransformDesc{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-28, -20}, {0, 0}},
                             palette::grass);
    auto& image = *fill.getComponent<engine::Image>();
    // A filled image shows only a share of itself, so progress is one number and the object keeps
    // its size; at 0 the track looks empty.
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

// The numbers exist here only as text, so a change to the unlocking rule has to be repeated here.
// Level 5 gives "Win level 4 to open level 5!", levels 7 to 9 ask for 14 stars and later ones for
// 24. Level 1 has no sensible text, and the popups start at 2.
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
    // Turns a member function into a button callback. It holds the `Ref` rather than the
    // controller itself and tests it at each press, so a button that outlives the controller does
    // nothing.
    auto bind = [s](void (LevelSelection::*operation)()) {
        return [s, operation] {
            if (LevelSelection* target = s.get()) (target->*operation)();
        };
    };

    Object& canvas = ui::canvas(host, "LevelCanvas");
    skyBackdrop(canvas);
    addMenuDecoration(canvas);
    ui::label(canvas, "Title", centred({900, 100}, {0, 262}), "Choose a level", 68, palette::white);
    ui::card(canvas, "StarBadge", centred({190, 76}, {515, 262}), palette::paper, 38);
    ui::icon(canvas, "StarIcon", centred({60, 60}, {470, 264}), engine::ShapeTextures::star(60), palette::star);
    selection.starCounter = &ui::label(canvas, "StarCounter", centred({100, 60}, {550, 262}), "0", 44);
    // A save that cannot be written loses every win; whoever looks after the game must hear of it where
    // they look, not only in a log.
    const std::string& notSaved = host.service<engine::PlatformServices>().progressNotSavedAt();
    // This is asked once, while the scene is being built, so a save that starts failing later
    // shows up only when the scene is next built.
    if (!notSaved.empty()) {
        Object& note = ui::card(canvas, "ProgressNotSaved", centred({1040, 46}, {0, 178}), palette::paper, 23);
        ui::label(note, "Text", centred({1010, 40}), "Progress cannot be saved to " + pathTail(notSaved, 72), 24,
                  palette::berry);
    }

    std::vector<Ref<engine::Button>> cards;
    for (int page = 0; page < 3; ++page) {
        Object& p = ui::element(canvas, "Page" + std::to_string(page + 1), engine::RectTransformDesc::stretched());
        // The level number runs on across the pages: page 0, slot 0 is level 1 and page 2, slot 3
        // is 2 x 4 + 3 + 1 = 12. This loop gives `buildLevelButton` the rising order it needs.
        for (int slot = 0; slot < levelsPerPage; ++slot)
            buildLevelButton(p, selection, s, page * levelsPerPage + slot + 1, slot, cards);
        // Hidden pages are fully built as well, so the lists cover all twelve levels from the
        // start.
        if (page > 0) p.setActive(false);
        selection.levels.emplace_back(p);
    }

    // `right` turns back a page and `left` forward; the scene opens on page 0 with `right` dimmed.
    engine::Button& previous = ui::button(canvas, "BtnPrevious", centred({90, 140}, {-585, 0}), "<", palette::paper,
                                          bind(&LevelSelection::BtnRight), 64);
    // The opening page has nothing before it, and no paging has happened yet that could set this
    // state, so the button is switched off and faded by hand.
    previous.setEnabled(false);
    previous.object().getComponent<engine::Image>()->setColor({1, 1, 1, 0.7f});
    selection.right = previous.object();
    engine::Button& next = ui::button(canvas, "BtnNext", centred({90, 140}, {585, 0}), ">", palette::paper,
                                      bind(&LevelSelection::BtnLeft), 64);
    selection.left = next.object();

    ui::button(canvas, "BtnBack", centred({220, 90}, {-500, -290}), "Back", palette::paper, bind(&LevelSelection::BtnBack));
    ui::button(canvas, "BtnStart", centred({320, 110}, {0, -270}), "Start!", palette::sun, bind(&LevelSelection::BtnStart),
               52);

    // Position is the only link between a level and its field: level 2 is at index 0 and level 12
    // at index 10. Keep the entries in level order, or a popup will be stored under another level.
    engine::Ref<engine::Object>* popups[] = {&selection.L2C, &selection.L3C, &selection.L4C,  &selection.L5C,
                                             &selection.L6C, &selection.L7C, &selection.L8C,  &selection.L9C,
                                             &selection.L10C, &selection.L11C, &selection.L12C};
    // Level 1 has no field for a popup, so the loop begins at 2. Each shade fills the canvas and
    // starts hidden.
    for (int level = 2; level <= 12; ++level) {
        Object& shade = ui::panel(canvas, "L" + std::to_string(level) + "C", engine::RectTransformDesc::stretched(),
                                  palette::shade);
        Object& card = ui::card(shade, "Card", centred({760, 380}), palette::paper);
        ui::icon(card, "Padlock", centred({80, 80}, {-300, 120}), engine::ShapeTextures::padlock(80), palette::lockGray);
        ui::label(card, "Title", centred({700, 70}, {0, 120}), "Level " + std::to_string(level) + " is locked", 44,
                  palette::berry);
        ui::label(card, "Rule", centred({680, 120}, {0, 10}), unlockRuleText(level), 34);
        ui::button(card, "BtnOk", centred({220, 90}, {0, -120}), "OK", palette::grass, bind(&LevelSelection::BtnOk));
        shade.setActive(false);
        *popups[level - 2] = shade;
    }

    Object* onlineFill = nullptr;
    Object* offlineFill = nullptr;
    // Made after the popups, the loading panels also cover any popup that is still open.
    selection.loadingAd = loadingPanel(canvas, "LoadingAd", "Getting your toy ready...", selection, &onlineFill);
    selection.loadingMenu = loadingPanel(canvas, "LoadingMenu", "Loading...", selection, &offlineFill);
    selection.Filling = onlineFill;

    auto& cardFocus = canvas.addComponent<LevelCardFocus>();
    cardFocus.selection = s;
    // The list is complete by now and is moved, so `cards` must not be used below this line. Level
    // n sits at index n - 1, and `cardsPerPage` is what divides the flat list into pages.
    cardFocus.cards = std::move(cards);
    cardFocus.cardsPerPage = levelsPerPage;
    // The navigator is optional: without an object of that name, or without the component on it,
    // the field simply stays unset.
    if (Object* navigator = host.find("FocusNavigator"))
        if (auto* nav = navigator->getComponent<engine::FocusNavigator>()) cardFocus.navigator = *nav;
}

} // namespace scenes
