/*
 * Runs a level's screen from load to exit: the pause, replay and menu buttons, the control-scheme
 * highlights, and the result of a win or a fail. LevelWin and LevelFail share the win and gameover
 * flags on GameManager, so the first to arrive shows its popup and later calls stop early. A win
 * passes through StarsSystem, which stores stars, refreshes the total and may open a level, all
 * inside one preferences batch. For the fail popup to name a reason, NoteLevelEnd has to be called
 * before LevelFail.
 */
#include "game/gameplay/GamePlayScript.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferencesBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/SceneArray.h"
#include "game/SceneNames.h"
#include "game/gameplay/FailReasonText.h"
#include "game/gameplay/TimeHandler.h"
#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/MobAdsNetwork.h"

namespace {

constexpr const char* kOwner = "GamePlayScript";
// `gas` belongs to the car scene.
constexpr const char* kSceneWithGas = game::kCarScene;

std::string CurrentLevelText() { return std::to_string(_PlayerPrefs::GetCurrentLevelNumber()); }

} // namespace

void GamePlayScript::awake() {
    Static = engine::Ref<GamePlayScript>(this);
    // BtnPause leaves the time scale at 0, so a level sets it back before anything waits on game
    // time.
    host().time().setTimeScale(1);
    engine::Object* music = host().find("AudioSource");
    auto* source = music ? music->getComponent<engine::AudioSource>() : nullptr;
    if (source)
        source->setVolume(0.1f);
    else
        engine::Log::error("GamePlayScript: the scene has no object named \"AudioSource\" with a sound");
}

void GamePlayScript::start() {
    // Lifts the audio pause that BtnPause, or SoundDisable after a result, may have left on.
    host().service<engine::Audio>().setPause(false);
    once = false;
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->HideBanner();
    host().service<engine::PlatformServices>().app().setSleepTimeout(engine::AppServices::NeverSleep);
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GamePlayStartWithLevel,
                                   CurrentLevelText());
    // Everything is hidden first and shown again at once except in a race level, where the
    // controls are still hidden when this method ends.
    ColorChangeToZero();
    if (!game::isRaceLevel(_PlayerPrefs::GetCurrentLevelNumber())) {
        ColorChangeToOne();
        SetActive(btnTexture, true);
    }
}

void GamePlayScript::update() { TotalStars(); }

void GamePlayScript::onApplicationQuit() {
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::QuitedGame);
}

// --- Screen flow ---

void GamePlayScript::BtnPause() {
    PlayClick();
    host().service<engine::Audio>().setPause(true);
    const GameManager& record = GameManager::Instance();
    // After a win or a fail the pause popup would compete with the result popup, so then just the
    // sound and the clock stop.
    if (!record.gameover && !record.win) {
        if (InSceneWithGas()) SetActive(gas, false);
        AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::PauseClicked);
        ColorChangeToZero();
        SetPopup(0, true);
    }
    host().time().setTimeScale(0);
}

void GamePlayScript::BtnResume() {
    host().time().setTimeScale(1);
    host().service<engine::Audio>().setPause(false);
    PlayClick();
    if (InSceneWithGas()) SetActive(gas, true);
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::ResumedFromPause);
    ColorChangeToOne();
    SetPopup(0, false);
}

void GamePlayScript::BtnReplay() {
    host().time().setTimeScale(1);
    SetActive(loading, true);
    PlayClick();
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelRestarted, CurrentLevelText());
    host().scenes().loadScene(host().scenes().activeSceneBuildIndex());
}

void GamePlayScript::BtnMenu() {
    host().time().setTimeScale(1);
    PlayClick();
    const bool online = host().service<engine::PlatformServices>().app().internetReachability() !=
                        engine::NetworkReachability::NotReachable;
    // Reachability picks the loading panel and nothing else; both sequences below start either
    // way.
    SetActive(online ? loadingAd : loading, true);
    // The two sequences run side by side on real time: the advertisement is requested at 2 s and
    // the menu loads at 4 s, which leaves it two seconds before the scene goes.
    startSequence(AdCall());
    startSequence(LoadLevel());
}

engine::Sequence GamePlayScript::AdCall() {
    co_await engine::waitRealSeconds(2);
    if (MobAdsNetwork::instance) {
        MobAdsNetwork::instance->showBanner();
        MobAdsNetwork::instance->ShowInterstitial();
    }
}

engine::Sequence GamePlayScript::LoadLevel() {
    co_await engine::waitRealSeconds(4);
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::MovedToMainMenuFromGameplay);
    host().scenes().loadScene(game::kMainMenuScene);
}

