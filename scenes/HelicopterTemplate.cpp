/*
 * Assembles the player's helicopter and draws the weapon icons. The template pairs a name with
 * buildHelicopter, which has the body built first, then finds its parts by name and adds
 * launchers, rotors, exhaust, dust and sound, wiring the results into one
 * HelicopterPlayerController. The icons are separate: each is a yes-or-no shape test over a unit
 * square, sampled into a small texture, and the whole set is made once and kept.
 */
#include "scenes/HelicopterTemplate.h"

#include <cmath>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureFactory.h"
#include "game/combat/DustAirController.h"
#include "game/combat/ExhaustController.h"
#include "game/combat/HelicopterPlayerController.h"
#include "game/combat/HelicopterSoundController.h"
#include "game/combat/RotorController.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"
#include "scenes/CombatPrefabs.h"
#include "scenes/ToyShapes.h"

namespace scenes {

namespace {

using engine::Object;
using Heliwing::Controllers::RotorController;
using Heliwing::Weapons::WeaponLauncher;
using Heliwing::Weapons::WeaponType;
namespace colours = toy::colours;

// The clip is synthesised on the first call and shared by later helicopters. One second at 38 Hz
// holds 38 whole cycles of the base tone, so that tone meets itself where the loop closes.
engine::AudioClipPtr rotorSound() {
    // A low beating hum: the rotor's chop comes from the strong low harmonics.
    static const engine::AudioClipPtr clip = engine::Synth::engineLoop(
        engine::EngineLoopDesc{.frequency = 38, .duration = 1.0f, .harmonics = 8, .roughness = 0.3f, .volume = 0.5f,
                               .seed = 0x4e11});
    return clip;
}

Object& plume(Object& parent, const char* name, engine::Vec3 at) {
    Object& o = parent.host().createObject(name, &parent.transform());
    o.transform().setLocalPosition(at);
    // The half turn about y points the emitter backwards and the 20 degrees of pitch tilt it down,
    // so the smoke trails behind the helicopter.
    o.transform().setLocalEulerAngles({20, 180, 0});
    // At 25 particles a second living 0.6 seconds, about 15 are alive at once, well below the
    // limit of 30.
    o.addComponent<engine::ParticleSystem>(engine::ParticleSystemDesc{.startColor = {0.75f, 0.75f, 0.8f, 0.5f},
                                                                        .startSize = 0.25f,
                                                                        .startSpeed = 1.5f,
                                                                        .startLifetime = 0.6f,
                                                                        .emissionRate = 25,
                                                                        .maxParticles = 30,
                                                                        .shapeAngle = 12});
    return o;
}

// Gives null both when there is no child of that name and when the child has no launcher, so the
// result must be tested before use.
WeaponLauncher* launcherNamed(Object& root, const char* name) {
    engine::Transform* t = root.transform().find(name);
    return t ? t->object().getComponent<WeaponLauncher>() : nullptr;
}

// Runs on the root object of each new helicopter. The body has to come first: the launcher and
// rotor lookups below search for children that it makes, and quietly skip those they don't find.
void buildHelicopter(Object& root) {
    BuildHelicopterBody(root);

    // The body's rocket pods fire straight; the seeking ones are the homing missiles below.
    if (WeaponLauncher* rockets = launcherNamed(root, "Rockets")) {
        rockets->WeaponType = WeaponType::WeaponMiniRocket;
        rockets->Seeker = false;
        // Sets the limit and the current count together, so the launcher starts full.
        rockets->Ammo = rockets->AmmoMax = 8;
    }
    Object& homingObject = root.host().createObject("HomingMissiles", &root.transform());
    homingObject.transform().setLocalPosition({0, -0.6f, 0.8f});
    auto& homing = homingObject.addComponent<WeaponLauncher>();
    homing.WeaponType = WeaponType::WeaponRocket;
    // Passing true asks for the homing kind of missile, in step with the Seeker flag set below.
    homing.Missile = MissileTemplate(true);
    homing.MissileTag = kProjectileTag;
    homing.Seeker = true;
    homing.FireRate = 0.8f;
    homing.Ammo = homing.AmmoMax = 2;
    homing.ReloadTime = 5;
    homing.TimeToLock = 1;
    homing.MissileOuter.emplace_back(homingObject);

    auto& controller = root.addComponent<Heliwing::Controllers::HelicopterPlayerController>();
    controller.PhysicsModelTemplate = HelicopterFlightModelTemplate();
    // Nothing in this function adds a WeaponController, so it has to be on the root by the time
    // the body is built.
    controller.WeaponController = root.getComponent<Heliwing::Weapons::WeaponController>();

    // Adds a spinning component to a named part of the body. A missing part gives null, which is
    // then what the controller's field holds.
    auto rotor = [&](const char* name, RotorController::Axis axis) -> RotorController* {
        engine::Transform* t = root.transform().find(name);
        if (!t) return nullptr;
        auto& r = t->object().addComponent<RotorController>();
        r.RotateAxis = axis;
        return &r;
    };
    // The main rotor turns about the upright axis and the tail rotor about the sideways one.
    controller.MainRotorController = rotor("MainRotor", RotorController::Axis::Y);
    controller.SubRotorController = rotor("TailRotor", RotorController::Axis::X);

    auto& exhaust = root.addComponent<Heliwing::Controllers::ExhaustController>();
    // One plume on each side, 0.35 from the middle; the sign of the offset also picks the name.
    for (float side : {-0.35f, 0.35f})
        exhaust.Exhaust.emplace_back(
            *plume(root, side < 0 ? "ExhaustLeft" : "ExhaustRight", {side, 0.5f, -0.7f}).getComponent<engine::ParticleSystem>());
    controller.ExhaustController = exhaust;

    Object& dustObject = root.host().createObject("Dust", &root.transform());
    // Pitching by -90 degrees aims the emitter straight up. With a cone angle of 85 degrees the
    // dust then spreads out almost flat around the helicopter.
    dustObject.transform().setLocalEulerAngles({-90, 0, 0});
    auto& dustSystem = dustObject.addComponent<engine::ParticleSystem>(engine::ParticleSystemDesc{
        .startColor = {0.86f, 0.78f, 0.62f, 1}, .startSize = 0.8f, .startSpeed = 2.5f, .startLifetime = 0.9f,
        .emissionRate = 30, .maxParticles = 40, .shapeAngle = 85, .shapeRadius = 0.8f});
    auto& dust = root.addComponent<Heliwing::Controllers::DustAirController>();
    dust.DustParticleSystem = dustSystem;
    controller.DustAirController = dust;

    // Loops from the moment the helicopter wakes. The sound controller is handed this same source,
    // so it works on the sound already playing.
    auto& source = root.addComponent<engine::AudioSource>(
        engine::AudioSourceDesc{.clip = rotorSound(), .volume = 0.45f, .loop = true, .playOnAwake = true});
    auto& sound = root.addComponent<Heliwing::Controllers::HelicopterSoundController>();
    sound.HelicopterSound = source;
    controller.HelicopterSound = sound;
}

// A 32 x 32 icon drawn from a few filled shapes on a clear background.
engine::SpritePtr icon(const std::function<bool(float x, float y)>& inside, engine::Color colour) {
    auto texture = engine::TextureFactory::solid(32, 32, {0, 0, 0, 0});
    const engine::Rgba8 ink = engine::TextureFactory::toRgba8(colour);
    // The shape is asked about pixel centres in a 0 to 1 square: pixel 0 is sampled at about 0.016
    // and pixel 31 at about 0.984. Shapes therefore don't depend on the icon's size in pixels.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (inside((x + 0.5f) / 32.0f, (y + 0.5f) / 32.0f)) texture->setPixel(x, y, ink);
    return engine::Sprite::create(texture);
}

bool box(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
// Compares squared distances, which saves a square root and counts the rim as inside.
bool disc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
// A rocket lying along x: body, nose cone and fins.
bool rocketShape(float x, float y, float thickness) {
    const float half = thickness / 2;
    if (box(x, y, 0.15f, 0.5f - half, 0.7f, 0.5f + half)) return true;
    // The nose narrows evenly from the body's half width at x = 0.7 to nothing at 0.9. For a
    // thickness of 0.12 the half width is 0.06 at the base and 0.03 at x = 0.8.
    if (x > 0.7f && x < 0.9f && std::fabs(y - 0.5f) < half * (0.9f - x) / 0.2f) return true;
    // The fins overlap the tail end of the body and reach 2.2 times as far from the centre line:
    // 0.132 for a thickness of 0.12.
    return box(x, y, 0.1f, 0.5f - 2.2f * half, 0.25f, 0.5f + 2.2f * half);
}

} // namespace

// The prefab carries the building function, not a finished object, so each helicopter made from it
// gets its own parts.
engine::Prefab PlayerHelicopterTemplate() { return {"PlayerHelicopter", buildHelicopter}; }

// A weapon's number is its position in this list, so a new icon belongs at the end unless the
// numbers change too. The reference stays good after the call because the list is static.
const std::vector<engine::SpritePtr>& weaponIcons() {
    static const std::vector<engine::SpritePtr> icons = {
        // 0 minigun: three barrels
        icon([](float x, float y) { return box(x, y, 0.1f, 0.25f, 0.9f, 0.33f) || box(x, y, 0.1f, 0.46f, 0.9f, 0.54f) ||
                                           box(x, y, 0.1f, 0.67f, 0.9f, 0.75f) || box(x, y, 0.1f, 0.2f, 0.3f, 0.8f); },
             colours::yellow),
        // 1 mini rocket: a thin rocket
        icon([](float x, float y) { return rocketShape(x, y, 0.12f); }, colours::orange),
        // 2 mortar: a short tube and a ball
        icon([](float x, float y) { return box(x, y, 0.2f, 0.1f, 0.45f, 0.6f) || disc(x, y, 0.7f, 0.75f, 0.13f); },
             colours::grey),
        // 3 rocket: a fat rocket
        icon([](float x, float y) { return rocketShape(x, y, 0.22f); }, colours::red),
        // 4 bomb: a ball with a fuse
        icon([](float x, float y) { return disc(x, y, 0.45f, 0.42f, 0.3f) || box(x, y, 0.62f, 0.68f, 0.72f, 0.9f); },
             colours::ink),
        // 5 standard gun: one barrel and a grip
        icon([](float x, float y) { return box(x, y, 0.15f, 0.55f, 0.85f, 0.7f) || box(x, y, 0.2f, 0.25f, 0.35f, 0.6f); },
             colours::blue),
    };
    return icons;
}

} // namespace scenes
