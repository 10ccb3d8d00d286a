#include "game/autopilot/GroundPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/autopilot/ChildModel.h"
#include "game/autopilot/PilotHands.h"
#include "game/autopilot/SceneLook.h"
#include "game/racing/Rankline_Position.h"
#include "game/racing/Rankline_PositionSensor.h"
#include "game/racing/Rankline_Storage.h"

namespace autopilot {

namespace {

using engine::math::flat;

// Bends sharper than these (degrees over the next ten metres) are driven slower.
constexpr float kBend = 25.0f;
constexpr float kSharpBend = 50.0f;
// Full steering at this heading error (degrees).
constexpr float kFullSteerError = 25.0f;
// Stuck: wanting to go but not getting a metre further along the way for this long (s), as
// against a wall or scraping along a shore; then backing out this long.
constexpr float kStuckSeconds = 2.0f;
constexpr float kStuckGain = 1.0f;
constexpr float kBackOutSeconds = 1.2f;
// Moved further than this in one frame, the vehicle was put back on the way by the game: it
// drives on from there and gets this long to regain the way it had come before counting as stuck.
constexpr float kPutBackJump = 3.0f;
constexpr float kPutBackGrace = 4.0f;
// The car's braking, for the distance it needs to stop (m/s^2), and how near an enemy may come.
constexpr float kBraking = 8.0f;
constexpr float kEnemyClearance = 2.2f;
constexpr float kEnemyWatchRadius = 25.0f;
// A rival closer ahead than this (m) and nearer the line of travel than `kPassingWidth` (m)
// is passed on its far side.
constexpr float kPassingLook = 9.0f;
constexpr float kPassingWidth = 2.8f;

} // namespace

GroundPilot::GroundPilot(engine::Host& host, engine::Object& vehicle, RouteLine route, DriveStyle style,
                         std::unique_ptr<PilotControls> controls, const ChildModel* child)
    : host_(host), vehicle_(vehicle), route_(std::move(route)), style_(style),
      controls_(controls ? std::move(controls) : std::make_unique<PilotHands>(host)), child_(child),
      lastPos_(flat(vehicle.transform().position())), routeAtStart_(route_) {}

float GroundPilot::speedOf() const {
    const engine::Rigidbody* body = vehicle_.getComponent<engine::Rigidbody>();
    return body ? glm::length(body->velocity()) : 0.0f;
}

void GroundPilot::step(float dt) {
    const engine::Vec3 pos = flat(vehicle_.transform().position());
    const float speed = speedOf();
    if (glm::length(pos - lastPos_) > kPutBackJump) {
        findWayAgain(pos);
        stuckFor_ = -kPutBackGrace;
        backingFor_ = 0;
    }
    lastPos_ = pos;
    route_.advance(pos);
    const engine::Vec3 forward = flat(vehicle_.transform().forward());
    const engine::Vec3 target = route_.pointAt(route_.progress() + style_.lookAhead + style_.lookAheadPerSpeed * speed) +
                                dodge(pos, forward);
    const float error = headingError(forward, target - pos) + (child_ ? child_->aimError() : 0.0f);
    if (child_ && child_->byEye()) {
        command_ = byEye(error);
        controls_->drive(command_, style_.with);
        return;
    }
    const float bend = std::abs(route_.bendAhead());
    float wanted = style_.cruise * (bend > kSharpBend ? style_.sharpBend : bend > kBend ? style_.bend : style_.straight);
    if (style_.careful && enemyAhead(pos, speed, dt)) wanted = 0;

    DriveCommand c;
    if (backingFor_ > 0) {
        // Reverse out with the wheels turned the other way, then try again.
        backingFor_ -= dt;
        c = {false, true, backSteer_};
    } else {
        c.gas = speed < wanted;
        c.brake = speed > wanted + 2.0f || (wanted == 0 && speed > 0.3f);
        c.steer = std::clamp(-error / kFullSteerError, -1.0f, 1.0f);
        if (wanted <= 0 || route_.progress() > stuckMark_ + kStuckGain) {
            stuckMark_ = route_.progress();
            stuckFor_ = 0;
        } else if ((stuckFor_ += dt) > kStuckSeconds) {
            stuckFor_ = 0;
            backingFor_ = kBackOutSeconds;
            backSteer_ = c.steer > 0 ? -1.0f : 1.0f;
        }
    }
    command_ = c;
    controls_->drive(c, style_.with);
}

// Forward all the time, never a brake: the wheel turns only once the way is well off to one
// side, and straightens once it is nearly ahead again.
DriveCommand GroundPilot::byEye(float error) {
    const ChildSetting& s = child_->setting();
    const float off = std::abs(error);
    if (off > s.byEyeOff) eyeSteering_ = true;
    if (off < s.byEyeSettle) eyeSteering_ = false;
    DriveCommand c;
    c.gas = true;
    c.steer = eyeSteering_ ? (error > 0 ? -1.0f : 1.0f) : 0.0f;
    return c;
}

// Put back behind where it had got, it looks for the way from where it stands (the way on from a
// point it had already passed, not the corner further on it remembered).
void GroundPilot::findWayAgain(engine::Vec3 pos) {
    const float upTo = route_.progress() - 1.5f * glm::length(pos - lastPos_);
    RouteLine fresh = routeAtStart_;
    while (fresh.progress() + 0.5f < upTo) {
        const float before = fresh.progress();
        fresh.advance(fresh.pointAt(std::min(before + 6.0f, upTo)));
        if (fresh.progress() <= before) break;
    }
    fresh.advance(pos);
    route_ = std::move(fresh);
}

void GroundPilot::release() {
    command_ = {};
    controls_->releaseAll();
}

// Whether to wait for an enemy on the way ahead, or about to roll onto it: where it is now and
// where it will be over the next second and a half at the speed it goes. An enemy it can no
// longer stop short of is driven past instead.
bool GroundPilot::enemyAhead(engine::Vec3 pos, float speed, float dt) {
    const float stopping = speed * speed / (2 * kBraking) + 1.0f;
    float nearest = std::numeric_limits<float>::max();
    for (engine::Object* enemy : host_.findObjectsWithTag("DummyEnemy")) {
        const engine::Vec3 e = flat(enemy->transform().position());
        auto [last, first] = lastSeen_.try_emplace(enemy, e);
        const engine::Vec3 velocity = first || dt <= 0 ? engine::Vec3{0, 0, 0} : (e - last->second) / dt;
        last->second = e;
        if (glm::length(e - pos) > kEnemyWatchRadius) continue;
        for (float t = 0; t <= 1.5f; t += 0.25f) {
            const engine::Vec3 then = e + velocity * t;
            for (float s = 0; s <= stopping + 6.0f; s += 0.5f)
                if (glm::length(route_.pointAt(route_.progress() + s) - then) < kEnemyClearance)
                    nearest = std::min(nearest, s);
        }
    }
    return nearest < std::numeric_limits<float>::max() && nearest > stopping;
}

// How far to aim aside of the way to get past the rivals just ahead: away from each one, the
// more the nearer it is and the more squarely in the way.
engine::Vec3 GroundPilot::dodge(engine::Vec3 pos, engine::Vec3 forward) const {
    if (glm::length(forward) < 1e-3f) return {0, 0, 0};
    forward = glm::normalize(forward);
    const engine::Vec3 right{forward.z, 0, -forward.x};
    float shift = 0;
    for (const auto& rival : rivals_) {
        const engine::Object* other = rival.get();
        if (!other) continue;
        const engine::Vec3 d = flat(other->transform().position()) - pos;
        const float ahead = glm::dot(d, forward), side = glm::dot(d, right);
        if (ahead < 0 || ahead > kPassingLook || std::abs(side) > kPassingWidth) continue;
        const float push = (kPassingWidth - std::abs(side)) * (1.0f - ahead / kPassingLook);
        shift += side > 0 ? -push : push;
    }
    return right * (2.0f * shift);
}

RouteLine courseRoute(engine::Host& host, int level) { return RouteLine(routeMarkers(host, level)); }

RouteLine raceRoute(engine::Host& host, int laps) {
    std::vector<engine::Vec3> lap;
    if (engine::Object* o = host.find(Rankline_Storage::kObjectName))
        if (auto* storage = o->getComponent<Rankline_Storage>())
            for (const auto& sensor : storage->allPositionSensors)
                if (sensor) lap.push_back(sensor->transform().position());
    std::vector<engine::Vec3> points;
    for (int i = 0; i <= laps; ++i) points.insert(points.end(), lap.begin(), lap.end());
    if (!lap.empty()) points.push_back(lap.front());
    return RouteLine(std::move(points));
}

} // namespace autopilot

namespace autopilot {

std::vector<engine::Ref<engine::Object>> raceRivals(engine::Host& host, const engine::Object& player) {
    std::vector<engine::Ref<engine::Object>> rivals;
    if (engine::Object* o = host.find(Rankline_Storage::kObjectName))
        if (auto* storage = o->getComponent<Rankline_Storage>())
            for (const auto& racer : storage->positionScript)
                if (racer && &racer->object() != &player) rivals.emplace_back(racer->object());
    return rivals;
}

} // namespace autopilot