void GamePlayScript::BtnNextLevel() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->showBanner();
    PlayClick();
    SetActive(loading, true);
    host().scenes().loadScene(game::kLevelSelectionScene);
}

void GamePlayScript::Setting() { SetPopup(6, true); }

void GamePlayScript::TouchScreen() { HighlightSchemes(0, 3, 5); }
void GamePlayScript::Steeing() { HighlightSchemes(1, 2, 5); }
void GamePlayScript::Tilt() { HighlightSchemes(1, 3, 4); }

// The arguments are indices into `textures` for buttons 0, 1 and 2. Each button has a pair of
// sprites, and the chosen scheme's button takes the even one: Steeing passes 1, 2, 5, so button 1
// gets sprite 2 while the others get 1 and 5.
void GamePlayScript::HighlightSchemes(int touchImage, int steeringImage, int tiltImage) {
    const int images[] = {touchImage, steeringImage, tiltImage};
    for (int button = 0; button < 3; ++button) {
        engine::Object* target = game::sceneElement(btnControls, button, kOwner, "btnControls");
        const engine::SpritePtr* sprite = game::sceneValue(textures, images[button], kOwner, "textures");
        // A missing button or sprite skips that button alone; the others still change.
        if (!target || !sprite) continue;
        if (auto* image = target->getComponent<engine::Image>()) image->setSprite(*sprite);
    }
}

// Despite its name this touches no colour: it deactivates the listed objects and the controls, and
// ColorChangeToOne activates them again.
void GamePlayScript::ColorChangeToZero() {
    for (auto& object : disableObjects) SetActive(object, false);
    SetActive(controls, false);
}

void GamePlayScript::ColorChangeToOne() {
    for (auto& object : disableObjects) SetActive(object, true);
    SetActive(controls, true);
}

void GamePlayScript::TotalStars() {
    // Summed afresh from the stored stars rather than added to, so replaying a level cannot count
    // its stars twice.
    int total = 0;
    for (int level = 1; level <= game::kLevelCount; ++level) total += _PlayerPrefs::GetLevelStars(level);
    _PlayerPrefs::SetTotalStars(total);
}

bool GamePlayScript::LevelRunning() const {
    const GameManager& record = GameManager::Instance();
    // A time scale of 0 is how BtnPause stops a level, so a paused level does not count as
    // running.
    return !record.gameover && !record.win && host().time().timeScale() != 0;
}

bool GamePlayScript::PausePopupOpen() const {
    const engine::Object* popup = popups.empty() ? nullptr : popups[0].get();
    // Asks for the popup's own flag, so it counts as open even under an inactive parent;
    // PopupOrLoadingShown below needs the parents active too.
    return popup && popup->activeSelf();
}

bool GamePlayScript::PopupOrLoadingShown() const {
    auto shown = [](const engine::Ref<engine::Object>& held) {
        const engine::Object* o = held.get();
        return o && o->activeInHierarchy();
    };
    for (const auto& popup : popups)
        if (shown(popup)) return true;
    return shown(loading) || shown(loadingAd);
}

// --- The level's end ---

void GamePlayScript::LevelWin() {
    if (TimeHandler::Static) TimeHandler::Static->startTime = true;
    PlaySoundOf("Win");
    GameManager& record = GameManager::Instance();
    // A level ends once: a repeated win (a second goal, a second finish) must not report,
    // count towards the rate prompt or request an advertisement again.
    const bool alreadyEnded = record.win || record.gameover;
    // The flag and the canvas are set ahead of the early return, so a repeated win still leaves
    // the result canvas enabled.
    record.win = true;
    SetCanvasEnabled(true);
    if (alreadyEnded) return;
    const int level = _PlayerPrefs::GetCurrentLevelNumber();
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelCompleted,
                                   std::to_string(level));
    ColorChangeToZero();
    CheckForRateUs();
    // What the win stores at once (completion marks, stars, the level the first unlock stage opens)
    // reaches the disk as one commit, so a crash keeps all of it or none. The star-count stages open
    // their level 0.8 s later (WaitForLevelOpen), in a commit of their own.
    const engine::PreferencesBatch result(_PlayerPrefs::Store());
    if (level == 12) {
        _PlayerPrefs::SetAllLevelCompletion(1);
        SetPopup(3, true);
    } else {
        SetPopup(2, true);
    }
    if (level == 6)
        _PlayerPrefs::SetLevel6(1);
    else if (level == 9)
        _PlayerPrefs::SetLevel9(1);
    // Called while `result` is still in scope, so the stars and any opened level join the same
    // commit as the marks above.
    StarsSystem();
    startSequence(ShowChart());
    // Pausing audio at once would cut off the win sound; start() lifts the pause when the next
    // level begins.
    invokeAfter(3, [this] { SoundDisable(); });
}

