// The grown-ups' gate before every way out of the game: nothing opens until it is answered, a wrong
// answer just closes it (play goes on), the right one opens the link.
#include <gtest/gtest.h>

#include <functional>

#include "game/gameplay/GamePlayScript.h"
#include "game/progress/_PlayerPrefs.h"
#include "tests/scenes/car/CarSceneKit.h"
#include "tests/support/ParentalGateAnswer.h"

using scenetest::shown;
using scenetest::tap;
using testsupport::GameTestHost;

namespace {

// Runs each way out of the game through one script: reach the button, press it, answer wrongly,
// press again, answer rightly, and compare the opened link. A Way supplies what differs, namely
// how to reach the button, which link to expect, and how to bring the button back if its panel
// closed. The host's launcher records calls instead of the test looking at a browser, so an empty
// list means nothing was opened. The remaining tests cover the question's wording, closing the
// gate, and a scene that has none.
struct Way {
    const char* name;
    // Opens the scene and brings the button in reach (opens the panel it sits on); its name.
    std::function<const char*(GameTestHost&)> reach;
    std::function<std::string(GameTestHost&)> link;
    // Brings it in reach again after its first press, when that closed its panel.
    std::function<void(GameTestHost&)> again = [](GameTestHost&) {};
};

std::string policyPage(GameTestHost& host) { return host.platform->settings().privacyPolicySite + "/privacy-policy.html"; }
// The store's own link, as a computer opens it: the store's web page.
std::string storePage(GameTestHost& host) {
    return host.platform->settings().storeWebHost + host.platform->settings().packageName;
}

TEST(ParentalGateTest, StandsBeforeEachOutsideLinkAndClosesOnAWrongAnswer) {
    const Way ways[] = {
        {"privacy policy",
         [](GameTestHost& host) {
             scenetest::open(host, scenes::kMainMenu);
             return "BtnSiteLink";
         },
         policyPage},
        {"consent's read more",
         [](GameTestHost& host) {
             // Stored before the menu opens, so the scene starts with the value already in place.
             host.prefs().setInt("Consent", 1);
             scenetest::open(host, scenes::kMainMenu);
             tap(host, "BtnAdsChoice");
             return "BtnConsentReadMore";
         },
         policyPage},
        {"rate us in the menu",
         [](GameTestHost& host) {
             host.prefs().setInt("Consent", 1);
             scenetest::open(host, scenes::kMainMenu);
             return "BtnRateUs";
         },
         storePage},
        {"rate us after a win",
         [](GameTestHost& host) {
             scenetest::open(host, scenes::kMainMenu);
             scenetest::openCarLevel(host, 1);
             // The popup is switched on directly, which spares the test from winning a level to
             // reach its button.
             GamePlayScript::Static->popups[5]->setActive(true);
             return "BtnRateUs";
         },
         storePage, [](GameTestHost&) { GamePlayScript::Static->popups[5]->setActive(true); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A new host for each way starts with an empty launcher record, so the single call counted
        // at the end belongs to this way.
        GameTestHost host;
        const char* button = way.reach(host);
        tap(host, button);
        EXPECT_TRUE(host.launcher->calls.empty()) << "nothing leaves before the gate";
        EXPECT_TRUE(shown(host, "GatePanel"));

        ASSERT_TRUE(testsupport::answerParentalGate(host, false));
        EXPECT_FALSE(shown(host, "GatePanel")) << "a wrong answer closes the gate";
        EXPECT_TRUE(host.launcher->calls.empty());
        // Extra frames would bring out a link that was opened late instead of during the answer.
        host.advanceFrames(2);
        EXPECT_TRUE(host.launcher->calls.empty());

        // Does nothing for most ways. The popup after a win has to be switched on again before its
        // button can be pressed.
        way.again(host);
        tap(host, button);
        ASSERT_TRUE(shown(host, "GatePanel")) << "a new question comes at the next try";
        ASSERT_TRUE(testsupport::answerParentalGate(host));
        EXPECT_FALSE(shown(host, "GatePanel"));
        ASSERT_EQ(host.launcher->calls.size(), 1u);
        // The link is the last element of the recorded call, whatever stands before it.
        EXPECT_EQ(host.launcher->calls[0].back(), way.link(host));
    }
}

TEST(ParentalGateTest, NotNowClosesItAndTheQuestionSpellsTheDigitsItWants) {
    GameTestHost host;
    scenetest::open(host, scenes::kMainMenu);
    tap(host, "BtnSiteLink");
    ParentalGate& gate = *ParentalGate::Static;
    ASSERT_EQ(gate.Expected().size(), 3u);
    const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::string spelled = "Type the numbers: ";
    // Each expected character is a digit, and taking '0' from it gives its place in the word list.
    // Digits 407 would read "Type the numbers: four, zero, seven".
    for (std::size_t i = 0; i < 3; ++i)
        spelled += (i ? ", " : "") + std::string(words[gate.Expected()[i] - '0']);
    EXPECT_EQ(gate.question->text(), spelled);
    // One blank stands for each of the three digits still to be typed.
    EXPECT_EQ(gate.typed->text(), "_ _ _");
    tap(host, "BtnGateClose");
    EXPECT_FALSE(shown(host, "GatePanel"));
    EXPECT_TRUE(host.launcher->calls.empty());
    EXPECT_FALSE(testsupport::answerParentalGate(host)) << "closed, the keypad is gone";
}

TEST(ParentalGateTest, ASceneWithoutAGateOpensNothing) {
    GameTestHost host;
    // No scene has been loaded, so there is no gate to ask the question. The call must log an
    // error and must not fall through to the link.
    ParentalGate::OpenOutsideLink("https://example.test/");
    EXPECT_TRUE(host.launcher->calls.empty());
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, "ParentalGate: this scene has no gate"));
}

} // namespace
