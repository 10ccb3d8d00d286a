// The autopilot: plays the game as a child would, through the player's inputs only. It taps the
// real buttons of the menus (answers the privacy question, picks levels in the level selection,
// presses next on the result popups), and drives each level's vehicle with the keys or the
// on-screen controls. It lives on an object kept across scene loads and decides in `update`
// what to hold for the next frame; it reads the scene and the stored progress to choose, and
// never changes either.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/autopilot/ChildModel.h"
#include "game/autopilot/ChildSetting.h"
#include "game/autopilot/LevelPilot.h"
#include "game/autopilot/LevelPlan.h"
#include "game/autopilot/LevelRun.h"
#include "game/autopilot/PilotHands.h"

namespace autopilot {

// Who sits at the controls.
enum class Player {
    // The autopilot's own perfect hands.
    Autopilot,
    // The autopilot with a child's hands and eyes (`AutopilotOptions::child`, `seed`).
    Child,
    // Holds forward and nothing else.
    OneKey,
};

struct AutopilotOptions {
    // Through the menus until every level is open and won; otherwise the level already loaded
    // is played once and the autopilot stops at its result.
    bool wholeGame = true;
    // Attract mode: once the game is done, go on replaying the levels in turn.
    bool keepPlaying = false;
    DriveWith with = DriveWith::Keys;
    // Real seconds it looks at a menu before tapping (the fade must be over), and at a result.
    double menuPause = 1.7;
    double tapPause = 0.25;
    double resultPause = 2.5;
    // A level not over after this many game seconds is given up, or after this many times its
    // par if that is longer (0: the par does not count).
    double levelTimeout = 400;
    double levelTimeoutPars = 0;
    // ...or after this many real seconds: game time stands still while something holds the level
    // paused, and an attract mode must never wait for ever.
    double levelRealTimeout = 600;
    // A level where the pilot has got no further along its way (or, following none, the vehicle
    // has stayed within a few metres of one spot) for this many game seconds is given up as
    // stuck (0: never).
    double stuckTimeout = 0;
    Player player = Player::Autopilot;
    // The child at the controls when `player` is `Child`: its age's setting and its seed (which
    // also picks its kind: normal, full gas, cautious, steering by eye).
    ChildSetting child = *ChildSetting::forAge(7);
    std::uint64_t seed = 1;
};

class Autopilot : public engine::Behaviour {
public:
    // Creates the autopilot's object (kept across scene loads) and its behaviour.
    static Autopilot& install(engine::Host& host, AutopilotOptions options = {});

    void update() override;

    // Raised when a level it played ends (before it taps on).
    engine::Event<const LevelRun&>& onLevelDone() { return levelDone_; }
    const std::vector<LevelRun>& runs() const { return runs_; }
    bool finished() const { return finished_; }
    // Why it stopped ("whole game done", "level 2: ...").
    const std::string& stopReason() const { return stopReason_; }
    // Playing a level now (between the level's scene loading and its result).
    bool inLevel() const { return pilot_ != nullptr; }
    int level() const { return level_; }

    AutopilotOptions options;

private:
    void enterScene();
    void mainMenu();
    void levelSelection();
    void gameplay();
    void startLevel();
    void chooseControls();
    // A pause popup over the running level (a focus loss opens one) is closed with its resume button.
    bool resumeIfPaused();
    void endLevel();
    void afterResult();
    void stop(std::string reason);
    // The stored progress with the plays this autopilot has made.
    ProgressView progress() const;
    // The hands a level's pilot holds the controls with: none for the perfect ones.
    std::unique_ptr<PilotControls> levelControls();
    // Gives up a level whose vehicle has got nowhere for `stuckTimeout`, and counts the
    // helicopters shot down.
    void watchVehicle(float clock);
    // Game seconds this level is given before it is given up.
    double patience() const;
    // The screen has been looked at long enough for the next tap.
    bool ready() const { return sceneAge_ >= options.menuPause && sinceAction_ >= options.tapPause; }
    void tapped() { sinceAction_ = 0; }
    bool tap(const std::string& name);

    engine::Event<const LevelRun&> levelDone_;
    std::unique_ptr<PilotHands> hands_;
    std::unique_ptr<LevelPilot> pilot_;
    std::unique_ptr<ChildModel> child_;
    engine::Ref<engine::Object> watched_;
    bool watching_ = false;
    engine::Vec3 stillAt_{0, 0, 0};
    float stillSince_ = 0;
    float progressMark_ = -1;
    std::vector<float> helicoptersLostAt_;
    int panicsBefore_ = 0;
    std::vector<LevelRun> runs_;
    bool finished_ = false;
    std::string stopReason_;
    int sceneLoads_ = -1;
    // Real seconds since the scene loaded or since its last tap.
    double sinceAction_ = 0;
    double sceneAge_ = 0;
    // Real seconds since the level started.
    double levelAge_ = 0;
    // Real seconds the pause popup has been up.
    double pausedFor_ = 0;
    int sceneFrames_ = 0;
    bool levelStarted_ = false;
    bool levelOver_ = false;
    bool startTapped_ = false;
    int level_ = 0;
    int replayTurn_ = 0;
    LevelRun run_;
    std::chrono::steady_clock::time_point wallStart_;
};

} // namespace autopilot
