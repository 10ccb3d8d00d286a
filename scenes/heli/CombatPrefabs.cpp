/*
 * Builds the helicopter scene's combat objects in code, each as a named prefab whose function
 * fills the root it is given. The smaller recipes nest in the larger ones: the explosion sits in
 * warheads and damage managers, bullets and missiles in launchers, and launchers under the body of
 * a helicopter or turret. Settings are captured by value, because a recipe can run after the
 * function that returned it has ended. Tags and child names tie the pieces together: a
 * projectile's tag must match its launcher's, and the rotor parts must keep the names the player's
 * recipe looks up.
 */
#include "scenes/heli/CombatPrefabs.h"

#include "engine/core/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "game/combat/AILook.h"
#include "game/combat/HelicopterPlayerController.h"
#include "game/combat/Damage.h"
#include "game/combat/DamageManager.h"
#include "game/combat/Explosion.h"
#include "game/combat/FlashLight.h"
#include "game/combat/HelicopterPhysicSettings.h"
#include "game/combat/HelicopterPhysicsModel.h"
#include "game/combat/MoverBullet.h"
#include "game/combat/MoverMissile.h"
#include "game/combat/PlayerDamageManager.h"
#include "game/combat/WeaponAlarm.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"
#include "scenes/common/ToyShapes.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec3;
using namespace Heliwing::Weapons;

// Shared per colour, like the toy paints: every bullet copy would otherwise bring its own.
engine::MaterialPtr glowPaint(const Color& c) {
    // Grows by one entry per new colour and is searched in order, which is cheap for a handful of
    // colours. Callers share the returned material, so changing it on one part would recolour the
    // other glowing parts of that colour.
    static std::vector<std::pair<Color, engine::MaterialPtr>> made;
    for (const auto& [colour, material] : made)
        if (colour == c) return material;
    auto m = std::make_shared<engine::Material>("Unlit", "ToyGlow");
    m->setColor(c);
    m->enableKeyword("_EMISSION");
    m->setColor("_EmissionColor", c);
    made.emplace_back(c, m);
    return m;
}

// Hangs one piece of toy mesh under the parent, placed in the parent's space. The glow flag picks
// the unlit shared paint instead of the ordinary toy paint, for pieces that should stay bright in
// shadow.
Object& part(Object& parent, const char* name, engine::MeshPtr mesh, const Color& c, const Vec3& at,
             const Vec3& angles = {0, 0, 0}, bool glow = false) {
    return toy::shape(parent.host(), &parent.transform(), name, std::move(mesh), glow ? glowPaint(c) : toy::paint(c), at,
                      angles);
}

// Fills in only the fields that differ between the effects here; the rest keep the descriptor's
// defaults, so a one-shot effect must still set its own duration and looping, as the explosion
// does.
engine::ParticleSystemDesc puff(const Color& c, float size, float speed, float lifetime, float rate, float angle) {
    engine::ParticleSystemDesc d;
    d.startColor = c;
    d.startSize = size;
    d.startSpeed = speed;
    d.startLifetime = lifetime;
    d.emissionRate = rate;
    d.shapeAngle = angle;
    return d;
}

Object& point(Object& parent, const char* name, const Vec3& at) {
    Object& o = parent.host().createObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    return o;
}

// Gravity is off because scripts drive these bodies, and it would drag them off their course. The
// zero sleep threshold leaves no speed low enough to count as resting, so a slow body is not put
// to sleep.
engine::RigidbodyDesc freeFlyer(float mass) {
    engine::RigidbodyDesc d;
    d.mass = mass;
    d.useGravity = false;
    d.sleepThreshold = 0;
    return d;
}

constexpr Color toyRed = toy::colours::red;
constexpr Color toyYellow = toy::colours::yellow;
constexpr Color toyBlue = toy::colours::blue;
constexpr Color toyGreen = toy::colours::green;
constexpr Color toyGrey = toy::colours::grey;

} // namespace

