/*
 * Assembles what the gameplay scenes share: sounds, sky, camera, interface and controllers. One
 * canvas carries the GamePlayScript; panels are made as its children and written into the script's
 * fields, while their buttons call back into the script through a Ref. The order of creation is
 * also the layering: in-play interface, driving controls, read-outs, clear overlay, popups, then
 * loading panels. The result hands a scene the pieces it goes on to fill or connect.
 */
#include "scenes/common/GameplayScreen.h"

#include "scenes/common/ParentalGatePanel.h"

#include <array>
#include <cmath>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/controls/HoldButton.h"
#include "engine/controls/SteeringWheel.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DrivingControlsLayout.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/Game_Controller.h"
#include "game/gameplay/LevelClockText.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/HudUnderPopups.h"
#include "game/gameplay/PauseKeys.h"
#include "game/gameplay/PauseOnFocusLoss.h"
#include "game/gameplay/TimeHandler.h"
#include "game/progress/ResetVariables.h"
#include "kits/vehicles/VehicleSettings.h"
#include "scenes/common/LevelPars.h"
#include "scenes/common/SceneAudio.h"
#include "scenes/common/SceneUi.h"

namespace scenes {

namespace {

using engine::Object;
using engine::Ref;
using ui::centred;
namespace palette = ui::palette;

using Operation = void (GamePlayScript::*)();

// Turns a GamePlayScript member function into a button callback. The Ref is captured by value and
// looked up at each press, so a press after the screen is gone does nothing.
std::function<void()> bind(Ref<GamePlayScript> screen, Operation operation) {
    return [screen, operation] {
        if (GamePlayScript* target = screen.get()) (target->*operation)();
    };
}

// `loop` also decides whether the sound starts by itself: the music loops and plays from the
// start, while the win and lose jingles stay silent until something plays them.
void makeSound(engine::Host& host, const char* name, engine::AudioClipPtr clip, float volume, bool loop) {
    Object& o = host.createObject(name);
    o.addComponent<engine::AudioSource>(
        engine::AudioSourceDesc{.clip = std::move(clip), .volume = volume, .loop = loop, .playOnAwake = loop});
}

// A popup: a shade over the screen with a card, hidden until its operation opens it.
Object& popup(Object& canvas, const std::string& name, const std::string& title, engine::Vec2 cardSize,
              engine::Color titleColor) {
    // The shade is the object returned, so showing or hiding it takes the card along with
    // everything callers add to the card later.
    Object& shade = ui::panel(canvas, name, engine::RectTransformDesc::stretched(), palette::shade);
    Object& card = ui::card(shade, "Card", centred(cardSize), palette::paper);
    // The title's centre is 60 below the card's top edge. On a card 400 high that is y = 140, so
    // the 80 high title spans 100 to 180 and leaves a margin of 20 above it.
    ui::label(card, "Title", centred({cardSize.x - 40, 80}, {0, cardSize.y / 2 - 60}), title, 52, titleColor);
    shade.setActive(false);
    return shade;
}

// A five-pointed star, white on clear, for tinting.
engine::SpritePtr starSprite() {
    // Drawn on the first call and kept from then on; every slot and star shares this one sprite
    // and differs only in its tint.
    static const engine::SpritePtr sprite = [] {
        constexpr int size = 64;
        // The clear pixels are white too, with only their alpha at zero, so filtering along the
        // star's edge mixes white with white and brings in no dark rim.
        auto texture = std::make_shared<engine::Texture>(size, size, engine::Rgba8{255, 255, 255, 0});
        std::array<engine::Vec2, 10> corners;
        for (int i = 0; i < 10; ++i) {
            // Ten corners in steps of 36 degrees, starting at 90, alternate between the outer
            // radius 0.48 * 64 = 30.72 and the inner 0.2 * 64 = 12.8. The sine is subtracted, so
            // corner 0, a tip, lies at (32, 1.28), close to row 0.
            const float angle = 3.14159265f * (0.5f + 0.2f * static_cast<float>(i));
            const float radius = (i % 2 == 0 ? 0.48f : 0.2f) * size;
            corners[static_cast<std::size_t>(i)] = {size / 2 + radius * std::cos(angle), size / 2 - radius * std::sin(angle)};
        }
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Even-odd rule over the star's outline.
                bool inside = false;
                // The test is made at the pixel's centre, hence the half.
                const engine::Vec2 p{x + 0.5f, y + 0.5f};
                // j trails i by one and starts at the last corner, so the edge that closes the
                // outline is tested as well.
                for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                    const engine::Vec2 a = corners[i], b = corners[j];
                    // Flips `inside` for each edge that a ray from p toward +x crosses; an odd
                    // count leaves it true. The first test takes only edges with their ends on
                    // different sides of p.y, which also keeps the divisor b.y - a.y from being
                    // zero, so it must stay in front of the division.
                    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
                }
                if (inside) texture->setPixel(x, y, {255, 255, 255, 255});
            }
        return engine::Sprite::create(texture);
    }();
    return sprite;
}

