// The gameplay screen of a gameplay scene: prepares the screen when the level starts, carries
// the operations of its buttons (pause, resume, replay, menu, next, control settings and the
// highlighting of the chosen scheme), and ends the level: the first win or loss shows its
// result, rates the clock's time in stars, stores them, opens further levels and offers the
// rate prompt and an interstitial.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelEndCause.h"

class GamePlayScript : public engine::Behaviour {
public:
    using Objects = std::vector<engine::Ref<engine::Object>>;

    // By index: 0 pause, 1 level failed, 2 level complete, 3 all levels complete, 5 rate the
    // game, 6 control settings; 4 is unused. All hidden when the scene starts.
    Objects popups;
    // The in-play interface, shown while playing and hidden at pause and at the end.
    Objects disableObjects;
    // The three control-scheme buttons (images): 0 touch buttons, 1 steering wheel, 2 tilt.
    Objects btnControls;
    // The result popups' two rows of three star icons.
    Objects stars1;
    Objects stars2;
    // Carries the screen's canvas component; the end triggers switch it off for the last second.
    engine::Ref<engine::Object> canvas;
    // The overlay the race finish shows.
    engine::Ref<engine::Object> ZeroAlphaImage;
    engine::Ref<engine::Object> loading;
    // The on-screen driving controls.
    engine::Ref<engine::Object> controls;
    // The paint button, shown at start in the levels that are not races.
    engine::Ref<engine::Object> btnTexture;
    // Hidden by the pause and shown by the resume, in the scene at build position 4 only.
    engine::Ref<engine::Object> gas;
    // Used instead of `loading` when the device is online (an advertisement may follow).
    engine::Ref<engine::Object> loadingAd;
    engine::Ref<engine::AudioSource> click;
    // The line under the fail popup's title that says why the level was lost.
    engine::Ref<engine::Text> failReason;
    // Scheme button images: 0 touch chosen, 1 touch not chosen, 2 steering chosen, 3 steering
    // not chosen, 4 tilt chosen, 5 tilt not chosen.
    std::vector<engine::SpritePtr> textures;
    // Par time of level N in whole seconds at index N-1.
    std::vector<int> finalTime;
    // Set by the first unlock stage that applies; while set no further level opens here.
    bool once = false;
    static inline engine::Ref<GamePlayScript> Static;
    // The rating of the last win of this scene, 1 to 3.
    int tempStar = 0;

    // Buttons.
    void BtnPause();
    void BtnResume();
    void BtnReplay();
    void BtnMenu();
    void BtnNextLevel();
    void Setting();
    void BtnRateUs();
    void BtnNo();

    // Highlighting of the chosen control scheme (called by the level set-up).
    void TouchScreen();
    void Steeing();
    void Tilt();

    // The in-play interface (`disableObjects`, then `controls`) hidden or shown.
    void ColorChangeToZero();
    void ColorChangeToOne();
    // "TotalStars" = the sum of the twelve star keys; every frame.
    void TotalStars();

    // The level is being played: not over, and game time runs (no pause popup up).
    bool LevelRunning() const;
    bool PausePopupOpen() const;
    // Any popup or either loading panel is shown: the level's HUD keeps under them (HudUnderPopups).
    bool PopupOrLoadingShown() const;

    // The level's end. The first of the two to run shows its result; a later one (of either
    // kind) only plays its sound, sets its flag and switches the canvas back on (a late win also
    // stops the clock, a late loss also vibrates).
    void LevelWin();
    void LevelFail();
    // `LevelFail` after 2 s of game time; each call schedules one more.
    void GameOver();
    // An objective says what is ending the level, before its LevelWin or LevelFail (also before
    // a delay such as GameOver's). The first cause noted while the level runs is the one the
    // fail popup tells; later ones, and any after the end, are ignored.
    void NoteLevelEnd(const LevelEndCause& cause);
    const LevelEndCause& EndCause() const { return endCause_; }

    // Rates the clock against the par time, stores the stars and their total, and runs the
    // sequential unlock stage and then the two star stages, all in one commit of the store.
    void StarsSystem();
    // The two star stages, from the stored total.
    void WaitForLevelOpen();
    void CheckForRateUs();
    void SoundDisable();

protected:
    // Registers the screen, normal speed, quiet music.
    void awake() override;
    // Audio on, banner off, start reported, the in-play interface shown unless a race holds it
    // back for its countdown.
    void start() override;
    void update() override;
    void onApplicationQuit() override;

private:
    engine::Sequence AdCall();
    engine::Sequence LoadLevel();
    engine::Sequence ThreeStar();
    engine::Sequence TwoStar();
    engine::Sequence OneStar();
    engine::Sequence ShowChart();
    engine::Sequence ShowFailAd();
    engine::Sequence LightStars(int count);
    engine::Sequence ShowInterstitialSoon();

    void PlayClick();
    void SetActive(const engine::Ref<engine::Object>& object, bool active);
    void SetPopup(int index, bool active);
    void SetCanvasEnabled(bool enabled);
    void PlaySoundOf(const char* objectName);
    void HighlightSchemes(int touchImage, int steeringImage, int tiltImage);
    bool InSceneWithGas() const;

    LevelEndCause endCause_;
    bool endCauseNoted_ = false;
};
