#include "game/autopilot/FlightPilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "game/autopilot/ChildModel.h"
#include "game/autopilot/PilotHands.h"
#include "game/autopilot/RouteLine.h"
#include "game/autopilot/SceneLook.h"
#include "game/combat/HelicopterPhysicsModel.h"
#include "game/combat/HelicopterPlayerController.h"
#include "game/combat/WeaponAlarm.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"

namespace autopilot {

namespace {

using engine::Key;
using Heliwing::Controllers::HelicopterPlayerController;
using Heliwing::PhysicsModel::HelicopterPhysicsModel;
using Heliwing::Weapons::WeaponController;
using Heliwing::Weapons::WeaponLauncher;
using Heliwing::Weapons::Alarm::WeaponAlarm;

// A point counts as reached this near (m), or once passed along the leg after it.
constexpr float kReach = 1.5f;
// Turn keys are held beyond this heading error (degrees, after the lead on the turn rate), and
// forward only while facing the point within `kFacing`.
constexpr float kTurnDeadband = 3.0f;
constexpr float kTurnLead = 0.6f;
constexpr float kFacing = 30.0f;
// The lift band around the wanted lift, and the most the height error adds to it.
constexpr float kLiftBand = 0.15f;
constexpr float kHeightCatchUp = 2.0f;
constexpr float kGravity = 9.8f;
// The launcher whose missiles home in on a locked turret, and how long (s) between two turns of
// the wheel (the weapon switches on the physics step after a notch).
constexpr const char* kHoming = "HomingMissiles";
constexpr double kScrollGap = 0.1;
// The most a level's flight is held up turning toward turrets (s): the par times leave a few
// seconds over a steady flight, and the rest of the course must still be flown.
constexpr float kEngageBudget = 3.5f;
// Magazines of homing missiles a level's turrets get: two, the second fired after the reload
// on the way on (a turret takes three hits).
constexpr int kMagazines = 2;

float wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

using engine::math::flat;

} // namespace

FlightPilot::FlightPilot(engine::Host& host, std::vector<engine::Vec3> route, std::unique_ptr<PilotControls> controls,
                         const ChildModel* child)
    : host_(host), hands_(controls ? std::move(controls) : std::make_unique<PilotHands>(host)), child_(child),
      route_(std::move(route)) {}

engine::Object* FlightPilot::vehicle() const {
    HelicopterPlayerController* heli = playerHelicopter(host_);
    return heli ? &heli->object() : nullptr;
}

void FlightPilot::step(float) {
    HelicopterPlayerController* heli = playerHelicopter(host_);
    auto* model = heli ? dynamic_cast<HelicopterPhysicsModel*>(heli->PhysicsModel.get()) : nullptr;
    if (!heli || !model || route_.size() < 2) {
        // Between a lost helicopter and its replacement there is nothing to fly.
        letGo();
        hasLast_ = false;
        return;
    }
    const engine::Vec3 pos = heli->transform().position();
    while (next_ + 1 < route_.size() && reached(flat(pos), next_)) ++next_;
    const engine::Vec3 target = route_[next_];
    const double now = host_.time().fixedTime();
    pickHomingMissiles(heli->object(), now);
    // A tracking turret takes the heading over; the height stays the course's.
    engine::Object* turret = turretToEngage(heli->object(), pos);
    if (turret && hasLast_ && now > lastStep_) engagedSeconds_ += static_cast<float>(now - lastStep_);
    const engine::Vec3 to = flat((turret ? turret->transform().position() : target) - pos);
    engine::Vec3 forward = flat(heli->transform().forward());
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : engine::Vec3{0, 0, 1};
    // + right here: the helicopter's turn keys are named for the turn they give.
    const float error =
        (glm::length(to) > 1e-3f ? -headingError(forward, to) : 0.0f) - (child_ ? child_->aimError() : 0.0f);
    // It keeps turning after the key is let go: steer on where the heading will be in a moment,
    // which also counter-steers an overshoot. The rate is taken per physics step (a frame may
    // run none).
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    if (hasLast_ && now > lastStep_) rate_ = wrap(yaw - lastYaw_) / static_cast<float>(now - lastStep_);
    if (!hasLast_ || now > lastStep_) {
        lastYaw_ = yaw;
        lastStep_ = now;
    }
    hasLast_ = true;
    if (child_ && child_->byEye()) {
        // Forward all the time; a turn only once the way is well off to one side, held until it
        // is nearly ahead again.
        const ChildSetting& s = child_->setting();
        if (std::abs(error) > s.byEyeOff) eyeTurning_ = true;
        if (std::abs(error) < s.byEyeSettle) eyeTurning_ = false;
        hands_->holdKey(Key::E, eyeTurning_ && error > 0);
        hands_->holdKey(Key::Q, eyeTurning_ && error < 0);
        hands_->holdKey(Key::W, true);
    } else {
        const float lead = error - kTurnLead * rate_;
        hands_->holdKey(Key::E, lead > kTurnDeadband);
        hands_->holdKey(Key::Q, lead < -kTurnDeadband);
        hands_->holdKey(Key::W, std::abs(error) < kFacing && model->hMove.y < 1.0f);
    }
    // Hover lift is the weight at full engine; flying forward dips the nose and the height a
    // little, which the height error makes up for. A child misjudges its height: it holds the
    // height it thinks right, off by its misjudgement.
    const float height = target.y - (child_ ? child_->heightError() : 0.0f);
    const float wanted = height + kGravity / std::max(model->EngineValue(), 0.1f) +
                         std::clamp(height - pos.y, -kHeightCatchUp, kHeightCatchUp);
    hands_->holdKey(Key::Space, model->CurrentHeightForce() < wanted - kLiftBand);
    hands_->holdKey(Key::C, model->CurrentHeightForce() > wanted + kLiftBand);
    // Fired once the lock marker is on: an unlocked missile flies straight over a low turret.
    auto* weapons = heli->object().getComponent<WeaponController>();
    WeaponLauncher* launcher = weapons ? weapons->GetCurrentWeapon() : nullptr;
    firing_ = turret && launcher && launcher->GetTarget() != nullptr;
    // The magazines fired at turrets are counted as each one runs empty.
    const bool empty = launcher && (launcher->Reloading || launcher->Ammo < 1);
    if (engagedSeconds_ > 0 && empty && !wasEmpty_) ++magazinesSpent_;
    wasEmpty_ = empty;
    hands_->holdKey(Key::LeftControl, firing_);
}

void FlightPilot::letGo() {
    firing_ = false;
    for (Key k : {Key::Q, Key::E, Key::W, Key::Space, Key::C, Key::LeftControl}) hands_->holdKey(k, false);
}

void FlightPilot::release() {
    letGo();
    hands_->releaseAll();
}

bool FlightPilot::reached(engine::Vec3 at, std::size_t i) const {
    const engine::Vec3 p = flat(route_[i]);
    if (glm::distance(at, p) < kReach) return true;
    const engine::Vec3 q = flat(route_[i + 1]);
    return i > 0 && glm::dot(at - p, q - p) > 0;
}

engine::Object* FlightPilot::turretToEngage(engine::Object& helicopter, engine::Vec3 pos) const {
    if (engagedSeconds_ >= kEngageBudget || magazinesSpent_ >= kMagazines) return nullptr;
    auto* alarm = helicopter.getComponent<WeaponAlarm>();
    auto* weapons = helicopter.getComponent<WeaponController>();
    WeaponLauncher* launcher = weapons ? weapons->GetCurrentWeapon() : nullptr;
    if (!alarm || !launcher || launcher->object().name() != kHoming) return nullptr;
    // With the magazine empty it flies on while the missiles reload.
    if (launcher->Reloading || launcher->Ammo < 1) return nullptr;
    engine::Object* nearest = nullptr;
    float best = 0;
    for (const engine::Ref<engine::Object>& owner : alarm->radarOwners) {
        engine::Object* turret = owner.get();
        if (!turret || !turret->activeInHierarchy()) continue;
        const engine::Vec3 to = flat(turret->transform().position() - pos);
        const float d = glm::length(to);
        if (!nearest || d < best) {
            nearest = turret;
            best = d;
        }
    }
    return nearest;
}

void FlightPilot::pickHomingMissiles(engine::Object& helicopter, double now) {
    auto* weapons = helicopter.getComponent<WeaponController>();
    if (!weapons || now - lastScroll_ < kScrollGap) return;
    const WeaponLauncher* current = weapons->GetCurrentWeapon();
    if (current && current->object().name() == kHoming) return;
    const bool carried = std::any_of(weapons->Weapons.begin(), weapons->Weapons.end(), [](const auto& w) {
        return w.get() && w.get()->object().name() == kHoming;
    });
    if (!carried) return;
    hands_->scrollWheel(-1);
    lastScroll_ = now;
}

} // namespace autopilot
