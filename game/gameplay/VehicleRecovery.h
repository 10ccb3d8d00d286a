// Puts the player's car or boat back on its course when it has got no further along it for a
// while (wedged against a wall, a bank or an island, facing the wrong way, or off the course),
// or at once when the player asks (the on-screen "Reset" button, R, or the pad's Y): the screen
// dims, the vehicle stands at rest a little behind the furthest point of the course it reached,
// facing the way on, and the screen clears again; its progress counts on from there. It stands back while
// something else drives the vehicle (a race's countdown hold, the replay) and once the level is over.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "kits/vehicles/CourseTrack.h"

namespace kits::vehicles {
class VehicleController;
}

class VehicleRecovery : public engine::Behaviour {
public:
    // The virtual button the on-screen reset button publishes.
    static constexpr const char* kResetButton = "Reset";

    engine::Ref<kits::vehicles::VehicleController> vehicle;
    // The course in driving order. Left empty, it is found when the level starts: a race's
    // position sensors (a closed course), otherwise the level's route markers ("Route" + level,
    // children W1, W2, ...).
    std::vector<engine::Vec3> course;
    bool closedCourse = false;
    // The dimming panel (a full-screen dark image under a canvas group, clear while playing).
    engine::Ref<engine::CanvasGroup> fade;
    // Game seconds without `progressNeeded` metres of progress before it steps in.
    float stuckSeconds = 4.5f;
    float progressNeeded = 1.0f;
    // Progress counts only this close to the course line (m).
    float reach = 12;
    // How far behind the furthest point reached the vehicle is put (m), and how high above the
    // course line.
    float backOff = 2.0f;
    float standHeight = 0.3f;
    // Seconds of game time to dim, and to clear again.
    float dimSeconds = 0.2f;
    float clearSeconds = 0.35f;

    // Starts a recovery now, unless one is under way or the level is over.
    void Recover();
    int recoveries() const { return recoveries_; }
    bool recovering() const { return recovering_; }
    // Game seconds since the last progress.
    float stuckFor() const { return stuckFor_; }
    const kits::vehicles::CourseTrack& track() const { return track_; }

protected:
    void start() override;
    // Watches the progress, in game time.
    void fixedUpdate() override;
    // The reset button and key, pressed this frame.
    void update() override;

private:
    void findCourse();
    bool standingBy() const;
    engine::Sequence Recovering();
    void placeOnCourse();
    bool clearAt(const engine::Vec3& at) const;
    void setDim(float alpha);

    kits::vehicles::CourseTrack track_;
    float stuckFor_ = 0;
    float mark_ = 0;
    float furthest_ = 0;
    bool recovering_ = false;
    int recoveries_ = 0;
};
