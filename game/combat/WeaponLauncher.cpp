/*
 * Aims, locks, fires and reloads one launcher, and draws its crosshair and target markers. The
 * physics step casts a ray that leaves AimPoint and AimObject; the frame step turns these into a
 * lock held in target and runs the reload clock; onGUI draws from both. Shoot runs on request,
 * passes the current target to each projectile and spends ammunition, and the next active frame
 * step notices an empty magazine. OnActive gates the aiming, frame and drawing steps, but Shoot
 * does not test it.
 */
#include "game/combat/WeaponLauncher.h"

#include <cmath>
#include <string>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gui.h"
#include "engine/render/Screen.h"
#include "game/SceneArray.h"
#include "game/combat/Aiming.h"
#include "game/combat/CombatRandom.h"
#include "game/combat/DamageBase.h"

namespace Heliwing::Weapons {
namespace {

// A cosine, so markers are limited to 60 degrees either side of the camera's forward.
constexpr float markerCone = 0.5f;

} // namespace

// Fills only what is still empty, so values set beforehand win. CurrentCamera can stay null when
// the host has no camera, which is why its users test it.
void WeaponLauncher::Initialize() {
    if (!Owner) Owner = &transform().root().object();
    if (!audioSource) {
        engine::AudioSource* source = getComponent<engine::AudioSource>();
        if (!source) {
            engine::AudioSourceDesc quiet;
            quiet.playOnAwake = false;
            source = &object().addComponent<engine::AudioSource>(quiet);
        }
        audioSource = source;
    }
    if (!CurrentCamera) {
        engine::Camera* cam = engine::Camera::main(host());
        if (!cam) cam = engine::Camera::current(host());
        CurrentCamera = cam;
    }
}

void WeaponLauncher::PhysicsProcessing() {
    if (OnActive) RayAiming();
}

// On-screen aiming starts the ray at the camera through the pointer; otherwise it runs along the
// launcher's forward. Without a camera the previous aim stays.
void WeaponLauncher::RayAiming() {
    engine::Vec3 origin = transform().position();
    engine::Vec3 direction = transform().forward();
    if (OnScreenAiming) {
        engine::Camera* cam = CurrentCamera.get();
        if (!cam) return;
        const engine::Vec2 pointer = host().service<engine::Input>().mousePosition();
        const engine::Ray ray = cam->screenPointToRay({pointer.x, pointer.y, 0});
        origin = ray.origin;
        direction = ray.direction;
    }
    const auto range = static_cast<float>(MaxAimRange);
    auto hit = host().service<engine::Physics>().raycast(origin, direction, range);
    if (hit) {
        // A hit on something tagged MissileTag keeps the previous aim, so a projectile crossing
        // the ray does not pull the aim onto itself.
        if (Missile && hit->collider && !hit->collider->object().compareTag(MissileTag)) {
            AimPoint = hit->point;
            AimObject = &hit->collider->object();
        }
    } else {
        AimPoint = origin + direction * range;
        AimObject = nullptr;
    }
}

void WeaponLauncher::Lock(float now) {
    const engine::Vec3 here = transform().position();
    // A lock needs more than TimeToLock seconds since the last Unlock: dropped at 10 s with a wait
    // of 2 s, it can form again only after 12 s.
    const bool lockMayForm = timetolockcount + TimeToLock < now;
    for (const std::string& tag : TargetTag) {
        const std::vector<engine::Object*> tagged = liveTagged(host(), tag);
        if (tagged.empty()) continue;
        engine::Object* aimed = AimObject.get();
        // An aimed object with this tag is preferred to nearer ones. Its angle is not tested here;
        // the cone check in Processing, run right after, drops it if it lies outside.
        if (aimed && aimed->compareTag(tag)) {
            const float d = glm::distance(here, aimed->transform().position());
            if (SeekerDistance > d && DistanceLock > d && lockMayForm) target = aimed;
        } else {
            // The search restarts for each tag, so a match under a later tag replaces the target
            // chosen under an earlier one.
            float best = SeekerDistance;
            for (engine::Object* candidate : tagged) {
                const engine::Vec3 p = candidate->transform().position();
                if (cosineTo(transform(), p) < AimDirection) continue;
                const float d = glm::distance(here, p);
                // Shrinking best leaves the nearest: candidates at 50, 30 and 40 m end with the
                // one at 30 m, if both range limits exceed that.
                if (best > d && DistanceLock > d && lockMayForm) {
                    target = candidate;
                    best = d;
                }
            }
        }
    }
}

void WeaponLauncher::Processing() {
    if (!OnActive) return;
    const float now = time().time();
    const float dt = time().deltaTime();

    if (engine::Object* barrel = TorqueObject.get()) {
        barrel->transform().rotate(torqueTemp * dt);
        // The spin fades by the share dt each frame: at 0.02 s per frame, 100 becomes 98.
        torqueTemp = engine::math::lerp(torqueTemp, engine::Vec3{0, 0, 0}, dt);
    }

    if (Seeker) Lock(now);

    // Runs after Lock, so a fresh lock is checked in the same frame. Leaving the range or cone
    // also restarts the lock wait.
    if (engine::Object* locked = target.get()) {
        const engine::Vec3 p = locked->transform().position();
        if (glm::distance(transform().position(), p) > DistanceLock || cosineTo(transform(), p) <= AimDirection)
            Unlock();
    }

    if (Reloading) {
        // Falls from 1 towards 0: a 4 s reload begun at 10 s reads 0.75 at 11 s. The finishing
        // frame can leave it slightly below 0. The times are absolute, so time spent inactive
        // counts once the launcher is active again.
        ReloadingProcess = (reloadTimeTemp + ReloadTime - now) / ReloadTime;
        if (now >= reloadTimeTemp + ReloadTime) {
            Reloading = false;
            Ammo = AmmoMax;
            if (SoundReloaded && audioSource) audioSource->playOneShot(SoundReloaded);
        }
    } else if (Ammo <= 0 && !InfinityAmmo) {
        // An endless magazine sits at 0 right after each shot; it has nothing to reload.
        Unlock();
        Reloading = true;
        reloadTimeTemp = now;
        if (SoundReloading && audioSource) audioSource->playOneShot(SoundReloading);
    }
}

// Restarts the lock wait even when nothing was locked.
void WeaponLauncher::Unlock() {
    timetolockcount = time().time();
    target = nullptr;
}

void WeaponLauncher::Shoot() {
    if (InfinityAmmo)
        Ammo = 1;
    else if (Ammo < 1)
        return;
    const float now = time().time();
    // With nextFireTime moved on by FireRate after each shot, shots are at least 2 x FireRate apart.
    if (now <= nextFireTime + FireRate) return;
    // Starting from now means idle time earns no extra shots. With FireRate 0.1, a shot at 5.0
    // leaves 5.1 here after the final addition, and the next must come after 5.2.
    nextFireTime = now;
    torqueTemp = TorqueSpeedAxis;
    // One round per call, whatever NumBullet is: a shot of 8 projectiles still costs 1.
    Ammo -= 1;

    engine::Vec3 position = transform().position();
    engine::Quat rotation = transform().rotation();
    if (!MissileOuter.empty()) {
        // An index outside the array (set in the scene, or left from a longer one) is a set-up fault:
        // logged, the launcher's own pose stands in, and the turn starts again at the first point.
        const auto* entry = game::sceneValue(MissileOuter, currentOuter, "WeaponLauncher", "MissileOuter");
        if (engine::Object* outer = entry ? entry->get() : nullptr) {
            position = outer->transform().position();
            rotation = outer->transform().rotation();
        }
        currentOuter = entry ? currentOuter + 1 : 0;
        if (currentOuter >= static_cast<int>(MissileOuter.size())) currentOuter = 0;
    }

    if (Muzzle) {
        engine::Object& flash = host().instantiate(Muzzle, position, rotation, &transform());
        host().destroy(flash, MuzzleLifeTime);
        if (!MissileOuter.empty())
            if (engine::Object* next = MissileOuter[static_cast<std::size_t>(currentOuter)].get())
                flash.transform().setParent(&next->transform(), true);
    }

    // Each pass draws its own spread, so projectiles of one shot fan out from the same point.
    for (int i = 0; i < NumBullet; ++i)
        if (Missile) LaunchProjectile(position, rotation);

    if (Shell) EjectShell();

    if (!SoundGun.empty() && audioSource) {
        const int pick = CombatRandom::of(host()).intInclusive(0, static_cast<int>(SoundGun.size()) - 1);
        if (const auto& clip = SoundGun[static_cast<std::size_t>(pick)]) audioSource->playOneShot(clip);
    }
    nextFireTime += FireRate;
}

void WeaponLauncher::LaunchProjectile(const engine::Vec3& position, const engine::Quat& rotation) {
    const engine::Vec3 spread = CombatRandom::of(host()).jitter(engine::Vec3{Spread});
    // Spread counts in hundredths of the forward vector: a jitter of 5 across it tilts the shot by
    // about 3 degrees. The sum is not normalised.
    const engine::Vec3 direction = transform().forward() + spread / 100.0f;
    engine::Object& shot = host().instantiate(Missile, position, rotation);
    if (auto* warhead = shot.getComponent<DamageBase>()) {
        warhead->Owner = Owner;
        warhead->TargetTag = TargetTag;
        warhead->IgnoreTag = IgnoreTag;
    }
    if (auto* mover = shot.getComponent<Weapon>()) {
        mover->Owner = Owner;
        // Null when nothing is locked. The call is virtual, so a homing missile raises its alarm
        // on the target here.
        mover->SetTarget(target.get());
        mover->TargetTag = TargetTag;
        mover->IgnoreTag = IgnoreTag;
    }
    // Replaces the rotation given at creation, so movers that fly along their forward follow the
    // spread.
    shot.transform().setForward(direction);
    engine::Rigidbody* body = shot.getComponent<engine::Rigidbody>();
    if (RigidbodyProjectile && body) {
        // The shot starts with its owner's velocity, so a moving owner does not outrun or skew it;
        // the launch force adds to that.
        if (engine::Object* owner = Owner.get())
            if (auto* ownerBody = owner->getComponent<engine::Rigidbody>()) body->setVelocity(ownerBody->velocity());
        body->addForce(direction * ForceShoot);
    }
}

void WeaponLauncher::EjectShell() {
    engine::Transform* point = &transform();
    if (!ShellOuter.empty()) {
        // currentOuter counts through MissileOuter, so ShellOuter needs at least as many entries.
        // An empty entry falls back to the launcher's own transform.
        if (currentOuter >= static_cast<int>(ShellOuter.size())) {
            engine::Log::error("WeaponLauncher: ShellOuter has fewer entries than MissileOuter; no shell ejected");
            return;
        }
        if (engine::Object* outer = ShellOuter[static_cast<std::size_t>(currentOuter)].get()) point = &outer->transform();
    }
    engine::Object& shell = host().instantiate(Shell, point->position(), CombatRandom::of(host()).rotation());
    host().destroy(shell, ShellLifeTime);
    if (auto* body = shell.getComponent<engine::Rigidbody>())
        body->addForce(point->forward() * static_cast<float>(ShellOutForce));
}

void WeaponLauncher::onGUI() {
    if (!OnActive) return;
    engine::Camera* cam = CurrentCamera.get();
    const auto screenHeight = static_cast<float>(host().service<engine::Screen>().height());
    if (ShowCrosshair && cam) {
        const engine::Vec3 s = cam->worldToScreenPoint(AimPoint);
        // Each call covers a fifth of the remaining way: a 100 pixel gap shrinks to 80, then 64.
        crosshairPos += (s - crosshairPos) / 5.0f;
        if (CrosshairTexture) {
            const engine::Vec2 size{CrosshairTexture->width(), CrosshairTexture->height()};
            // Screen points count y from the bottom and the GUI from the top: on a 600 pixel
            // screen, 100 becomes 500.
            engine::Gui::drawTexture(engine::Rect::fromCenter({crosshairPos.x, screenHeight - crosshairPos.y}, size),
                                     CrosshairTexture);
        }
    }
    if (!Seeker) return;
    if (engine::Object* locked = target.get()) DrawTargetMarker(*locked, true);
    for (const std::string& tag : TargetTag)
        for (engine::Object* candidate : liveTagged(host(), tag)) {
            const engine::Vec3 p = candidate->transform().position();
            // Tests the cone and DistanceLock but not SeekerDistance or the lock wait, so a marked
            // object is not necessarily ready to lock.
            if (cosineTo(transform(), p) >= AimDirection && glm::distance(transform().position(), p) < DistanceLock)
                DrawTargetMarker(*candidate, false);
        }
}

void WeaponLauncher::DrawTargetMarker(engine::Object& marked, bool locked) {
    engine::Camera* cam = CurrentCamera.get();
    if (!ShowHUD || !cam) return;
    const engine::Vec3 p = marked.transform().position();
    // Also keeps out objects behind the camera, which would still project to a screen position.
    if (cosineTo(cam->transform(), p) <= markerCone) return;
    const engine::Vec3 s = cam->worldToScreenPoint(p);
    const float y = static_cast<float>(host().service<engine::Screen>().height()) - s.y;
    const engine::TexturePtr& texture = locked ? TargetLockedTexture : TargetLockOnTexture;
    if (texture) {
        const engine::Vec2 size{texture->width(), texture->height()};
        engine::Gui::drawTexture(engine::Rect::fromCenter({s.x, y}, size), texture);
    }
    if (locked) {
        // Measured from the launcher, not the camera, and rounded down: 37.9 shows as "37m."
        const int metres = static_cast<int>(std::floor(glm::distance(transform().position(), p)));
        engine::Gui::label({s.x + 40, y, 200, 30}, std::to_string(metres) + "m.");
    }
}

} // namespace Heliwing::Weapons
