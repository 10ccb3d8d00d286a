#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/SceneNames.h"
#include "game/autopilot/ChildHands.h"
#include "game/autopilot/FlightPilot.h"
#include "game/autopilot/GroundPilot.h"
#include "game/autopilot/LevelPlan.h"
#include "game/autopilot/OneKeyPilot.h"
#include "game/autopilot/SceneLook.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/Game_Controller.h"
#include "game/menus/LevelSelection.h"
#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"
#include "game/racing/PlayerBehaviour.h"
#include "game/racing/Rankline_Lap.h"
#include "game/racing/StartRace.h"

namespace autopilot {

namespace {

// A race is driven flat out; the course's bend speeds are for the goal levels.
constexpr float kFlatOut = 1e9f;
// A vehicle that has stayed this near one spot (m) is getting nowhere (when no way is followed).
constexpr float kStillRadius = 3.0f;
// A helicopter lost this long (game s) before the level's loss was shot down; one lost at the
// end went with the ground contact that lost the level (the loss comes 2 s after it).
constexpr float kGroundLossLead = 2.5f;

RunEnd endOf(const LevelRun& run, int level) {
    if (run.won) return RunEnd::Won;
    if (run.note == "stuck") return RunEnd::Stuck;
    if (!run.note.empty()) return RunEnd::GaveUp;
    if (game::isRaceLevel(level)) return RunEnd::LostRace;
    if (game::vehicleForLevel(level) == game::LevelVehicle::Helicopter)
        return run.shotDown > 0 ? RunEnd::ShotDown : RunEnd::TouchedGround;
    return RunEnd::HitByEnemy;
}

bool isGameplayScene(const std::string& scene) {
    return scene == game::kCarScene || scene == game::kBoatScene || scene == game::kHeliScene;
}

} // namespace

Autopilot& Autopilot::install(engine::Host& host, AutopilotOptions options) {
    engine::Object& o = host.createObject("Autopilot");
    o.dontDestroyOnLoad();
    Autopilot& pilot = o.addComponent<Autopilot>();
    // A child's hands go on while an ad covers the game: they close it.
    pilot.setRunsWhileSuspended(true);
    pilot.options = std::move(options);
    return pilot;
}

void Autopilot::update() {
    if (!hands_) hands_ = std::make_unique<PilotHands>(host());
    if (options.player == Player::Child) {
        if (!child_) child_ = std::make_unique<ChildModel>(options.child, options.seed);
        child_->advance(host().time().realTimeAsDouble());
    }
    // A tap is a press on one frame and the release on the next.
    if (hands_->lift()) return;
    if (finished_) return;
    if (host().scenes().sceneLoadCount() != sceneLoads_) enterScene();
    sinceAction_ += time().unscaledDeltaTime();
    sceneAge_ += time().unscaledDeltaTime();
    ++sceneFrames_;
    // An advertisement over the game is closed first, as a child does.
    if ((!levelStarted_ || levelOver_) && ready() && tap("Close")) return;
    const std::string& scene = host().scenes().activeSceneName();
    if (scene == game::kMainMenuScene)
        mainMenu();
    else if (scene == game::kLevelSelectionScene)
        levelSelection();
    else if (isGameplayScene(scene))
        gameplay();
}

void Autopilot::enterScene() {
    sceneLoads_ = host().scenes().sceneLoadCount();
    sinceAction_ = 0;
    sceneAge_ = 0;
    sceneFrames_ = 0;
    startTapped_ = false;
    levelStarted_ = false;
    levelOver_ = false;
    if (pilot_) pilot_->release();
    pilot_.reset();
}

bool Autopilot::tap(const std::string& name) {
    if (!hands_->tapNamed(name)) return false;
    tapped();
    return true;
}

void Autopilot::stop(std::string reason) {
    finished_ = true;
    stopReason_ = std::move(reason);
    if (pilot_) pilot_->release();
    hands_->releaseAll();
    engine::Log::info("Autopilot: " + stopReason_);
}

void Autopilot::mainMenu() {
    if (!options.wholeGame || !ready()) return;
    // The privacy question first, then the exit dialog if the back key opened it, then Play.
    if (shown(host(), "Policy")) {
        tap("BtnAccept");
        return;
    }
    if (shown(host(), "Dailog") && tap("BtnNo")) return;
    tap("BtnPlay");
}

void Autopilot::levelSelection() {
    if (!options.wholeGame || startTapped_ || !ready()) return;
    int want = nextLevel(progress());
    if (want == 0) {
        if (!options.keepPlaying) {
            stop("whole game done");
            return;
        }
        want = replayTurn_ % game::kLevelCount + 1;
    }
    for (int level = 2; level <= game::kLevelCount; ++level)
        if (shown(host(), "L" + std::to_string(level) + "C")) {
            tap("BtnOk");
            return;
        }
    engine::Object* selectionObject = host().find("LevelSelection");
    LevelSelection* selection = selectionObject ? selectionObject->getComponent<LevelSelection>() : nullptr;
    engine::Object* button = findNamed(host(), "Level" + std::to_string(want));
    if (!selection || !button) {
        stop("the level selection has no button for level " + std::to_string(want));
        return;
    }
    if (!button->activeInHierarchy()) {
        // Page toward the page that holds the level's button.
        int page = -1;
        for (std::size_t i = 0; i < selection->levels.size(); ++i)
            if (engine::Object* p = selection->levels[i].get(); p && findIn(*p, button->name()))
                page = static_cast<int>(i);
        tap(page > selection->Counter ? "BtnNext" : "BtnPrevious");
        return;
    }
    if (selection->levelNum != want) {
        tap(button->name());
        return;
    }
    if (tap("BtnStart")) {
        startTapped_ = true;
        if (nextLevel(progress()) == 0) ++replayTurn_;
    }
}

ProgressView Autopilot::progress() const {
    ProgressView view = ProgressView::stored();
    for (const LevelRun& run : runs_)
        if (run.level >= 1 && run.level <= game::kLevelCount) ++view.plays[static_cast<std::size_t>(run.level - 1)];
    return view;
}

void Autopilot::gameplay() {
    GamePlayScript* screen = GamePlayScript::Static.get();
    if (!screen) return;
    if (!levelStarted_) {
        // The autopilot's object is older than the scene's, so on the scene's first frame it
        // looks before the level's set-up has run (with no fixed step in that frame, nothing
        // has started yet). From the second frame the level stands as the player sees it.
        if (sceneFrames_ < 2) return;
        startLevel();
    }
    if (levelOver_) {
        afterResult();
        return;
    }
    const GameManager& record = GameManager::Instance();
    if (record.win || record.gameover) {
        endLevel();
        return;
    }
    levelAge_ += time().unscaledDeltaTime();
    if (levelAge_ > options.levelRealTimeout) {
        run_.note = "timed out (real time)";
        endLevel();
        return;
    }
    if (resumeIfPaused()) return;
    ++run_.frames;
    chooseControls();
    // A race's vehicle is held on the grid until go; driving into the hold would look like
    // being stuck.
    const bool beforeGo = StartRace::Static && !StartRace::Static->started();
    if (pilot_ && !beforeGo) pilot_->step(time().deltaTime());
    watchVehicle(record.timeCounter);
    if (levelOver_) return;
    if (record.timeCounter > patience()) {
        run_.note = "timed out";
        endLevel();
    }
}

double Autopilot::patience() const {
    const GamePlayScript* screen = GamePlayScript::Static.get();
    const auto index = static_cast<std::size_t>(level_ - 1);
    const int par = screen && index < screen->finalTime.size() ? screen->finalTime[index] : 0;
    return std::max(options.levelTimeout, options.levelTimeoutPars * par);
}

void Autopilot::watchVehicle(float clock) {
    engine::Object* vehicle = pilot_ ? pilot_->vehicle() : nullptr;
    if (watching_ != (vehicle != nullptr) || watched_.get() != vehicle) {
        // The vehicle watched is gone: a helicopter destroyed (the hub sends another).
        if (watching_ && !watched_.get()) helicoptersLostAt_.push_back(clock);
        watched_ = engine::Ref<engine::Object>(vehicle);
        watching_ = vehicle != nullptr;
        stillSince_ = clock;
        if (vehicle) stillAt_ = vehicle->transform().position();
        progressMark_ = pilot_ ? pilot_->progress() : -1;
    }
    if (!vehicle || options.stuckTimeout <= 0) return;
    // Getting on is getting a metre (or a point) further along the way, so a vehicle the game
    // keeps putting back at the same place is not getting on; a pilot that follows no way gets
    // on by moving.
    const float progress = pilot_->progress();
    const bool gotOn = progress >= 0 ? progress >= progressMark_ + 1
                                     : glm::distance(vehicle->transform().position(), stillAt_) > kStillRadius;
    if (gotOn) {
        stillAt_ = vehicle->transform().position();
        progressMark_ = progress;
        stillSince_ = clock;
    } else if (clock - stillSince_ > options.stuckTimeout) {
        run_.note = "stuck";
        endLevel();
    }
}

std::unique_ptr<PilotControls> Autopilot::levelControls() {
    if (options.player == Player::Child && child_) return std::make_unique<ChildHands>(host(), *child_);
    return nullptr;
}

// Driving on the on-screen controls, the scheme that shows them is picked first, as a child
// does: the controls button, then the scheme in its popup. The vehicle is driven meanwhile.
void Autopilot::chooseControls() {
    if (game::vehicleForLevel(level_) == game::LevelVehicle::Helicopter || sinceAction_ < options.tapPause) return;
    const char* shows = options.with == DriveWith::Wheel ? "SteeringWheel" : options.with == DriveWith::Buttons ? "Gas" : nullptr;
    if (!shows || shown(host(), shows)) return;
    if (shown(host(), "SettingsPopup"))
        tap(options.with == DriveWith::Wheel ? "BtnSteering" : "BtnTouch");
    else
        tap("BtnSetting");
}

bool Autopilot::resumeIfPaused() {
    if (!shown(host(), "PausePopup")) {
        pausedFor_ = 0;
        return false;
    }
    pausedFor_ += time().unscaledDeltaTime();
    // Looked at for a moment, as a child would, before pressing play.
    if (pausedFor_ >= options.menuPause && tap("BtnResume")) pausedFor_ = 0;
    return true;
}

void Autopilot::startLevel() {
    levelStarted_ = true;
    levelAge_ = 0;
    level_ = _PlayerPrefs::GetCurrentLevelNumber();
    run_ = LevelRun{};
    run_.level = level_;
    watched_ = {};
    watching_ = false;
    helicoptersLostAt_.clear();
    panicsBefore_ = child_ ? child_->panics() : 0;
    wallStart_ = std::chrono::steady_clock::now();
    const bool helicopter = game::vehicleForLevel(level_) == game::LevelVehicle::Helicopter;
    engine::Object* vehicle = Game_Controller::Static ? Game_Controller::Static->player.get() : nullptr;
    if (options.player == Player::OneKey) {
        pilot_ = std::make_unique<OneKeyPilot>(host(), helicopter ? engine::Key::W : engine::Key::UpArrow,
                                               helicopter ? nullptr : vehicle);
        return;
    }
    if (helicopter) {
        pilot_ = std::make_unique<FlightPilot>(host(), routeMarkers(host(), level_), levelControls(), child_.get());
        return;
    }
    if (!vehicle) {
        stop("level " + std::to_string(level_) + ": no vehicle to drive");
        return;
    }
    DriveStyle style;
    style.with = options.with;
    if (game::isRaceLevel(level_)) {
        style.straight = style.bend = style.sharpBend = kFlatOut;
        style.careful = false;
        // Aiming further ahead takes the race's bends wide and smooth, at full speed.
        style.lookAhead = 8.0f;
        style.lookAheadPerSpeed = 0.7f;
        const Rankline_Lap* laps = vehicle->getComponent<Rankline_Lap>();
        auto racer = std::make_unique<GroundPilot>(host(), *vehicle, raceRoute(host(), laps ? laps->lastLap : 3), style,
                                                   levelControls(), child_.get());
        racer->keepClearOf(raceRivals(host(), *vehicle));
        pilot_ = std::move(racer);
    } else {
        pilot_ = std::make_unique<GroundPilot>(host(), *vehicle, courseRoute(host(), level_), style, levelControls(),
                                               child_.get());
    }
}

void Autopilot::endLevel() {
    levelOver_ = true;
    if (pilot_) pilot_->release();
    const GameManager& record = GameManager::Instance();
    GamePlayScript& screen = *GamePlayScript::Static;
    run_.won = record.win && !record.gameover;
    run_.time = record.timeCounter;
    const auto index = static_cast<std::size_t>(level_ - 1);
    run_.par = index < screen.finalTime.size() ? screen.finalTime[index] : 0;
    run_.stars = run_.won ? screen.tempStar : 0;
    run_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    if (engine::Object* vehicle = pilot_ ? pilot_->vehicle() : nullptr) {
        run_.position = vehicle->transform().position();
        run_.rotation = vehicle->transform().rotation();
        if (const auto* racer = vehicle->getComponent<PlayerBehaviour>()) run_.place = racer->playerFinalPosition;
    }
    for (float lostAt : helicoptersLostAt_) run_.shotDown += lostAt < run_.time - kGroundLossLead ? 1 : 0;
    run_.panics = child_ ? child_->panics() - panicsBefore_ : 0;
    run_.end = endOf(run_, level_);
    runs_.push_back(run_);
    sinceAction_ = 0;
    levelDone_.invoke(runs_.back());
    if (!options.wholeGame) stop("level " + std::to_string(level_) + " played");
}

void Autopilot::afterResult() {
    // Long enough for the stars to show and the star gates to be counted.
    if (sinceAction_ < options.resultPause) return;
    if (tap("BtnNo")) return; // "rate the game?" later
    if (!runs_.back().note.empty()) {
        // Given up while the level still runs: paused, and played again from the pause popup.
        if (!tap("BtnPauseReplay")) tap("BtnPause");
        return;
    }
    if (runs_.back().won) {
        if (tap("BtnNext") || tap("BtnAllNext")) return;
    } else if (tap("BtnFailReplay")) {
        return;
    }
}

} // namespace autopilot