engine::Prefab HelicopterFlightModelTemplate() {
    return {"HelicopterFlightModel", [](Object& root) {
                auto& settings = root.addComponent<Heliwing::PhysicsModel::HelicopterPhysicSettings>();
                settings.Id = "Helicopter";
                // Forgiving for a child's late hands. Going down is slow: C held half a second
                // too long lowers the hover by about a metre and a quarter, not five, so a late
                // release no longer flies into the floor. Climbing is quick, so one short press
                // of Space (a fifth of a second) lifts the helicopter out of the last metre above
                // the ground or a toy, where it cannot steer. The engine is lost slowly and
                // regained quickly for the same reason: less engine is less lift.
                settings.HeightForceUpStep = 0.3f;
                settings.HeightForceDownStep = 0.05f;
                settings.EngineUpStep = 0.5f;
                settings.EngineDownStep = 0.1f;
                // Each build makes its own settings and model on the same object, so the pointer
                // below refers to a sibling component and not to anything shared between
                // helicopters.
                auto& model = root.addComponent<Heliwing::PhysicsModel::HelicopterPhysicsModel>();
                model.PhysicSettings = &settings;
            }};
}

engine::Prefab ExplosionTemplate() {
    return {"Explosion", [](Object& root) {
                // One short burst: 120 particles a second for 0.3 seconds gives about 36, and with
                // a life of 0.8 seconds the last are gone after roughly 1.1 seconds.
                engine::ParticleSystemDesc fire = puff({1, 0.55f, 0.1f, 1}, 1.2f, 6, 0.8f, 120, 80);
                fire.duration = 0.3f;
                fire.looping = false;
                root.addComponent<engine::ParticleSystem>(fire);
                root.addComponent<engine::Light>(engine::LightDesc{.color = {1, 0.6f, 0.2f, 1}, .intensity = 4, .range = 12});
                root.addComponent<FlashLight>().LightMult = 6;
                auto& blast = root.addComponent<Explosion>();
                // This push belongs to the effect and is separate from the warhead's own
                // ExplosionForce and ExplosionRadius, so tuning one leaves the other as it was.
                blast.Force = 300;
                blast.Radius = 6;
            }};
}

engine::Prefab MuzzleFlashTemplate() {
    return {"MuzzleFlash", [](Object& root) {
                // Nothing in this recipe limits how long the flash stays; the launcher that spawns
                // it sets that through MuzzleLifeTime.
                part(root, "Flash", engine::MeshFactory::sphere(0.2f, 8, 6), toyYellow, {0, 0, 0}, {}, true);
                root.addComponent<engine::Light>(engine::LightDesc{.color = toyYellow, .intensity = 2, .range = 4});
                root.addComponent<FlashLight>().LightMult = 20;
            }};
}

engine::Prefab MissileTemplate(bool seeker) {
    return {seeker ? "SeekerMissile" : "Missile", [seeker](Object& root) {
                // Must be the same tag the launchers get as MissileTag.
                root.setTag(kProjectileTag);
                // The capsule's long axis is Y, so a quarter turn about X lays it along Z, the way
                // of flight, with the nose at +0.4 and the fins at -0.35.
                part(root, "Body", engine::MeshFactory::capsule(0.12f, 0.8f, 8, 3), toyRed, {0, 0, 0}, {90, 0, 0});
                part(root, "Nose", engine::MeshFactory::sphere(0.13f, 8, 6), toyYellow, {0, 0, 0.4f}, {}, true);
                part(root, "Fins", engine::MeshFactory::cube({0.45f, 0.04f, 0.15f}), toyYellow, {0, 0, -0.35f});
                root.addComponent<engine::Rigidbody>(freeFlyer(1));
                // A trigger reports a touch without shoving what it meets. Its 0.3 radius is wider
                // than the 0.12 body, which makes near misses count as hits.
                root.addComponent<engine::SphereCollider>(engine::SphereColliderDesc{.radius = 0.3f, .isTrigger = true});
                auto& mover = root.addComponent<MoverMissile>();
                mover.WeaponType = WeaponType::WeaponRocket;
                // The mover scales Speed by the step length: 1500 flies at 30 m/s.
                mover.Speed = 1500;
                // On the same scale as Speed, 2500 is a top speed of 50 m/s.
                mover.SpeedMax = 2500;
                mover.SpeedMult = 500;
                mover.Noise = {1, 1, 1};
                mover.Seeker = seeker;
                auto& warhead = root.addComponent<Damage>();
                warhead.Explosive = true;
                warhead.ExplosionRadius = 4;
                warhead.ExplosionForce = 400;
                // Inside the class Damage its own name hides the inherited field of the same name,
                // so the number can only be reached through the base class.
                static_cast<DamageBase&>(warhead).Damage = 25;
                warhead.Effect = ExplosionTemplate();
            }};
}

