/*
 * Runs the level grid on top of the saved progress: start fills in missing defaults, then derives
 * the locks, the star total, the preselected level and the star images from it. A card press only
 * changes levelNum, the outline and perhaps a popup; nothing about the choice is saved until
 * BtnStart. That stores the level and starts two timed sequences side by side, one offering the ad
 * and one loading the scene from the stored number.
 */
#include "game/menus/LevelSelection.h"

#include <string>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/SceneArray.h"
#include "game/SceneNames.h"
#include "game/effects/FadeScript.h"
#include "game/menus/MenuScreen.h"
#include "game/progress/_PlayerPrefs.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/MobAdsNetwork.h"

namespace {
constexpr const char* owner = "LevelSelection";
} // namespace

void LevelSelection::start() {
    menus::ResumeNormalPlay(host());
    levelNum = 1;
    Counter = 0;
    menus::MusicToFullVolume(host(), owner);
    menus::KeepScreenAwake(host());
    // These defaults must come before anything below reads the progress: with 0 open levels even
    // level 1 would keep its lock, and no level would be preselected.
    if (_PlayerPrefs::GetLevelNumber() == 0) _PlayerPrefs::SetLevelNumber(1);
    if (_PlayerPrefs::GetCurrentLevelNumber() == 0) _PlayerPrefs::SetCurrentLevelNumber(1);
    // With 3 levels open, the locks at index 0 to 2 are hidden, so the list needs an entry for
    // level 1 as well.
    const int open = _PlayerPrefs::GetLevelNumber();
    // A saved value beyond the grid opens what the grid has and no more.
    for (int i = 0; i < open && i < static_cast<int>(locks.size()); ++i)
        if (engine::Object* lock = locks[static_cast<std::size_t>(i)].get()) lock->setActive(false);
    TotalStars();
    CheckLevelAtStart();
    StarsSystem();
}

void LevelSelection::update() {
    if (host().service<engine::Input>().getKey(engine::Key::Escape)) BtnBack();
}

void LevelSelection::onApplicationQuit() {
    AnalyticsReporter::EventReport(analyticsScenes::LevelsSelection, analyticsGameEvents::QuitedGame);
}

void LevelSelection::PlayClick() {
    if (click) click->play();
}

// The saved total is derived from the twelve star counts and overwritten on each visit, so the
// counter always agrees with them.
void LevelSelection::TotalStars() {
    int sum = 0;
    for (int level = 1; level <= 12; ++level) sum += _PlayerPrefs::GetLevelStars(level);
    _PlayerPrefs::SetTotalStars(sum);
    if (starCounter) starCounter->setText(std::to_string(_PlayerPrefs::GetTotalStars()));
}

// Preselects the stored current level while some level is still locked. Once all 12 are open it
// moves on to the one after: current 7 gives 8, and 12 wraps round to 1.
void LevelSelection::CheckLevelAtStart() {
    SetFade();
    const int open = _PlayerPrefs::GetLevelNumber();
    const int current = _PlayerPrefs::GetCurrentLevelNumber();
    levelNum = open >= 12 ? (current == 12 ? 1 : current + 1) : current;
    Highlight(levelNum);
}

// Clears each outline first, so that whichever level was marked before, at most one stays lit.
void LevelSelection::Highlight(int level) {
    for (auto& outline : outlines)
        if (outline) outline->setActive(false);
    if (engine::Object* outline = game::sceneElement(outlines, level - 1, owner, "outlines")) outline->setActive(true);
}

LevelSelection::Objects* LevelSelection::StarsOf(int level) {
    std::array<Objects*, 12> all = {&l1Star, &l2Star, &l3Star, &l4Star, &l5Star,  &l6Star,
                                    &l7Star, &l8Star, &l9Star, &l10Star, &l11Star, &l12Star};
    if (level < 1 || level > 12) return nullptr;
    return all[static_cast<std::size_t>(level - 1)];
}

// Level 1 has no popup, so the table begins at level 2: level 2 reads index 0 and level 12 index
// 10.
engine::Object* LevelSelection::PopupOf(int level) const {
    const std::array<const engine::Ref<engine::Object>*, 11> popups = {&L2C, &L3C, &L4C,  &L5C,  &L6C, &L7C,
                                                                       &L8C, &L9C, &L10C, &L11C, &L12C};
    if (level < 2 || level > 12) return nullptr;
    return popups[static_cast<std::size_t>(level - 2)]->get();
}

// Only switches images on, never off, so the star images have to start out inactive in the scene.
void LevelSelection::ShowStars(int level, bool allThree) {
    Objects* stars = StarsOf(level);
    if (!stars) return;
    const int count = allThree ? 3 : _PlayerPrefs::GetLevelStars(level);
    // A stored value above 3 shows the three images there are; the store is outside data.
    for (int i = 0; i < count && i < 3; ++i) {
        const std::string field = "l" + std::to_string(level) + "Star";
        if (engine::Object* star = game::sceneElement(*stars, i, owner, field)) star->setActive(true);
    }
}

