// Both menu scenes as a player without a mouse and on odd windows sees them: every button stays
// inside the window from 4:3 to 21:9, the arrow keys reach every button that can be pressed,
// and a pad's A presses the focused one.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/controls/FocusNavigator.h"
#include "engine/ui/UiService.h"
#include "game/menus/LevelSelection.h"
#include "game/progress/_PlayerPrefs.h"
#include "tests/scenes/SceneTestKit.h"

using namespace engine;
using scenetest::named;
using scenetest::shown;
using testsupport::GameTestHost;

namespace {

struct WindowSize {
    int width, height;
};
const WindowSize windowSizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}};

void eachObject(Object& o, const std::function<void(Object&)>& visit) {
    visit(o);
    for (Transform* child : o.transform().children())
        eachObject(child->object(), visit);
}

// Every button of the scene, shown or hidden (dialogs and later pages too).
std::vector<Button*> allButtons(Host& host) {
    std::vector<Button*> out;
    for (Object* root : host.rootObjects())
        eachObject(*root, [&](Object& o) {
            if (Button* b = o.getComponent<Button>()) out.push_back(b);
        });
    return out;
}

FocusNavigator& navigatorOf(Host& host) {
    return *named(host, "FocusNavigator")->getComponent<FocusNavigator>();
}

std::string nameOf(const Button* b) {
    return b ? b->object().name() : "(none)";
}

// The buttons the arrow keys lead to, starting where the first key puts the ring. From each
// button reached, each arrow is tried in turn.
std::set<std::string> reachedByArrows(GameTestHost& host) {
    FocusNavigator& nav = navigatorOf(host);
    testsupport::pressKey(host, Key::DownArrow);
    std::set<std::string> seen;
    std::vector<Button*> todo{nav.focused()};
    while (!todo.empty()) {
        Button* b = todo.back();
        todo.pop_back();
        if (!b || !seen.insert(nameOf(b)).second) continue;
        for (Key arrow : {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow}) {
            nav.focus(b);
            testsupport::pressKey(host, arrow);
            todo.push_back(nav.focused());
        }
    }
    return seen;
}

std::set<std::string> namesOf(const std::vector<Button*>& buttons) {
    std::set<std::string> out;
    for (const Button* b : buttons)
        out.insert(nameOf(b));
    return out;
}

class MenuLayoutTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MenuLayoutTest, EveryButtonStaysInsideTheWindowFromFourByThreeToTwentyOneByNine) {
    for (const WindowSize& size : windowSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        GameTestHost host;
        host.service<Screen>().setSize(size.width, size.height);
        scenetest::open(host, GetParam());
        auto& ui = host.service<UiService>();
        const std::vector<Button*> buttons = allButtons(host);
        ASSERT_GT(buttons.size(), 5u);
        for (const Button* b : buttons) {
            const UiRect r = ui.screenRectOf(b->object());
            EXPECT_GE(r.min.x, 0) << nameOf(b);
            EXPECT_GE(r.min.y, 0) << nameOf(b);
            EXPECT_LE(r.max.x, static_cast<float>(size.width)) << nameOf(b);
            EXPECT_LE(r.max.y, static_cast<float>(size.height)) << nameOf(b);
            EXPECT_GT(r.width(), 20) << nameOf(b) << " keeps a size a finger can hit";
        }
        for (const char* extra : {"StarIcon", "StarCounter", "Title"})
            if (Object* o = named(host, extra)) {
                const UiRect r = ui.screenRectOf(*o);
                EXPECT_TRUE(r.min.x >= 0 && r.max.x <= size.width && r.min.y >= 0 && r.max.y <= size.height) << extra;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(BothMenus, MenuLayoutTest, ::testing::Values(scenes::kMainMenu, scenes::kLevelSelection));

TEST(MenuNavigationTest, TheArrowsReachEveryButtonOfTheMainMenuAndItsDialogs) {
    GameTestHost host;
    scenetest::open(host, scenes::kMainMenu);
    FocusNavigator& nav = navigatorOf(host);
    EXPECT_EQ(nav.focused(), nullptr) << "no ring before a key is pressed";
    ASSERT_TRUE(shown(host, "Policy"));
    EXPECT_EQ(reachedByArrows(host), (std::set<std::string>{"BtnSiteLink", "BtnAccept", "BtnDecline"}))
        << "the dialog keeps the focus";
    ASSERT_NE(nav.ring(), nullptr);
    EXPECT_TRUE(nav.ring()->transform().children().front()->object().activeInHierarchy()) << "the ring shows";

    // The pad's A presses the focused button.
    nav.focus(named(host, "BtnAccept")->getComponent<Button>());
    testsupport::pressKey(host, Key::JoystickButton0);
    EXPECT_FALSE(shown(host, "Policy"));

    const std::set<std::string> menu = reachedByArrows(host);
    EXPECT_EQ(menu, namesOf(nav.reachable()));
    EXPECT_EQ(menu, (std::set<std::string>{"BtnPlay", "BtnPrivacyPolicy", "BtnRateUs", "BtnAdsChoice", "BtnMoreGames"}));

    // Escape opens the exit dialog; the focus moves into it, and Enter answers.
    testsupport::pressKey(host, Key::Escape);
    ASSERT_TRUE(shown(host, "Dailog"));
    EXPECT_EQ(reachedByArrows(host), (std::set<std::string>{"BtnYes", "BtnNo"}));
    nav.focus(named(host, "BtnNo")->getComponent<Button>());
    testsupport::pressKey(host, Key::Return);
    EXPECT_FALSE(shown(host, "Dailog"));
}

TEST(MenuNavigationTest, TheArrowsReachEveryLevelAndTheAIsTheSameAsATap) {
    GameTestHost host;
    scenetest::open(host, scenes::kLevelSelection);
    FocusNavigator& nav = navigatorOf(host);
    const std::set<std::string> reached = reachedByArrows(host);
    // Right from the page's last card turns the page to the next card, so the keys never need the
    // page arrows (the dimmed previous-page arrow is skipped in any case).
    EXPECT_EQ(reached, (std::set<std::string>{"Level1", "Level2", "Level3", "Level4", "Level5", "BtnBack", "BtnStart"}));

    nav.focus(named(host, "BtnNext")->getComponent<Button>());
    testsupport::pressKey(host, Key::JoystickButton0);
    host.advanceSeconds(0.5);
    EXPECT_TRUE(shown(host, "Page2"));
    EXPECT_TRUE(namesOf(nav.reachable()).count("Level5")) << "the next page's levels are reachable";

    // A locked level's popup takes the focus; its OK closes it from the keyboard.
    nav.focus(named(host, "Level5")->getComponent<Button>());
    testsupport::pressKey(host, Key::Return);
    host.advanceSeconds(0.2);
    ASSERT_TRUE(shown(host, "L5C"));
    testsupport::pressKey(host, Key::DownArrow);
    EXPECT_EQ(nameOf(nav.focused()), "BtnOk");
    testsupport::pressKey(host, Key::Space);
    host.advanceSeconds(0.2);
    EXPECT_FALSE(shown(host, "L5C"));
}

TEST(MenuNavigationTest, TheSelectedCardIsTheFocusAndTheArrowsGoCardByCardAcrossThePages) {
    GameTestHost host;
    _PlayerPrefs::SetLevelNumber(12);
    scenetest::open(host, scenes::kLevelSelection);
    FocusNavigator& nav = navigatorOf(host);
    auto* selection = named(host, "LevelSelection")->getComponent<LevelSelection>();
    ASSERT_NE(selection, nullptr);
    auto outlinesShown = [&] {
        int n = 0;
        for (const auto& outline : selection->outlines) n += outline->activeSelf() ? 1 : 0;
        return n;
    };
    auto ringShown = [&] { return nav.ring()->transform().find("Ring")->object().activeSelf(); };

    testsupport::pressKey(host, Key::DownArrow);
    ASSERT_EQ(nameOf(nav.focused()), "Level" + std::to_string(selection->levelNum));
    for (int step = 0; step < 5; ++step) {
        const int from = selection->levelNum;
        testsupport::pressKey(host, Key::RightArrow);
        ASSERT_EQ(selection->levelNum, from + 1);
        EXPECT_EQ(nameOf(nav.focused()), "Level" + std::to_string(from + 1));
        EXPECT_EQ(outlinesShown(), 1) << "one highlight";
        EXPECT_FALSE(ringShown()) << "no focus ring over the card's own outline";
        EXPECT_TRUE(shown(host, "Page" + std::to_string(selection->levelNum > 8 ? 3 : selection->levelNum > 4 ? 2 : 1)));
    }
    testsupport::pressKey(host, Key::LeftArrow);
    EXPECT_EQ(nameOf(nav.focused()), "Level" + std::to_string(selection->levelNum));

    // A tapped card takes the focus along.
    const int tapped = selection->levelNum == 6 ? 7 : 6;
    scenetest::tap(host, "Level" + std::to_string(tapped));
    host.advanceFrames(1);
    EXPECT_EQ(selection->levelNum, tapped);
    EXPECT_EQ(nameOf(nav.focused()), "Level" + std::to_string(tapped));
    EXPECT_EQ(outlinesShown(), 1);
}

} // namespace
