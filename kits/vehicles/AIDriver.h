// A computer driver for any vehicle of the package (car or boat). It drives through the same
// controls a player uses, by external input: steers at a point ahead on the course, picks its
// speed from how sharply the course turns ahead, edges away from racers close in front, backs
// out when stuck and is put back on the course when it has left it. It keeps to a lane of its
// own beside the course line and edges over for a racer alongside, so a faster one can pass. Its
// skill (0..1) scales its pace. The laps it completes are its navigation agent's.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kits::vehicles {

class VehicleController;
class NavigationAgent;

class AIDriver : public engine::Behaviour {
public:
    engine::Ref<VehicleController> vehicle;
    engine::Ref<NavigationAgent> agent;
    // 0..1: the share of `topSpeed` it aims for on the straights, and how late it slows.
    float skill = 0.7f;
    // The share of its own pace it drives at just now (a race's pace band sets it from how far
    // ahead of or behind the player it is); 1 is its pace as its skill makes it.
    float paceFactor = 1;
    // m/s on a straight at full skill.
    float topSpeed = 20;
    // m/s through a right-angle turn at full skill.
    float cornerSpeed = 9;
    // Steering angle (degrees) at which it gives full lock.
    float fullLockAngle = 35;
    // Look-ahead: this many metres plus this many seconds of travel.
    float lookAheadMetres = 6;
    float lookAheadSeconds = 0.6f;
    // Metres to the right of the course line it drives (negative: to the left).
    float laneOffset = 0;
    // Racers nearer than this in front make it edge aside.
    float avoidDistance = 9;
    // Racers nearer than this beside it make it give them room.
    float roomDistance = 3.5f;
    // Further than this from the course for `offCourseSeconds`, it is put back on it.
    float offCourseDistance = 30;
    float offCourseSeconds = 3;
    // Slower than 1 m/s with the throttle open for this long, it backs out.
    float stuckSeconds = 1.5f;
    float reverseSeconds = 1.2f;

    int lapsCompleted() const;
    // The speed it aims for on a straight at a pace share of 1 (m/s).
    float straightSpeed() const;
    // The speed it aims for right now (m/s).
    float targetSpeed() const { return target_; }
    int recoveries() const { return recoveries_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

private:
    float avoidanceSteer(const engine::Vec3& position, const engine::Vec3& forward) const;
    void putBackOnCourse();

    std::vector<engine::Ref<VehicleController>> others_;
    float target_ = 0;
    float stuckFor_ = 0;
    float reversingFor_ = 0;
    float offCourseFor_ = 0;
    int recoveries_ = 0;
    bool placed_ = false;
};

} // namespace kits::vehicles