engine::Prefab BulletTemplate() {
    return {"Bullet", [](Object& root) {
                root.setTag(kProjectileTag);
                part(root, "Glow", engine::MeshFactory::capsule(0.06f, 0.4f, 6, 2), toyYellow, {0, 0, 0}, {90, 0, 0}, true);
                root.addComponent<engine::Rigidbody>(freeFlyer(0.1f));
                root.addComponent<engine::SphereCollider>(engine::SphereColliderDesc{.radius = 0.15f, .isTrigger = true});
                auto& mover = root.addComponent<MoverBullet>();
                mover.WeaponType = WeaponType::WeaponMinigun;
                // Limits the flight of a bullet that meets nothing, so stray shots do not pile up
                // in the scene.
                mover.Lifetime = 2;
                // Five bullets carry as much damage as one 25-point rocket. The cast reaches the
                // field that the class name hides, as in the missile.
                static_cast<DamageBase&>(root.addComponent<Damage>()).Damage = 5;
            }};
}

// Adds parts, physics, damage and weapons in one pass to a root that should not have them yet. It
// leaves out the controller, so a caller can put a different one on the same body.
void BuildHelicopterBody(Object& root, const HelicopterBodyDesc& desc) {
    root.setTag(desc.tag);
    root.setLayer(kPlayerLayer);
    part(root, "Cabin", engine::MeshFactory::sphere(0.8f, 12, 8), toyBlue, {0, 0, 0.3f});
    part(root, "Tail", engine::MeshFactory::cylinder(0.15f, 2.2f, 8), toyBlue, {0, 0.1f, -1.4f}, {90, 0, 0});
    part(root, "Skids", engine::MeshFactory::cube({1.2f, 0.08f, 1.6f}), toyGrey, {0, -0.75f, 0.2f});
    // PlayerHelicopterTemplate finds this blade and the tail rotor by name to make them spin;
    // renaming either here alone would leave it still.
    part(root, "MainRotor", engine::MeshFactory::cube({3.6f, 0.05f, 0.25f}), toyYellow, {0, 0.9f, 0.2f});
    part(root, "TailRotor", engine::MeshFactory::cube({0.05f, 0.8f, 0.15f}), toyYellow, {0.2f, 0.2f, -2.4f});

    // The lambda runs at once and only adds angular drag to the shared flyer settings, which damps
    // the spin left over after a knock.
    root.addComponent<engine::Rigidbody>([&] {
        engine::RigidbodyDesc d = freeFlyer(desc.mass);
        d.angularDrag = 3;
        return d;
    }());
    // Covers the cabin but not the 3.6 wide main rotor or the tail, which reaches back to z -2.5.
    root.addComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {1.4f, 1.4f, 2.6f}});
    // The trigger reaches down to y -0.9, while the body box ends at -0.7, and it is 0.1 wider on
    // each side. The ground is therefore sensed a little before the body touches it. It is an
    // object of its own with its own collider, so it needs the player layer too, or the ground ray
    // could meet it.
    Object& sensor = point(root, "GroundSensor", {0, -0.2f, 0});
    sensor.setLayer(kPlayerLayer);
    sensor.addComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {1.6f, 1.4f, 2.8f}, .isTrigger = true});

    root.addComponent<Alarm::WeaponAlarm>();
    auto& hp = root.addComponent<PlayerDamageManager>();
    hp.HP = desc.hp;
    hp.Effect = ExplosionTemplate();

    auto& weapons = root.addComponent<WeaponController>();
    weapons.TargetTag = desc.targetTags;

    Object& minigunObject = point(root, "Minigun", {0, -0.4f, 1.6f});
    auto& minigun = minigunObject.addComponent<WeaponLauncher>();
    minigun.WeaponType = WeaponType::WeaponMinigun;
    minigun.Missile = BulletTemplate();
    minigun.MissileTag = kProjectileTag;
    minigun.Muzzle = MuzzleFlashTemplate();
    minigun.MuzzleLifeTime = 0.1f;
    minigun.FireRate = 0.05f;
    // With endless ammunition the minigun needs no count or reload time, unlike the rockets below.
    minigun.InfinityAmmo = true;
    minigun.Spread = 2;

    Object& rocketObject = point(root, "Rockets", {0, -0.5f, 1.2f});
    auto& rockets = rocketObject.addComponent<WeaponLauncher>();
    rockets.WeaponType = WeaponType::WeaponRocket;
    rockets.Missile = MissileTemplate(false);
    rockets.MissileTag = kProjectileTag;
    // The launcher's Seeker and the one on the missile's mover are separate settings: here the
    // launcher's is on, while the missile is built with false.
    rockets.Seeker = true;
    rockets.FireRate = 0.3f;
    rockets.Ammo = 4;
    rockets.AmmoMax = 4;
    rockets.ReloadTime = 3;
    // Pod positions are relative to the rocket object, so a pod sits at (±0.9, -0.5, 1.8) from the
    // body's centre. A rocket with its 0.3 radius trigger then begins at z 1.5, ahead of the body
    // box, which ends at 1.3.
    for (float side : {-0.9f, 0.9f}) {
        Object& outer = point(rocketObject, side < 0 ? "LeftPod" : "RightPod", {side, 0, 0.6f});
        rockets.MissileOuter.emplace_back(outer);
    }
    // A rocket that bursts close by (in a ring the helicopter is about to fly through, or on a
    // turret it is still near) must not hurt the helicopter that fired it.
    minigun.IgnoreTag = rockets.IgnoreTag = {desc.tag};
}

