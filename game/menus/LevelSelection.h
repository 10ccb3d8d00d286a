// The level selection screen: the twelve level buttons on three pages with their locks,
// outlines and stars, the star counter, the condition popups of locked levels, and the start of
// the chosen level (loading panel, interstitial offer, background scene load).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

class LevelSelection : public engine::Behaviour {
public:
    using Objects = std::vector<engine::Ref<engine::Object>>;

    Objects locks;
    Objects outlines;
    Objects levels;
    Objects l1Star, l2Star, l3Star, l4Star, l5Star, l6Star, l7Star, l8Star, l9Star, l10Star, l11Star, l12Star;
    engine::Ref<engine::Object> right;
    engine::Ref<engine::Object> left;
    engine::Ref<engine::Object> L2C, L3C, L4C, L5C, L6C, L7C, L8C, L9C, L10C, L11C, L12C;
    engine::Ref<engine::AudioSource> click;
    engine::Ref<engine::Text> starCounter;
    int levelNum = 1;
    int Counter = 0;

    // Level loading.
    engine::Ref<engine::Object> loadingAd;
    engine::Ref<engine::Object> loadingMenu;
    std::shared_ptr<engine::AsyncOperation> bar;
    engine::Ref<engine::Object> Filling;

    void BtnLevel(int num);
    // Makes `num` the selected level and outlines it, without the click or a locked level's popup
    // (the keys' focus resting on its card).
    void SelectLevel(int num);
    void BtnLeft();
    void BtnRight();
    void BtnStart();
    void BtnOk();
    void BtnBack();

    void TotalStars();
    void CheckLevelAtStart();
    void StarsSystem();
    void Checkpopup();
    void SetFade();
    engine::Sequence AdCall();
    engine::Sequence LoadLevel();

    // The gameplay scene of a level: the car, the helicopter, and the boat for everything else.
    static const char* SceneForLevel(int level);

    // The star images of level 1..12, and the condition popup of level 2..12 (null for others).
    Objects* StarsOf(int level);
    engine::Object* PopupOf(int level) const;

protected:
    // Before the first frame: first-run defaults, locks, stars, counter, highlight.
    void start() override;
    // The back key returns to the main menu.
    void update() override;
    void onApplicationQuit() override;

private:
    void PlayClick();
    void Highlight(int level);
    void ShowStars(int level, bool allThree);
    void ShowPage(int page);
    static void SetArrow(engine::Object* arrow, bool enabled);
};
