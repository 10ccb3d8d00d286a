// The level selection scene: locks, outlines, stars, popups, paging, and starting a level.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelSelection.h"
#include "game/progress/_PlayerPrefs.h"
#include "kits/ads/InterstitialAd.h"
#include "scenes/menus/LevelSelectionScene.h"
#include "tests/scenes/SceneTestKit.h"
#include "tests/support/TempDirectory.h"

using namespace engine;
using scenetest::named;
using scenetest::shown;
using scenetest::tap;
using testsupport::GameTestHost;

namespace {

// Test cases fill this struct by position: {5, 5, {3, 2, 3, 1}} sets level, current and the first
// four stars and leaves the rest 0. Moving or inserting a field would silently shift the values of
// all such cases.
struct Progress {
    int level = 0;
    int current = 0;
    std::array<int, 12> stars{};
    int l6 = 0, l9 = 0, all = 0;
};

// Writes all the fields, zeros included. stars[0] belongs to level 1, hence the i + 1. Callers
// build their GameTestHost first and open the scene afterwards, so that the scene starts from this
// progress.
void store(const Progress& p) {
    _PlayerPrefs::SetLevelNumber(p.level);
    _PlayerPrefs::SetCurrentLevelNumber(p.current);
    for (int i = 0; i < 12; ++i) _PlayerPrefs::SetLevelStars(i + 1, p.stars[static_cast<std::size_t>(i)]);
    _PlayerPrefs::SetLevel6(p.l6);
    _PlayerPrefs::SetLevel9(p.l9);
    _PlayerPrefs::SetAllLevelCompletion(p.all);
}

// Neither lookup is checked before it is dereferenced, so the level selection scene must already
// be open.
LevelSelection& selectionOf(Host& host) { return *named(host, "LevelSelection")->getComponent<LevelSelection>(); }

// Gives the 1-based numbers of the levels whose lock object is switched off, in rising order. It
// reads activeSelf, the object's own switch, so levels on pages that are not in view count too.
std::vector<int> unlocked(LevelSelection& s) {
    std::vector<int> out;
    for (int i = 0; i < 12; ++i)
        if (!s.locks[static_cast<std::size_t>(i)]->activeSelf()) out.push_back(i + 1);
    return out;
}

// Returns the outlined level from 1 to 12, or 0 when no outline is on. The scan goes on after a
// hit so that a second outline is noticed.
int outlined(LevelSelection& s) {
    int found = 0;
    for (int i = 0; i < 12; ++i)
        if (s.outlines[static_cast<std::size_t>(i)]->activeSelf()) {
            // At the first hit found is still 0. If levels 4 and 7 were both outlined, the second
            // hit would see 4 here and fail the test.
            EXPECT_EQ(found, 0) << "only one outline shows";
            found = i + 1;
        }
    return found;
}

// StarsOf takes the level number itself, not an array index, unlike locks and outlines.
int starsShown(LevelSelection& s, int level) {
    int n = 0;
    for (auto& star : *s.StarsOf(level)) n += star->activeSelf() ? 1 : 0;
    return n;
}

// Each case stores a progress, opens the scene on it and compares the stored numbers, the locks,
// the outline, the stars and the counter with what is expected.
TEST(LevelSelectionTest, TheGridFollowsTheStoredProgress) {
    struct Case {
        const char* what;
        Progress progress;
        std::vector<int> open;
        // Expected both as the outlined level and as levelNum. With all levels open, last played 7
        // gives 8, while last played 12 gives 1; with only five levels open, last played 5 stays
        // 5.
        int highlighted;
        // The stars drawn, which can differ from those stored: level 3 with 1 stored star shows 3,
        // and level 12 with 3 stored stars shows 0 while the all-levels flag is 0.
        std::array<int, 12> stars;
        // The sum of the stored stars, not of those drawn. In the case "level 3 won slowly" the
        // store holds 2 + 1 + 1 = 4, though 2 + 1 + 3 stars are on screen.
        int total;
    };
    std::array<int, 12> all3;
    // An array declared without an initialiser holds indeterminate values, so it must be filled
    // before a case copies it.
    all3.fill(3);
    std::array<int, 12> mixed = {3, 2, 1, 2, 1, 3, 2, 2, 3, 1, 2, 1};
    const std::vector<Case> cases = {
        {"fresh install", {}, {1}, 1, {}, 0},
        {"level 5 open and last played", {5, 5, {3, 2, 3, 1}}, {1, 2, 3, 4, 5}, 5, {3, 2, 3, 1}, 9},
        {"all open, level 12 last played", {12, 12, mixed, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1,
         {3, 2, 3, 2, 1, 3, 2, 2, 3, 1, 2, 3}, 23},
        {"all open, level 7 last played", {12, 7, all3, 1, 1, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 8,
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0}, 36},
        {"level 3 won slowly still shows three", {4, 3, {2, 1, 1}}, {1, 2, 3, 4}, 3, {2, 1, 3}, 4},
        {"level 12 open but never won", {12, 12, all3, 1, 1, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1,
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0}, 36},
    };
    for (const Case& c : cases) {
        // Built inside the loop, so each case opens the scene on a host of its own.
        GameTestHost host;
        store(c.progress);
        scenetest::open(host, scenes::kLevelSelection);
        LevelSelection& s = selectionOf(host);
        // Opening the scene raises a stored 0 to 1; the fresh install case stores 0 for both
        // numbers and expects 1 for both.
        EXPECT_EQ(_PlayerPrefs::GetLevelNumber(), std::max(1, c.progress.level)) << c.what;
        EXPECT_EQ(_PlayerPrefs::GetCurrentLevelNumber(), std::max(1, c.progress.current)) << c.what;
        EXPECT_EQ(unlocked(s), c.open) << c.what;
        EXPECT_EQ(outlined(s), c.highlighted) << c.what;
        EXPECT_EQ(s.levelNum, c.highlighted) << c.what;
        for (int level = 1; level <= 12; ++level)
            EXPECT_EQ(starsShown(s, level), c.stars[static_cast<std::size_t>(level - 1)]) << c.what << ", level " << level;
        EXPECT_EQ(_PlayerPrefs::GetTotalStars(), c.total) << c.what;
        EXPECT_EQ(s.starCounter->text(), std::to_string(c.total)) << c.what;
        EXPECT_TRUE(shown(host, "Page1")) << "the first page stays in view";
    }
}

// Level 1 has 7 stored stars and level 2 has -2. They must show as 3 and 0, the nearest ends of
// the range.
TEST(LevelSelectionTest, AStoredStarValueOutsideZeroToThreeDoesNotBreakTheGrid) {
    GameTestHost host;
    store({3, 1, {7, -2}});
    scenetest::open(host, scenes::kLevelSelection);
    LevelSelection& s = selectionOf(host);
    EXPECT_EQ(starsShown(s, 1), 3);
    EXPECT_EQ(starsShown(s, 2), 0);
}

// Levels 1 to 3 are open here, so 9 and 4 are locked and 2 is not.
TEST(LevelSelectionTest, LockedLevelsShowTheirConditionUntilOk) {
    GameTestHost host;
    store({3, 1});
    scenetest::open(host, scenes::kLevelSelection);
    // Level9 is on the third page, so two page turns come before it can be tapped.
    tap(host, "BtnNext");
    tap(host, "BtnNext");
    tap(host, "Level9");
    EXPECT_TRUE(shown(host, "L9C"));
    for (int level = 2; level <= 12; ++level) {
        if (level != 9) {
            EXPECT_FALSE(shown(host, "L" + std::to_string(level) + "C")) << level;
        }
    }
    selectionOf(host).BtnLevel(4); // behind the popup: as a binding would
    EXPECT_TRUE(shown(host, "L9C")) << "stays until OK";
    // Choosing a second locked level adds its popup and leaves the first one open, and the outline
    // moves to it although it is locked. A single OK must then close both.
    EXPECT_TRUE(shown(host, "L4C"));
    EXPECT_EQ(outlined(selectionOf(host)), 4);
    tap(host, "BtnOk");
    for (int level = 2; level <= 12; ++level) EXPECT_FALSE(shown(host, "L" + std::to_string(level) + "C")) << level;
    selectionOf(host).BtnLevel(2);
    EXPECT_FALSE(shown(host, "L2C")) << "an open level has no popup";
}

// The levels checked lie at the edges of the rules: 6 is the last opened by a win, 7 and 9 bound
// the 14-star group, and 10 and 12 bound the 24-star group.
TEST(LevelSelectionTest, PopupsStateTheRealUnlockRules) {
    EXPECT_EQ(scenes::unlockRuleText(2), "Win level 1 to open level 2!");
    EXPECT_EQ(scenes::unlockRuleText(6), "Win level 5 to open level 6!");
    EXPECT_EQ(scenes::unlockRuleText(7), "Collect 14 stars to open level 7!");
    EXPECT_EQ(scenes::unlockRuleText(9), "Collect 14 stars to open level 9!");
    EXPECT_EQ(scenes::unlockRuleText(10), "Collect 24 stars to open level 10!");
    EXPECT_EQ(scenes::unlockRuleText(12), "Collect 24 stars to open level 12!");
}

TEST(LevelSelectionTest, PagingStopsAtTheLastPageAndDimsItsArrow) {
    GameTestHost host;
    scenetest::open(host, scenes::kLevelSelection);
    LevelSelection& s = selectionOf(host);
    // The names run against the direction of paging: left holds the arrow that goes forward
    // (BtnNext) and right the one that goes back (BtnPrevious).
    auto* nextImage = s.left->getComponent<Image>();
    EXPECT_FALSE(s.right->getComponent<Button>()->enabled()) << "no page before the first";
    tap(host, "BtnNext");
    EXPECT_TRUE(shown(host, "Page2"));
    EXPECT_TRUE(s.right->getComponent<Button>()->enabled());
    EXPECT_EQ(s.right->getComponent<Image>()->color(), (Color{1, 1, 1, 1}));
    tap(host, "BtnNext");
    EXPECT_TRUE(shown(host, "Page3"));
    EXPECT_FALSE(shown(host, "Page2"));
    EXPECT_FALSE(s.left->getComponent<Button>()->enabled());
    // At the last page the arrow is dimmed by alpha alone, 0.7 instead of 1; its colour stays
    // white.
    EXPECT_EQ(nextImage->color(), (Color{1, 1, 1, 0.7f}));
    // Called directly because the arrow's button is disabled by now. Counter is the page index
    // from 0, so it must stay 2 on Page3 and not go on to 3.
    s.BtnLeft(); // a third press only clicks
    EXPECT_EQ(s.Counter, 2);
    EXPECT_TRUE(shown(host, "Page3"));
    tap(host, "BtnPrevious");
    EXPECT_TRUE(shown(host, "Page2"));
    EXPECT_TRUE(s.left->getComponent<Button>()->enabled());
}

// Nothing is stored beforehand, so level 5 is locked when it is selected.
TEST(LevelSelectionTest, StartWithALockedLevelSelectedDoesNothing) {
    GameTestHost host;
    scenetest::open(host, scenes::kLevelSelection);
    LevelSelection& s = selectionOf(host);
    s.BtnLevel(5);
    s.click->stop();
    tap(host, "BtnOk");
    // Silences the click of the OK button. Without this, a sound still playing from that tap would
    // look like one made by Start.
    s.click->stop();
    tap(host, "BtnStart");
    EXPECT_FALSE(s.click->isPlaying()) << "no sound";
    EXPECT_FALSE(shown(host, "LoadingAd"));
    EXPECT_FALSE(shown(host, "LoadingMenu"));
    EXPECT_EQ(_PlayerPrefs::GetCurrentLevelNumber(), 1);
    // Longer than the four seconds a level takes to load after Start, so a load begun by mistake
    // would show.
    host.advanceSeconds(6);
    EXPECT_EQ(host.scenes().activeSceneName(), "1_LevelSelection");
}

TEST(LevelSelectionTest, BackReturnsToTheMainMenu) {
    GameTestHost host;
    scenetest::open(host, scenes::kLevelSelection);
    testsupport::pressKey(host, Key::Escape);
    host.runFrame(testsupport::kFrame);
    EXPECT_EQ(host.scenes().activeSceneName(), "0_MainMenu");
}

// A save that is a folder, a pipe or a device link can never be written: every start loses what is won.
// The level selection says so on screen, with the file it means, and the log says it once.
TEST(LevelSelectionTest, ASaveThatCannotBeWrittenIsNamedOnScreenAndInTheLog) {
    struct Case {
        const char* what;
        // Puts an obstacle at the path of the save. The void return type is what lets the pipe
        // case use ASSERT_EQ, which on failure returns from the lambda only.
        std::function<void(const std::filesystem::path&)> make;
        bool saves;
    };
    const Case cases[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, false},
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, false},
        {"a device link", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/null", p); }, false},
        {"nothing yet (a fresh start)", [](const std::filesystem::path&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the host, so it is destroyed after it: the host, which owns the store,
        // goes first and the folder last.
        platformtest::TempDirectory folder;
        const auto file = folder / "preferences.db";
        c.make(file);
        // The obstacle is in place and the log is emptied just before the store is built, so the
        // count below covers only what building the store reports.
        Log::clear();
        auto store = std::make_unique<SqlitePreferences>(file);
        int lines = 0;
        for (const auto& entry : Log::entries())
            lines += entry.level == LogLevel::Error && entry.text.find(file.string()) != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, c.saves ? 0 : 1) << "said once in the log";
        GameTestHost host(NetworkReachability::NotReachable, std::move(store));
        scenetest::open(host, scenes::kLevelSelection);
        Object* note = named(host, "ProgressNotSaved");
        if (c.saves) {
            // For a save that works, a missing note and a hidden one are equally right.
            EXPECT_TRUE(note == nullptr || !note->activeInHierarchy());
            continue;
        }
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->activeInHierarchy());
        const Text& text = *note->getComponentInChildren<Text>();
        EXPECT_NE(text.text().find(file.string()), std::string::npos) << text.text();
    }
}

TEST(LevelLoadingTest, EachLevelLoadsItsVehiclesSceneFourSecondsAfterStart) {
    struct Case {
        int level;
        const char* scene;
    };
    for (const Case& c : {Case{6, "RC Car OI"}, Case{9, "Boat Racing"}, Case{11, "RC Heli OI"}, Case{1, "RC Car OI"},
                          Case{2, "RC Heli OI"}, Case{3, "Boat Racing"}}) {
        GameTestHost host;
        // Level 12 is the highest open level, so each of the cases can be started.
        store({12, 1});
        scenetest::open(host, scenes::kLevelSelection);
        selectionOf(host).BtnLevel(c.level);
        tap(host, "BtnStart");
        EXPECT_EQ(_PlayerPrefs::GetCurrentLevelNumber(), c.level);
        EXPECT_TRUE(shown(host, "LoadingAd")) << "online";
        // The checks close in on four seconds: at 3.8 s the menu must still be active, and the new
        // scene must appear within the next 0.5 s.
        host.advanceSeconds(3.8);
        EXPECT_EQ(host.scenes().activeSceneName(), "1_LevelSelection") << c.level;
        // Read at the moment the new scene is first seen active, to prove that the chosen level is
        // already stored by then. The -1 matches no level if the scene never comes.
        int levelSeenByTheNewScene = -1;
        const bool loaded = host.advanceUntil(
            [&] {
                if (host.scenes().activeSceneName() == c.scene) {
                    levelSeenByTheNewScene = _PlayerPrefs::GetCurrentLevelNumber();
                    return true;
                }
                return false;
            },
            0.5);
        EXPECT_TRUE(loaded) << c.level;
        EXPECT_EQ(levelSeenByTheNewScene, c.level);
    }
}

TEST(LevelLoadingTest, OfflineTheOfflinePanelShowsAndNoInterstitialOpens) {
    GameTestHost host(NetworkReachability::NotReachable);
    // Level 3 is both open and last played, so it is already selected and Start needs no tap on a
    // level.
    store({3, 3});
    scenetest::open(host, scenes::kLevelSelection);
    tap(host, "BtnStart");
    EXPECT_TRUE(shown(host, "LoadingMenu"));
    EXPECT_FALSE(shown(host, "LoadingAd"));
    host.advanceSeconds(4.2);
    EXPECT_EQ(host.scenes().activeSceneName(), "Boat Racing");
    EXPECT_TRUE(host.ads->requests().empty());
    EXPECT_TRUE(host.ads->calls().empty()) << "nothing was shown";
    bool reported = false;
    // The whole parameter map is compared, so an event with an extra parameter would not count.
    for (const auto& e : host.reported())
        if (e.name == "LevelsSelection" && e.parameters == std::map<std::string, std::string>{{"LevelsSelected", "None"}})
            reported = true;
    EXPECT_TRUE(reported);
}

// From the main menu through the consent answer to the level selection and the chosen level.
TEST(LevelLoadingTest, EndToEndTheInterstitialIsOfferedTwoSecondsAfterStart) {
    GameTestHost host;
    scenetest::open(host, scenes::kMainMenu);
    tap(host, "BtnAccept");
    // Set before initialisation completes, so that the first interstitial load fails and none is
    // ready when Start is pressed.
    host.ads->failNextLoad("pp-interstitial-1", "No fill");
    host.ads->completeInitialization();
    host.advanceFrames(3);
    tap(host, "BtnPlay");
    host.advanceSeconds(1.6);
    ASSERT_EQ(host.scenes().activeSceneName(), "1_LevelSelection");
    auto interstitialRequests = [&] {
        return std::count_if(host.ads->requests().begin(), host.ads->requests().end(),
                             [](const auto& r) { return r.kind == kits::ads::AdKind::Interstitial; });
    };
    // Earlier requests are counted first, so the checks below see only what Start adds.
    const auto before = interstitialRequests();
    tap(host, "BtnStart");
    host.advanceSeconds(1.85);
    EXPECT_EQ(interstitialRequests(), before);
    // 1.85 s + 0.2 s = 2.05 s, just past the two-second mark. The 2.2 s that follow reach 4.25 s,
    // past the four seconds of the level load.
    host.advanceSeconds(0.2);
    EXPECT_EQ(interstitialRequests(), before + 1) << "nothing loaded: the next unit is requested at 2 s";
    EXPECT_EQ(host.ads->requests().back().adUnitId, "pp-interstitial-2");
    host.advanceSeconds(2.2);
    EXPECT_EQ(host.scenes().activeSceneName(), "RC Car OI");
    EXPECT_TRUE(MobAdsNetwork::instance) << "the facade outlives the scene change";
}

} // namespace