engine::Prefab PlayerHelicopterTemplate(const HelicopterBodyDesc& desc) {
    return {"PlayerHelicopter", [desc](Object& root) {
                // Has to come first: the lines below look up the weapon controller and the two
                // rotors that it creates.
                BuildHelicopterBody(root, desc);
                using namespace Heliwing::Controllers;
                auto& controller = root.addComponent<HelicopterPlayerController>();
                // Only the recipe is handed over, so the flight model is a separate object and not
                // a component of this root.
                controller.PhysicsModelTemplate = HelicopterFlightModelTemplate();
                controller.WeaponController = root.getComponent<WeaponController>();

                // Finds a body part by name and adds a rotor to it. A missing part gives null and
                // leaves that slot of the controller empty, while the rest of the helicopter is
                // still built.
                auto spin = [&](const char* name, RotorController::Axis axis) -> RotorController* {
                    engine::Transform* part = root.transform().find(name);
                    if (!part) return nullptr;
                    auto& rotor = part->object().addComponent<RotorController>();
                    rotor.RotateAxis = axis;
                    return &rotor;
                };
                // Each blade turns about its thin side: the main rotor is 0.05 thick along Y, the
                // tail rotor 0.05 thick along X.
                controller.MainRotorController = spin("MainRotor", RotorController::Axis::Y);
                controller.SubRotorController = spin("TailRotor", RotorController::Axis::X);

                auto& exhaust = root.addComponent<ExhaustController>();
                for (float side : {-0.35f, 0.35f}) {
                    Object& pipe = point(root, side < 0 ? "ExhaustLeft" : "ExhaustRight", {side, 0.3f, -0.8f});
                    // A half turn makes the pipe's forward direction point at the tail.
                    pipe.transform().setLocalEulerAngles({0, 180, 0});
                    exhaust.Exhaust.emplace_back(&pipe.addComponent<engine::ParticleSystem>(
                        puff({0.75f, 0.75f, 0.8f, 0.6f}, 0.3f, 2, 0.6f, 20, 25)));
                }
                controller.ExhaustController = &exhaust;

                auto& source = root.addComponent<engine::AudioSource>(
                    engine::AudioSourceDesc{.clip = engine::Synth::engineLoop(), .volume = 0.5f, .loop = true});
                auto& sound = root.addComponent<HelicopterSoundController>();
                sound.HelicopterSound = &source;
                controller.HelicopterSound = &sound;

                // The dust cloud sits in the world (it is moved to the ground point), not under the body.
                Object& cloud = point(root, "Dust", {0, -2, 0});
                auto& dust = root.addComponent<DustAirController>();
                dust.DustParticleSystem =
                    &cloud.addComponent<engine::ParticleSystem>(puff({0.85f, 0.75f, 0.55f, 1}, 1.5f, 3, 1, 30, 85));
                controller.DustAirController = &dust;
            }};
}

