/*
 * Runs a turret as a two-state loop, one pass per update. With a target it turns, fires when the
 * aim is close enough and drops the target once the hold time is over; without one it searches the
 * tags and picks a launcher. A pass that drops its target returns at once, so the next search
 * waits for the following update.
 */
#include "game/combat/AILook.h"

#include "engine/core/Host.h"
#include "game/combat/Aiming.h"
#include "game/combat/CombatRandom.h"

namespace Heliwing::Weapons::AI {
namespace {

constexpr float turnRate = 3;
// A cosine: 0.9 allows about 26 degrees off the forward direction.
constexpr float fireCone = 0.9f;
constexpr float holdSeconds = 3;

} // namespace

void AILook::start() {
    if (!WeaponController) WeaponController = getComponentInChildren<Heliwing::Weapons::WeaponController>();
}

void AILook::SetFollowAlarm(engine::Object* followed, bool isBeginFollow) {
    PursuitTarget::SetFollowAlarm(followed, object(), isBeginFollow, PursuitAlarm::Radar);
}

void AILook::LookProcessing() {
    const float now = time().time();
    if (engine::Object* current = target()) {
        const engine::Vec3 aim = current->transform().position();
        const engine::Quat look = lookAtRotation(transform().position(), aim, transform().rotation());
        transform().setRotation(engine::math::nlerp(transform().rotation(), look, time().deltaTime() * turnRate));
        // Tested after this frame's turn, so the new rotation decides whether to fire.
        if (cosineTo(transform(), aim) > fireCone && WeaponController) WeaponController->LaunchWeapon(indexWeapon);
        if (now > timeAIattack + holdSeconds) setTarget(nullptr);
        return;
    }
    for (const std::string& tag : TargetTag) {
        // The range starts afresh for each tag, so a later tag with an object in range replaces an
        // earlier tag's pick.
        float best = Distance;
        for (engine::Object* candidate : liveTagged(host(), tag)) {
            const float d = glm::distance(transform().position(), candidate->transform().position());
            if (d >= best) continue;
            setTarget(candidate);
            if (WeaponController) {
                const int launchers = static_cast<int>(WeaponController->Weapons.size());
                // With no launchers the range is 0 to -1, for which intInclusive returns 0.
                indexWeapon = CombatRandom::of(host()).intInclusive(0, launchers - 1);
            }
            timeAIattack = now;
            best = d;
        }
    }
}

} // namespace Heliwing::Weapons::AI
