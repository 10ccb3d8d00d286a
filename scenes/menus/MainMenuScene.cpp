/*
 * Builds the title screen: a 3D playroom behind, a canvas of buttons in front, and three dialogs
 * that start hidden. One `MainMenu` controller is made before the canvas, since nearly every
 * button calls one of its methods through a `Ref`; the dialogs are handed to it at the end, once
 * they exist. Sibling order on the canvas decides what covers what, so the order of the calls in
 * `buildMainMenu` is part of the layout.
 */
#include "scenes/menus/MainMenuScene.h"

#include "scenes/common/ParentalGatePanel.h"

#include "engine/platform/PlatformServices.h"
#include "game/menus/MainMenu.h"
#include "game/services/MobAdsNetwork.h"
#include "scenes/menus/MenuBackdrop.h"
#include "scenes/menus/MenuCommon.h"
#include "scenes/menus/MoreGamesPanel.h"
#include "scenes/common/SceneUi.h"

namespace scenes {

namespace {

using engine::Object;
using engine::Vec2;
using ui::centred;
namespace palette = ui::palette;

// A dimmed full-screen layer with a card in the middle, hidden until something opens it.
Object& dialog(Object& canvas, const std::string& name, Vec2 cardSize, const std::string& title,
               const std::string& body) {
    // Returns the shade, not the card, because switching the shade hides both. Callers reach the
    // card through its name "Card" to add their buttons, so that name must stay as it is.
    Object& shade = ui::panel(canvas, name, engine::RectTransformDesc::stretched(), palette::shade);
    Object& card = ui::card(shade, "Card", centred(cardSize), palette::paper);
    // The offsets fit any card height. For 460 the title is centred at 175 and ends at 140, while
    // the body is 230 high and starts at 130. Below the body 100 units remain at this height,
    // which is where the buttons go; a height of 230 or less would leave the body no room.
    ui::label(card, "Title", centred({cardSize.x - 60, 70}, {0, cardSize.y / 2 - 55}), title, 44, palette::berry);
    // The body starts right under the title, however many lines it takes.
    ui::label(card, "Body", centred({cardSize.x - 80, cardSize.y - 230}, {0, 15}), body, 28, palette::ink,
              engine::TextAnchor::UpperCenter);
    shade.setActive(false);
    return shade;
}

} // namespace

void buildMainMenu(engine::Host& host) {
    MenuCommon common = buildMenuCommon(host);
    buildPlayroom(host, *common.camera);

    Object& facade = host.createObject("MobAdsNetwork");
    // The settings are applied as soon as the component exists, before the controller and its
    // buttons are made.
    facade.addComponent<MobAdsNetwork>().ApplySettings(host.service<engine::PlatformServices>().settings());

    Object& controller = host.createObject("MainMenu");
    MainMenu& menu = controller.addComponent<MainMenu>();
    menu.click = common.click;
    engine::Ref<MainMenu> m(menu);
    // Wraps a `MainMenu` method as a button callback. The `Ref` is tested at each press, so
    // nothing is called once the controller is gone.
    auto bind = [m](void (MainMenu::*operation)()) {
        return [m, operation] {
            if (MainMenu* target = m.get()) (target->*operation)();
        };
    };

    Object& canvas = ui::canvas(host, "MenuCanvas");
    ui::label(canvas, "Title", centred({1000, 130}, {0, 250}), "Pocket Pilots", 112, palette::berry);
    ui::label(canvas, "Subtitle", centred({1000, 60}, {0, 165}), "Drive, fly and sail your toys!", 38, palette::ink);
    ui::button(canvas, "BtnPlay", centred({340, 130}, {0, -40}), "Play!", palette::toyGreen, bind(&MainMenu::BtnPlay), 64);
    ui::button(canvas, "BtnPrivacyPolicy", centred({260, 80}, {-340, -270}), "Privacy", palette::paper,
               bind(&MainMenu::BtnPrivacyPolicy));
    ui::button(canvas, "BtnRateUs", centred({260, 80}, {0, -270}), "Rate us", palette::paper, bind(&MainMenu::RateUs));
    // Nothing in the menu opens the consent panel by itself: this button does.
    Object& consent = dialog(canvas, "Consent", {820, 460}, "Ads for grown-ups",
                             "The game is free because it shows ads. May we pick ads that fit you? "
                             "\"No thanks\" keeps every ad general.");
    engine::Ref<Object> consentRef(consent);
    // This button works on the panel directly instead of going through `MainMenu`. It keeps a
    // `Ref`, not the local reference, because the callback runs long after this function has
    // returned.
    ui::button(canvas, "BtnAdsChoice", centred({260, 80}, {340, -270}), "Ads choice", palette::paper, [consentRef] {
        if (Object* panel = consentRef.get()) panel->setActive(true);
    });
    buildMoreGamesPanel(host, canvas);
    // The consent panel was made before the ads-choice button; it must draw above the menu.
    consent.transform().setAsLastSibling();
    // The result of `find` is used unchecked, which relies on `dialog` having made a child with
    // exactly this name.
    Object& card = consent.transform().find("Card")->object();
    ui::button(card, "BtnAgree", centred({300, 90}, {-170, -150}), "Yes, that's fine", palette::grass,
               bind(&MainMenu::BtnAgree), 28);
    ui::button(card, "BtnNothanks", centred({300, 90}, {170, -150}), "No thanks", palette::cloud,
               bind(&MainMenu::BtnNothanks), 28);
    // Runs the same method as the link button in the policy dialog, so both lead to the same
    // place.
    ui::button(card, "BtnConsentReadMore", centred({220, 44}, {0, -80}), "Read more", palette::sky,
               bind(&MainMenu::BtnSiteLink), 24);

    Object& policy = dialog(canvas, "Policy", {880, 520}, "Hello, grown-ups!",
                            "Pocket Pilots saves your child's stars on this device only. "
                            "The game shows ads to stay free. Please read how we care for privacy.");
    Object& policyCard = policy.transform().find("Card")->object();
    ui::button(policyCard, "BtnSiteLink", centred({380, 70}, {0, -95}), "Read our privacy policy", palette::sky,
               bind(&MainMenu::BtnSiteLink), 26);
    ui::button(policyCard, "BtnAccept", centred({300, 90}, {-170, -190}), "Accept", palette::grass,
               bind(&MainMenu::BtnAccept), 32);
    ui::button(policyCard, "BtnDecline", centred({300, 90}, {170, -190}), "Decline", palette::cloud,
               bind(&MainMenu::BtnDecline), 32);

    // The policy and exit dialogs are created after the consent panel was moved to the end, so
    // they come later still and draw above it.
    Object& exit = dialog(canvas, "Dailog", {720, 400}, "Leaving already?", "Do you want to stop playing?");
    Object& exitCard = exit.transform().find("Card")->object();
    ui::button(exitCard, "BtnYes", centred({240, 90}, {-140, -120}), "Yes", palette::cloud, bind(&MainMenu::BtnYes));
    ui::button(exitCard, "BtnNo", centred({240, 90}, {140, -120}), "No, play!", palette::grass, bind(&MainMenu::BtnNo));

    // The controller had to exist before the buttons could be bound to it, but its dialogs can
    // only be set here, after they have been built.
    menu.Dailog = exit;
    menu.policy = policy;
    menu.consent = consent;
    buildParentalGate(host);
}

} // namespace scenes