engine::Prefab TurretTemplate(const TurretDesc& desc) {
    return {"Turret", [desc](Object& root) {
                root.setTag("Enemy");
                part(root, "Base", engine::MeshFactory::cylinder(1.2f, 1.2f, 10), toyGreen, {0, 0, 0});
                part(root, "Head", engine::MeshFactory::cube({1.4f, 0.9f, 1.4f}), toyRed, {0, 1, 0});
                part(root, "Barrel", engine::MeshFactory::cylinder(0.2f, 1.6f, 8), toyGrey, {0, 1, 1.2f}, {90, 0, 0});
                // Spans y -0.6 to 1.6, from the foot of the base to just above the head, whose top
                // is at 1.45.
                root.addComponent<engine::BoxCollider>(engine::BoxColliderDesc{.centre = {0, 0.5f, 0}, .size = {2.4f, 2.2f, 2.4f}});
                root.addComponent<DamageManager>().HP = desc.hp;
                root.getComponent<DamageManager>()->Effect = ExplosionTemplate();

                auto& ai = root.addComponent<AI::AILook>();
                // The look script and the weapon controller get the same list; if they differed,
                // the turret could face one thing and aim at another.
                ai.TargetTag = desc.targetTags;
                ai.Distance = desc.distance;

                auto& weapons = root.addComponent<WeaponController>();
                weapons.TargetTag = desc.targetTags;
                Object& launcherObject = point(root, "RocketLauncher", {0, 1, 1.2f});
                auto& launcher = launcherObject.addComponent<WeaponLauncher>();
                launcher.WeaponType = WeaponType::WeaponRocket;
                launcher.Missile = MissileTemplate(true);
                launcher.MissileTag = kProjectileTag;
                launcher.Seeker = true;
                launcher.FireRate = desc.fireRate;
                launcher.Ammo = desc.ammo;
                // Set with Ammo from the same value, so the turret begins with a full load.
                launcher.AmmoMax = desc.ammo;
                launcher.ReloadTime = desc.reloadTime;
                // The launch point lies 2.6 ahead of the centre, past the barrel's tip at 2.0 and
                // the collider's front at 1.2, so a new rocket does not begin inside its own
                // turret.
                launcher.MissileOuter.emplace_back(point(launcherObject, "Muzzle", {0, 0, 1.4f}));
            }};
}

} // namespace scenes