void GamePlayScript::LevelFail() {
    PlaySoundOf("Lose");
    GameManager& record = GameManager::Instance();
    // Read before gameover is set below; the other way round, the first fail would look like a
    // repeat and show no popup.
    const bool alreadyEnded = record.win || record.gameover;
    record.gameover = true;
    host().service<engine::PlatformServices>().app().vibrate();
    SetCanvasEnabled(true);
    if (alreadyEnded) return;
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::LevelFailed, CurrentLevelText());
    ColorChangeToZero();
    // Prints what NoteLevelEnd stored earlier; EnemyHit, for instance, notes its cause a second
    // before it calls LevelFail.
    if (engine::Text* reason = failReason.get()) reason->setText(FailReasonText(endCause_));
    SetPopup(1, true);
    startSequence(ShowFailAd());
    invokeAfter(3, [this] { SoundDisable(); });
}

void GamePlayScript::GameOver() {
    // If a win lands during these two seconds, LevelFail finds the level already ended and shows
    // no fail popup.
    invokeAfter(2, [this] { LevelFail(); });
}

void GamePlayScript::NoteLevelEnd(const LevelEndCause& cause) {
    const GameManager& record = GameManager::Instance();
    // The first cause stands: one noted later, or after the level has ended, is dropped, so the
    // popup names what really ended the run.
    if (endCauseNoted_ || record.win || record.gameover) return;
    endCause_ = cause;
    endCauseNoted_ = true;
}

void GamePlayScript::StarsSystem() {
    // Inside LevelWin's batch this joins it; called alone it is still one commit.
    const engine::PreferencesBatch result(_PlayerPrefs::Store());
    const int level = _PlayerPrefs::GetCurrentLevelNumber();
    const float t = GameManager::Instance().timeCounter;
    // Levels count from 1 and the list from 0, so level 1 reads entry 0. Without an entry the
    // method ends here: no stars are stored and no level opens.
    const int* par = game::sceneValue(finalTime, level - 1, kOwner, "finalTime");
    if (!par) return;
    const int F = *par;
    // With a par of 60, a time of exactly 60 earns three stars, 60.5 up to just under 90 earns
    // two, and 90 or more earns one.
    if (t <= static_cast<float>(F)) {
        tempStar = 3;
        startSequence(ThreeStar());
    } else if (t < static_cast<float>(F + 30)) {
        tempStar = 2;
        startSequence(TwoStar());
    } else {
        tempStar = 1;
        startSequence(OneStar());
    }

    // A race level stores three stars whatever the time. Elsewhere the stored count can only rise:
    // a two-star replay of a three-star level keeps 3.
    if (game::isRaceLevel(level))
        _PlayerPrefs::SetLevelStars(level, 3);
    else if (tempStar > _PlayerPrefs::GetLevelStars(level))
        _PlayerPrefs::SetLevelStars(level, tempStar);

    // The total goes with the stars it sums, not with the next frame's recount: the star stages read it.
    TotalStars();
    const int open = _PlayerPrefs::GetLevelNumber();
    // First unlock stage: winning the newest open level opens the next, so with 3 open, winning 3
    // opens 4 while winning 2 opens nothing. `once` is set in both cases, which keeps the star
    // stages out of this win.
    if (open <= 5 && !once) {
        if (level == open) _PlayerPrefs::SetLevelNumber(open + 1);
        once = true;
    }
    // The star stages run with the rest of the win, inside its one commit: run 0.8 s later as a second
    // commit, a crash (or leaving at once) in between kept the stars and lost the level they open. No
    // player sees the moment a level opens; the level selection shows it.
    WaitForLevelOpen();
}

