/*
 * Watches the vehicle's progress along a course and puts it back when it stops gaining ground or
 * the player asks. The fixed step measures progress and times how long it stalls; the frame update
 * reads the reset inputs. Both end in Recover, which starts one sequence that dims the screen,
 * moves the vehicle and clears the screen again. recovering_ is shared by all of them: it blocks a
 * second recovery and holds the stall timer at zero meanwhile.
 */
#include "game/gameplay/VehicleRecovery.h"

#include <algorithm>
#include <string>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"
#include "game/racing/Rankline_PositionSensor.h"
#include "game/racing/Rankline_Storage.h"
#include "kits/vehicles/VehicleController.h"

namespace {

// The pad button that resets (Y on a standard pad).
constexpr int kPadResetButton = 3;
// Where a vehicle is put is tried this far back along the course at a time, this many times,
// until no other racer or toy stands there.
constexpr float kClearStep = 2.5f;
constexpr int kClearTries = 4;
constexpr float kClearRadius = 0.9f;

} // namespace

void VehicleRecovery::start() {
    if (!vehicle) vehicle = getComponent<kits::vehicles::VehicleController>();
    // A course set in the scene wins, together with its closedCourse value; the search runs only
    // for an empty one.
    if (course.empty()) findCourse();
    track_ = kits::vehicles::CourseTrack(course, closedCourse);
    if (const auto* v = vehicle.get()) track_.restart(v->transform().position());
    mark_ = track_.progress();
    furthest_ = mark_;
    setDim(0);
}

void VehicleRecovery::findCourse() {
    if (engine::Object* o = host().find(Rankline_Storage::kObjectName)) {
        if (const auto* storage = o->getComponent<Rankline_Storage>()) {
            for (const auto& sensor : storage->allPositionSensors)
                if (sensor) course.push_back(sensor->transform().position());
            closedCourse = true;
            return;
        }
    }
    engine::Object* route = host().find("Route" + std::to_string(_PlayerPrefs::GetCurrentLevelNumber()));
    if (!route) return;
    // Points are read in number order and the first gap ends the course: with W1, W2 and W4 only
    // two are used.
    for (int i = 1;; ++i) {
        const engine::Transform* point = route->transform().find("W" + std::to_string(i));
        if (!point) break;
        course.push_back(point->position());
    }
    closedCourse = false;
}

// An empty course counts as standing by, which turns both automatic and requested recovery off.
// The null test comes first because the later ones use the vehicle.
bool VehicleRecovery::standingBy() const {
    const kits::vehicles::VehicleController* v = vehicle.get();
    const GameManager& record = GameManager::Instance();
    return !v || v->externalControl || record.win || record.gameover || track_.empty() ||
           !v->object().activeInHierarchy();
}

void VehicleRecovery::fixedUpdate() {
    if (standingBy() || recovering_) {
        stuckFor_ = 0;
        // The mark follows along, so time spent standing by never counts as being stuck and
        // measuring starts afresh afterwards.
        mark_ = track_.progress();
        return;
    }
    const float progress = track_.advance(vehicle->transform().position(), reach);
    furthest_ = std::max(furthest_, progress);
    // The mark moves only once the gain reaches progressNeeded. Slow creeping therefore adds up
    // towards it, while rocking back and forth lets the timer run on.
    if (progress >= mark_ + progressNeeded) {
        mark_ = progress;
        stuckFor_ = 0;
        return;
    }
    stuckFor_ += time().fixedDeltaTime();
    if (stuckFor_ >= stuckSeconds) Recover();
}

void VehicleRecovery::update() {
    const engine::Input& input = host().service<engine::Input>();
    if (input.getKeyDown(engine::Key::R) || input.getKeyDown(engine::joystickButtonKey(kPadResetButton)) ||
        input.virtualInput().buttonDown(kResetButton))
        Recover();
}

void VehicleRecovery::Recover() {
    if (recovering_ || standingBy()) return;
    recovering_ = true;
    startSequence(Recovering());
}

engine::Sequence VehicleRecovery::Recovering() {
    for (float t = 0; t < dimSeconds; t += time().deltaTime()) {
        setDim(dimSeconds > 0 ? t / dimSeconds : 1);
        co_await engine::nextFrame();
    }
    setDim(1);
    // The level may have ended while the screen dimmed (a goal reached, say): nothing to move.
    if (!standingBy()) placeOnCourse();
    for (float t = 0; t < clearSeconds; t += time().deltaTime()) {
        setDim(clearSeconds > 0 ? 1 - t / clearSeconds : 0);
        co_await engine::nextFrame();
    }
    setDim(0);
    stuckFor_ = 0;
    mark_ = track_.progress();
    recovering_ = false;
}

void VehicleRecovery::placeOnCourse() {
    kits::vehicles::VehicleController* v = vehicle.get();
    if (!v) return;
    // Always from the furthest point ever reached: recovering again and again never walks it
    // back along the course.
    const float furthest = std::max(furthest_, track_.progress()) - backOff;
    // Fallback when no tried spot is clear: the first choice, held at the start of an open course.
    float s = track_.closed() ? furthest : std::max(furthest, 0.0f);
    // On an open course with furthest at 6, the spots tried are 6, 3.5 and 1; the next, -1.5, lies
    // before the start and ends the search.
    for (int i = 0; i < kClearTries; ++i) {
        const float tried = furthest - kClearStep * static_cast<float>(i);
        if (!track_.closed() && tried < 0) break;
        if (clearAt(track_.pointAt(tried))) {
            s = tried;
            break;
        }
    }
    const engine::Vec3 at = track_.pointAt(s) + engine::Vec3{0, standHeight, 0};
    v->PlaceAt(at, engine::math::lookRotation(track_.headingAt(s)));
    // Progress counts afresh from where it stands: the way back to the furthest point is driven
    // again, with the full time to get going.
    track_.setProgress(s);
    ++recoveries_;
    engine::Log::info("VehicleRecovery: back on the course at " + std::to_string(static_cast<int>(s)) + " m");
}

bool VehicleRecovery::clearAt(const engine::Vec3& at) const {
    // The sphere's lowest point is 0.1 above the standing height, which keeps the ground under a
    // level spot out of the test.
    const engine::Vec3 centre = at + engine::Vec3{0, standHeight + kClearRadius + 0.1f, 0};
    for (const engine::Collider* c : host().service<engine::Physics>().overlapSphere(centre, kClearRadius)) {
        const engine::Object& o = c->object();
        // The vehicle's own colliders do not count, or one stuck close to the spot would block
        // itself.
        if (vehicle && o.getComponentInParent<kits::vehicles::VehicleController>() == vehicle.get()) continue;
        return false;
    }
    return true;
}

void VehicleRecovery::setDim(float alpha) {
    if (engine::CanvasGroup* group = fade.get()) group->setAlpha(std::clamp(alpha, 0.0f, 1.0f));
}