// Puts three gray slots at x -120, 0 and 120 and a hidden star over each one, so a star that was
// not earned shows as its bare slot. The stars are appended from left to right, so `row` must come
// in empty for row[0] to be the first star.
void starRow(Object& card, const char* name, GamePlayScript::Objects& row) {
    Object& holder = ui::element(card, name, centred({360, 110}, {0, 40}));
    for (int i = 0; i < 3; ++i) {
        const float x = -120.0f + 120.0f * static_cast<float>(i);
        Object& slot = ui::panel(holder, "Slot" + std::to_string(i + 1), centred({104, 104}, {x, 0}), palette::lockGray);
        slot.getComponent<engine::Image>()->setSprite(starSprite());
        Object& star = ui::panel(holder, "Star" + std::to_string(i + 1), centred({104, 104}, {x, 0}), palette::star);
        star.getComponent<engine::Image>()->setSprite(starSprite());
        star.setActive(false);
        row.emplace_back(star);
    }
}

struct PopupButton {
    const char* name;
    const char* caption;
    engine::Color color;
    // A plain member pointer; buttonRow joins it to the screen with bind().
    Operation operation;
};

// A popup of the screen as data: its index in `popups`, its card, an optional star row and its
// buttons.
struct PopupDesc {
    // Used as a subscript into the already sized `popups`, so it must be below that size and not
    // shared with another popup.
    int index;
    const char* name;
    const char* title;
    engine::Vec2 cardSize;
    engine::Color titleColor;
    // Read only when `stars` is set, so both are null on a card without stars.
    const char* starRowName;
    // Points at the screen's own list, which starRow fills while the card is built.
    GamePlayScript::Objects* stars;
    std::vector<PopupButton> buttons;
    // The won level's time beside its par, under the stars.
    bool showsTime = false;
};

// The level's time and par on a result card: the clock has stopped with the win, so the time
// it shows is the one the stars were rated on.
void resultTime(Object& card) {
    // The row is placed to fit a card 460 high: it spans y -80 to -20, under the star row's lower
    // edge at -15 and above the buttons, whose upper edge is at -95.
    Object& row = ui::element(card, "ResultTime", centred({600, 60}, {0, -50}));
    auto& readout = row.addComponent<LevelClockText>();
    readout.runningTime = &ui::label(row, "Time", centred({260, 60}, {-130, 0}), "", 44, palette::ink);
    readout.parTime = &ui::label(row, "Par", centred({260, 60}, {130, 0}), "", 36, palette::berry);
}

// Buttons along the bottom of a card, left to right.
void buttonRow(Object& card, Ref<GamePlayScript> s, float y, const std::vector<PopupButton>& buttons) {
    // Centres the row for any number of buttons: with a step of 220, three stand at -220, 0 and
    // 220 and two at -110 and 110. Each is 200 wide, so 20 stays free between neighbours and three
    // of them take up 640 of the card's width.
    float x = -110.0f * (static_cast<float>(buttons.size()) - 1);
    for (const PopupButton& b : buttons) {
        ui::button(card, b.name, centred({200, 90}, {x, y}), b.caption, b.color, bind(s, b.operation), 34);
        x += 220.0f;
    }
}