void GamePlayScript::WaitForLevelOpen() {
    // The star stages don't ask which level was won. With 6 to 8 levels open, 14 stars open one
    // more; with 9 to 11 open, it takes 24.
    if (_PlayerPrefs::GetLevelNumber() <= 8 && _PlayerPrefs::GetTotalStars() >= 14 && !once) {
        if (_PlayerPrefs::GetLevelNumber() >= 6) _PlayerPrefs::SetLevelNumber(_PlayerPrefs::GetLevelNumber() + 1);
        // Stops the next stage from running on the same win: with 8 open and 24 stars, this stage
        // opens 9, and without the flag the next would open 10 as well.
        once = true;
    }
    if (_PlayerPrefs::GetLevelNumber() <= 11 && _PlayerPrefs::GetTotalStars() >= 24 && !once) {
        if (_PlayerPrefs::GetLevelNumber() >= 9) _PlayerPrefs::SetLevelNumber(_PlayerPrefs::GetLevelNumber() + 1);
        once = true;
    }
}

void GamePlayScript::CheckForRateUs() {
    if (_PlayerPrefs::GetRateUs() != 0) return;
    GameManager& record = GameManager::Instance();
    record.CountForRateUs += 1;
    // The third counted win shows the prompt and restarts the count, so a player who declines is
    // asked again three wins later.
    if (record.CountForRateUs == 3) {
        record.CountForRateUs = 0;
        SetPopup(5, true);
    }
}

void GamePlayScript::BtnRateUs() {
    SetPopup(5, false);
    // This stored mark ends the prompts, because CheckForRateUs returns early once it is set;
    // BtnNo stores nothing.
    _PlayerPrefs::SetRateUs(1);
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::Rateus);
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->RateUs();
}

void GamePlayScript::BtnNo() { SetPopup(5, false); }

void GamePlayScript::SoundDisable() { host().service<engine::Audio>().setPause(true); }

engine::Sequence GamePlayScript::ThreeStar() { return LightStars(3); }
engine::Sequence GamePlayScript::TwoStar() { return LightStars(2); }
engine::Sequence GamePlayScript::OneStar() { return LightStars(1); }

engine::Sequence GamePlayScript::LightStars(int count) {
    for (int i = 0; i < count; ++i) {
        // The wait comes before each star, so they light in both rows at 0.5, 1 and 1.5 s.
        co_await engine::waitSeconds(0.5);
        if (engine::Object* star = game::sceneElement(stars1, i, kOwner, "stars1")) star->setActive(true);
        if (engine::Object* star = game::sceneElement(stars2, i, kOwner, "stars2")) star->setActive(true);
    }
}

engine::Sequence GamePlayScript::ShowChart() { return ShowInterstitialSoon(); }
engine::Sequence GamePlayScript::ShowFailAd() { return ShowInterstitialSoon(); }

engine::Sequence GamePlayScript::ShowInterstitialSoon() {
    // Waits on real time, so a clock stopped by BtnPause does not hold the advertisement back.
    co_await engine::waitRealSeconds(0.5);
    AnalyticsReporter::EventReportAds(analyticsScenes::GamePlay, analyticsAdsEvents::Interstitial);
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->ShowInterstitial();
}

// --- Helpers ---

void GamePlayScript::PlayClick() {
    if (engine::AudioSource* sound = click.get()) sound->play();
}

void GamePlayScript::SetActive(const engine::Ref<engine::Object>& object, bool active) {
    // An empty reference is passed over, so a scene may leave out an object such as `gas` or a
    // loading panel.
    if (engine::Object* o = object.get()) o->setActive(active);
}

void GamePlayScript::SetPopup(int index, bool active) {
    // The callers fix the order of the list: 0 pause, 1 fail, 2 win, 3 the win of level 12, 5 the
    // rating prompt, 6 settings.
    if (engine::Object* popup = game::sceneElement(popups, index, kOwner, "popups")) popup->setActive(active);
}

void GamePlayScript::SetCanvasEnabled(bool enabled) {
    engine::Object* o = canvas.get();
    auto* component = o ? o->getComponent<engine::Canvas>() : nullptr;
    if (component)
        component->setEnabled(enabled);
    else
        engine::Log::error("GamePlayScript: canvas has no canvas component");
}

void GamePlayScript::PlaySoundOf(const char* objectName) {
    // Found by name at the moment of the result, so the scene needs objects named "Win" and
    // "Lose"; a missing one is logged and the result goes on without sound.
    engine::Object* o = host().find(objectName);
    auto* sound = o ? o->getComponent<engine::AudioSource>() : nullptr;
    if (sound)
        sound->play();
    else
        engine::Log::error(std::string("GamePlayScript: the scene has no object named \"") + objectName +
                           "\" with a sound");
}

bool GamePlayScript::InSceneWithGas() const {
    return host().scenes().activeSceneName() == kSceneWithGas;
}