// A level shows its stars once the next one is open. Levels 3, 6, 9 and 12 show all three whatever
// their saved count; 6 and 9 wait for a flag of their own, and 12, with no level after it, for the
// completion flag. With 5 levels open, levels 1, 2 and 4 show their saved counts and level 3 shows
// three.
void LevelSelection::StarsSystem() {
    const int open = _PlayerPrefs::GetLevelNumber();
    if (open > 1) ShowStars(1, false);
    if (open > 2) ShowStars(2, false);
    if (open > 3) ShowStars(3, true);
    if (open > 4) ShowStars(4, false);
    if (open > 5) ShowStars(5, false);
    if (_PlayerPrefs::GetLevel6() == 1) ShowStars(6, true);
    if (open > 7) ShowStars(7, false);
    if (open > 8) ShowStars(8, false);
    if (_PlayerPrefs::GetLevel9() == 1) ShowStars(9, true);
    if (open > 10) ShowStars(10, false);
    if (open > 11) ShowStars(11, false);
    if (open > 11 && _PlayerPrefs::GetAllLevelCompletion() == 1) ShowStars(12, true);
}

// A locked level can be selected too: it gets the outline and its popup, and BtnStart then refuses
// it.
void LevelSelection::BtnLevel(int num) {
    PlayClick();
    levelNum = num;
    Highlight(num);
    Checkpopup();
}

void LevelSelection::SelectLevel(int num) {
    if (num < 1 || num > game::kLevelCount) return;
    levelNum = num;
    Highlight(num);
}

// Works from levelNum, so the level must be set before the call. With 4 levels open, choosing 6
// opens L6C while choosing 4 opens nothing.
void LevelSelection::Checkpopup() {
    if (levelNum < 2 || levelNum > 12 || _PlayerPrefs::GetLevelNumber() >= levelNum) return;
    if (engine::Object* popup = PopupOf(levelNum)) popup->setActive(true);
}

// Closes all the popups, so it need not know which one is showing.
void LevelSelection::BtnOk() {
    for (int level = 2; level <= 12; ++level)
        if (engine::Object* popup = PopupOf(level)) popup->setActive(false);
}

void LevelSelection::ShowPage(int page) {
    for (auto& p : levels)
        if (p) p->setActive(false);
    if (engine::Object* shown = game::sceneElement(levels, page, owner, "levels")) shown->setActive(true);
}

// A disabled arrow stays visible at 70% opacity; either component may be absent.
void LevelSelection::SetArrow(engine::Object* arrow, bool enabled) {
    if (!arrow) return;
    if (auto* button = arrow->getComponent<engine::Button>()) button->setEnabled(enabled);
    if (auto* image = arrow->getComponent<engine::Image>())
        image->setColor(enabled ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0.7f});
}

// Counter stays within 0 to 2. At the last page the press still clicks but turns nothing, and
// LevelCardFocus::Step relies on Counter staying unchanged there to stop its loop. Any forward
// turn leaves a page behind it, so the other arrow is enabled again.
void LevelSelection::BtnLeft() {
    PlayClick();
    if (Counter == 2) return;
    Counter += 1;
    ShowPage(Counter);
    SetArrow(right.get(), true);
    if (Counter == 2) SetArrow(left.get(), false);
}

void LevelSelection::BtnRight() {
    PlayClick();
    if (Counter == 0) return;
    Counter -= 1;
    ShowPage(Counter);
    SetArrow(left.get(), true);
    if (Counter == 0) SetArrow(right.get(), false);
}

void LevelSelection::BtnBack() {
    PlayClick();
    host().scenes().loadScene(game::kMainMenuScene);
}

void LevelSelection::SetFade() {
    if (FadeScript::Static) FadeScript::Static->FadeOut();
}

const char* LevelSelection::SceneForLevel(int level) {
    return game::sceneForLevel(level);
}

// A locked level is refused silently, before the click. The level is stored before the sequences
// start because LoadLevel reads it back from the store.
void LevelSelection::BtnStart() {
    if (levelNum > _PlayerPrefs::GetLevelNumber()) return;
    PlayClick();
    _PlayerPrefs::SetCurrentLevelNumber(levelNum);
    // Being online only decides which panel is shown; both sequences start either way.
    const bool online = host().service<engine::PlatformServices>().app().internetReachability() !=
                        engine::NetworkReachability::NotReachable;
    if (engine::Object* panel = (online ? loadingAd : loadingMenu).get()) panel->setActive(true);
    // Both waits count from here: the ad is offered at 2 seconds and the load begins at 4.
    startSequence(AdCall());
    startSequence(LoadLevel());
}

engine::Sequence LevelSelection::AdCall() {
    co_await engine::waitSeconds(2);
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}

// Uses the stored level rather than levelNum, so a selection changed during the wait does not
// change the scene. bar is not assigned until the wait is over.
engine::Sequence LevelSelection::LoadLevel() {
    co_await engine::waitSeconds(4);
    AnalyticsReporter::EventReport(analyticsScenes::LevelsSelection, analyticsGameEvents::LevelsSelected);
    bar = host().scenes().loadSceneAsync(SceneForLevel(_PlayerPrefs::GetCurrentLevelNumber()));
}