Object& loadingPanel(Object& canvas, const char* name, const char* message) {
    Object& panel = ui::panel(canvas, name, engine::RectTransformDesc::stretched(), palette::sky);
    ui::label(panel, "Message", centred({1000, 100}), message, 56, palette::ink);
    panel.setActive(false);
    return panel;
}

// A flat colour looks the same at any size, so 4 by 4 pixels are enough for a whole button.
engine::SpritePtr schemeImage(engine::Color color) {
    return engine::Sprite::create(engine::TextureFactory::solid(4, 4, color));
}

// The control-scheme images: chosen ones shine in the scheme's own colour, the others are pale.
std::vector<engine::SpritePtr> schemeImages() {
    const engine::Color pale = palette::cloud;
    // Three pairs, each a chosen image followed by a pale one: the bright images have the indices
    // 0, 2 and 4, the pale ones 1, 3 and 5. Moving an entry changes the index it is found by.
    return {schemeImage(palette::sun),   schemeImage(pale), schemeImage(palette::grass), schemeImage(pale),
            schemeImage(palette::berry), schemeImage(pale)};
}

// `name` serves twice, as the object's name and as the input button's name in HoldButton, so
// renaming the object here also renames the input that vehicle code has to ask for.
engine::Object& holdButton(Object& parent, const char* name, const char* caption, engine::Vec2 at,
                           engine::Color color) {
    Object& b = ui::panel(parent, name, centred({130, 130}, at), color);
    ui::label(b, "Caption", engine::RectTransformDesc::stretched(), caption, 34, palette::ink);
    b.addComponent<engine::HoldButton>(engine::HoldButtonDesc{.buttonName = name});
    return b;
}

// Builds both ways of steering into the same corner: the two buttons cover x -605 to -325 and the
// wheel -580 to -340. They overlap, so only one of them can be shown at a time; the layout
// component is given both, along with the settings.
void buildDrivingControls(Object& gas, kits::vehicles::VehicleSettings& settings) {
    auto& layout = gas.addComponent<DrivingControlsLayout>();
    layout.settings = &settings;
    layout.steerButtons.emplace_back(holdButton(gas, "Left", "<", {-540, -240}, palette::paper));
    layout.steerButtons.emplace_back(holdButton(gas, "Right", ">", {-390, -240}, palette::paper));
    // The brake and gas buttons stand on the other side, clear of the wheel, and are not handed to
    // the layout as the steering pieces are.
    holdButton(gas, "Brake", "Stop", {390, -240}, palette::berry);
    holdButton(gas, "Gas", "Go", {540, -240}, palette::grass);
    Object& wheel = ui::panel(gas, "SteeringWheel", centred({240, 240}, {-460, -200}), palette::sun);
    ui::panel(wheel, "Spoke", centred({220, 36}), palette::ink);
    ui::panel(wheel, "Top", centred({36, 60}, {0, 92}), palette::berry);
    wheel.addComponent<engine::SteeringWheel>(engine::SteeringWheelDesc{.axisName = "Steering"});
    // Starts hidden, so the steering buttons are what shows at first and the two do not lie on top
    // of each other.
    wheel.setActive(false);
    layout.wheel = wheel;
}

} // namespace

// Apart from the sky, which is a shared material, the result holds plain pointers to objects and
// components living in the host. They do not keep their targets alive, so a caller must not use
// them once those objects are destroyed.
GameplayScreen buildGameplayScreen(engine::Host& host, const GameplayScreenParams& params) {
    GameplayScreen out;
    host.createObject("ResetVariables").addComponent<ResetVariables>();
    // Made early because the driving controls and the set-up controller are both given this same
    // object further down.
    out.vehicleSettings = &host.createObject("VehicleSettings").addComponent<kits::vehicles::VehicleSettings>();

    makeSound(host, "AudioSource", audio::gameplayMusic(), 0.6f, true);
    makeSound(host, "Win", audio::winJingle(), 0.9f, false);
    makeSound(host, "Lose", audio::loseJingle(), 0.9f, false);
    Object& sounds = host.createObject("Sounds");
    // Set up by hand because makeSound returns nothing, and the screen needs a pointer to this
    // source.
    auto& click = sounds.addComponent<engine::AudioSource>(
        engine::AudioSourceDesc{.clip = audio::buttonClick(), .playOnAwake = false});

    out.sky = std::make_shared<engine::Material>("Skybox/Procedural", "Sky");
    out.sky->setColor("_Tint", params.skyTint);
    out.sky->setFloat("_Rotation", 0);
    host.service<engine::RenderSettings>().setSkybox(out.sky);
    host.service<engine::RenderSettings>().setAmbientLight({0.55f, 0.58f, 0.65f, 1});

    Object& camera = host.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>().setClearFlags(engine::CameraClearFlags::Skybox);
    // Only a starting pose, 3 up and 6 behind the origin; the scene can move the camera through
    // out.camera.
    camera.transform().setPosition({0, 3, -6});
    out.camera = &camera;
    // With `sun` off, the ambient light set above is the only light made here.
    if (params.sun) {
        Object& sun = host.createObject("Sun");
        sun.transform().setEulerAngles({50, -30, 0});
        sun.addComponent<engine::Light>(engine::LightDesc{.type = engine::LightType::Directional,
                                                          .color = {1.0f, 0.97f, 0.9f, 1},
                                                          .intensity = 1.1f});
    }

    Object& canvas = ui::canvas(host, "GameplayCanvas", 10);
    GamePlayScript& screen = canvas.addComponent<GamePlayScript>();
    canvas.addComponent<PauseOnFocusLoss>();
    canvas.addComponent<PauseKeys>();
    Ref<GamePlayScript> s(screen);
    out.screen = &screen;
    out.canvas = &canvas;
    screen.canvas = canvas;
    screen.click = &click;
    screen.textures = schemeImages();
    screen.finalTime = parTimes();

    // In-play interface.
    Object& inPlay = ui::element(canvas, "InPlay", engine::RectTransformDesc::stretched());
    out.inPlay = &inPlay;
    screen.disableObjects.emplace_back(inPlay);
    ui::button(inPlay, "BtnPause", centred({100, 100}, {-570, 295}), "II", palette::paper,
               bind(s, &GamePlayScript::BtnPause), 44);
    ui::button(inPlay, "BtnSetting", centred({170, 100}, {-420, 295}), "Controls", palette::paper,
               bind(s, &GamePlayScript::Setting), 28);
    Object& clockPanel = ui::panel(inPlay, "Clock", centred({300, 110}, {0, 290}), palette::paper);
    auto& readout = clockPanel.addComponent<LevelClockText>();
    readout.runningTime = &ui::label(clockPanel, "RunningTime", centred({280, 60}, {0, 18}), "0:00.0", 48);
    readout.parTime = &ui::label(clockPanel, "ParTime", centred({280, 40}, {0, -32}), "", 28, palette::berry);
    // The paint button and its drop shadow share a holder, so the scenes without paint (the boat
    // races) hide both and no lone shadow is left in the corner.
    Object& paintHolder = ui::element(inPlay, "PaintButton", engine::RectTransformDesc::stretched());
    // Made without an action: the scene gets the button through out.paintButton and subscribes its
    // own.
    engine::Button& paint = ui::button(paintHolder, "BtnTexture", centred({150, 100}, {555, 295}), "Paint",
                                       palette::sun, nullptr, 32);
    paintHolder.setActive(false);
    screen.btnTexture = paintHolder;
    out.paintButton = &paint;

    // The driving controls; `gas` is what the pause hides in the car scene.
    Object& controls = ui::element(canvas, "Controls", engine::RectTransformDesc::stretched());
    Object& gas = ui::element(controls, "gas", engine::RectTransformDesc::stretched());
    // `gas` exists even when a scene wants no driving controls; it is then just empty, so
    // screen.gas and out.gas can be used without a check.
    if (params.drivingControls) buildDrivingControls(gas, *out.vehicleSettings);
    screen.controls = controls;
    screen.gas = gas;
    out.controls = &controls;
    out.gas = &gas;

    // The level's own read-outs (race, combat) go here: under the popups, and hidden while one shows.
    Object& hud = ui::element(canvas, "Hud", engine::RectTransformDesc::stretched());
    auto& hudUnderPopups = canvas.addComponent<HudUnderPopups>();
    // `hud` is a list, so a scene with read-outs elsewhere can add their groups to it through
    // out.hudUnderPopups.
    hudUnderPopups.hud.emplace_back(hud.addComponent<engine::CanvasGroup>());
    out.hud = &hud;
    out.hudUnderPopups = &hudUnderPopups;

    // The race finish's clear overlay covers the in-play interface but lies under the popups,
    // so the result popup's buttons still take taps.
    Object& overlay = ui::panel(canvas, "ZeroAlphaImage", engine::RectTransformDesc::stretched(), {1, 1, 1, 0});
    overlay.setActive(false);
    screen.ZeroAlphaImage = overlay;

    // Popups by index; 4 is unused.
    screen.popups.resize(7);
    using Buttons = std::vector<PopupButton>;
    // One row per popup, with its fields in the order PopupDesc declares them; the trailing `true`
    // on the two winning cards is showsTime. The rows point at screen.stars1 and screen.stars2, so
    // each winning card fills a list of its own.
    const std::vector<PopupDesc> popups = {
        {0, "PausePopup", "Paused", {760, 400}, palette::ink, nullptr, nullptr,
         Buttons{{"BtnResume", "Play", palette::grass, &GamePlayScript::BtnResume},
                 {"BtnPauseReplay", "Again", palette::sun, &GamePlayScript::BtnReplay},
                 {"BtnPauseMenu", "Menu", palette::cloud, &GamePlayScript::BtnMenu}}},
        {1, "FailPopup", "Oops! Try again", {760, 400}, palette::berry, nullptr, nullptr,
         Buttons{{"BtnFailReplay", "Again", palette::sun, &GamePlayScript::BtnReplay},
                 {"BtnFailMenu", "Menu", palette::cloud, &GamePlayScript::BtnMenu}}},
        {2, "CompletePopup", "Well done!", {760, 460}, palette::grass, "Stars1", &screen.stars1,
         Buttons{{"BtnNext", "Next", palette::grass, &GamePlayScript::BtnNextLevel},
                 {"BtnCompleteReplay", "Again", palette::sun, &GamePlayScript::BtnReplay},
                 {"BtnCompleteMenu", "Menu", palette::cloud, &GamePlayScript::BtnMenu}},
         true},
        {3, "AllCompletePopup", "You won every level!", {800, 460}, palette::berry, "Stars2", &screen.stars2,
         Buttons{{"BtnAllNext", "Levels", palette::grass, &GamePlayScript::BtnNextLevel},
                 {"BtnAllReplay", "Again", palette::sun, &GamePlayScript::BtnReplay},
                 {"BtnAllMenu", "Menu", palette::cloud, &GamePlayScript::BtnMenu}},
         true},
        {5, "RatePopup", "Do you like the game?", {720, 360}, palette::ink, nullptr, nullptr,
         Buttons{{"BtnRateUs", "Rate it", palette::sun, &GamePlayScript::BtnRateUs},
                 {"BtnNo", "Later", palette::cloud, &GamePlayScript::BtnNo}}},
    };
    for (const PopupDesc& popupDesc : popups) {
        Object& p = popup(canvas, popupDesc.name, popupDesc.title, popupDesc.cardSize, popupDesc.titleColor);
        // Relies on popup() naming its card "Card"; the result of find is used unchecked, so the
        // two names must change together.
        Object& card = p.transform().find("Card")->object();
        if (popupDesc.stars) starRow(card, popupDesc.starRowName, *popupDesc.stars);
        if (popupDesc.showsTime) resultTime(card);
        // Only the fail popup has this line. It starts empty, and the screen keeps the pointer so
        // that the reason can be written in later.
        if (popupDesc.index == 1)
            screen.failReason = &ui::label(card, "FailReason", centred({popupDesc.cardSize.x - 60, 60}, {0, 40}), "",
                                           38, palette::ink);
        // The buttons' centre is 90 above the card's lower edge: y = -110 on a card 400 high. At a
        // height of 90 they leave 45 free beneath them.
        buttonRow(card, s, -popupDesc.cardSize.y / 2 + 90, popupDesc.buttons);
        screen.popups[static_cast<std::size_t>(popupDesc.index)] = p;
    }
    {
        // Built apart from the table because its scheme buttons call Game_Controller, and a
        // PopupButton can only hold an operation of GamePlayScript.
        Object& p = popup(canvas, "SettingsPopup", "How do you drive?", {860, 420}, palette::ink);
        Object& card = p.transform().find("Card")->object();
        struct Scheme {
            const char* name;
            const char* caption;
            void (Game_Controller::*choose)();
        };
        // The order here sets both the place from left to right and the index in
        // screen.btnControls: 0 for the buttons, 1 for the wheel, 2 for tilt.
        const std::array<Scheme, 3> schemes = {{{"BtnTouch", "Buttons", &Game_Controller::TouchScreenControls},
                                                {"BtnSteering", "Wheel", &Game_Controller::SteeringControls},
                                                {"BtnTilt", "Tilt", &Game_Controller::TiltControls}}};
        for (int i = 0; i < 3; ++i) {
            const Scheme& scheme = schemes[static_cast<std::size_t>(i)];
            // The set-up controller is made after the screen, so the buttons find it when pressed.
            auto choose = [choose = scheme.choose] {
                if (Game_Controller* setUp = Game_Controller::Static.get()) (setUp->*choose)();
            };
            // Centres at -260, 0 and 260 with a width of 240 leave 20 between the buttons.
            engine::Button& b = ui::button(card, scheme.name, centred({240, 150}, {-260.0f + 260.0f * i, -40}),
                                           scheme.caption, engine::Color::white(), choose, 36);
            screen.btnControls.emplace_back(b.object());
        }
        // The picture's quality, for a machine that draws the smooth one too slowly (or one
        // that can afford it after all); the window applies it and remembers it.
        auto graphicsCaption = [&host] {
            // Names the level in use now, not the one a press would bring. It asks the service on
            // each call, so after a change it has to be called again for a fresh text.
            return std::string("Graphics: ") +
                   (host.service<engine::GraphicsQuality>().level() == engine::QualityLevel::Smooth ? "Smooth" : "Fast");
        };
        // Made without an action and subscribed afterwards, because the action needs the finished
        // button in order to rewrite its caption.
        engine::Button& graphics = ui::button(card, "BtnGraphics", centred({340, 64}, {0, -165}), graphicsCaption(),
                                              engine::Color::white(), nullptr, 28);
        graphics.onClick().subscribe([&host, caption = engine::Ref<engine::Object>(graphics.object()), graphicsCaption] {
            engine::GraphicsQuality& quality = host.service<engine::GraphicsQuality>();
            // Smooth turns to Fast, and anything else turns to Smooth. The choice comes before the
            // caption is rebuilt, otherwise the button would go on showing the old level.
            quality.choose(quality.level() == engine::QualityLevel::Smooth ? engine::QualityLevel::Fast
                                                                           : engine::QualityLevel::Smooth);
            // The button is held by Ref and its text is looked up on each press; if either is
            // missing, the quality has still been changed and only the caption is skipped.
            if (caption)
                if (engine::Text* text = caption->getComponentInChildren<engine::Text>()) text->setText(graphicsCaption());
        });
        screen.popups[6] = p;
    }
    // Both loading panels come after the popups on the canvas, so they cover an open popup too.
    screen.loading = loadingPanel(canvas, "Loading", "Loading...");
    screen.loadingAd = loadingPanel(canvas, "LoadingAd", "Getting your toy ready...");

    // The rate popup leads to the store: a grown-up opens it.
    buildParentalGate(host);

    out.clock = &host.createObject("TimeHandler").addComponent<TimeHandler>();

    // After the screen, which it reaches in its creation step.
    Game_Controller& setUp = host.createObject("Game_Controller").addComponent<Game_Controller>();
    setUp.mainCamera = camera;
    // The same settings object the driving controls were given, so a scheme chosen through the
    // controller and the layout on the screen work from one set of values.
    setUp.vehicleSettings = out.vehicleSettings;
    out.setUp = &setUp;
    return out;
}

} // namespace scenes
