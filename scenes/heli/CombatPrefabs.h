// The helicopter combat templates: projectiles (a bright homing missile, bullets as small glowing
// capsules), the explosion and muzzle flash effects, the flight-model template, the helicopter's
// combat body and enemy turrets. Meshes are low-poly toy shapes made in code.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Prefab.h"

namespace engine {
class Object;
}

namespace scenes {

// Tag of every projectile copy: warheads never set each other off, aiming rays look past them.
inline constexpr const char* kProjectileTag = "Projectile";
// The layer the helicopter's own colliders sit on, so its ground ray (layer 0) meets the world only.
inline constexpr int kPlayerLayer = 8;

engine::Prefab HelicopterFlightModelTemplate(); // "HelicopterFlightModel"
engine::Prefab MissileTemplate(bool seeker);    // "Missile" / "SeekerMissile"
engine::Prefab BulletTemplate();                // "Bullet"
engine::Prefab ExplosionTemplate();             // "Explosion"
engine::Prefab MuzzleFlashTemplate();           // "MuzzleFlash"

struct HelicopterBodyDesc {
    std::string tag = "Player";
    float mass = 50;
    int hp = 100;
    // Tags the helicopter's launchers lock onto and shoot at.
    std::vector<std::string> targetTags{"Enemy"};
};

// Everything of the player's helicopter except its controller: toy mesh, rigid body (the flight
// model sets its velocity, so no host gravity), body collider, a ground sensor trigger, the alarm
// relay, the player damage manager and a weapon controller with a minigun ("Minigun") and a rocket
// launcher ("Rockets"). The controller (and its flight-model template) is added by the caller.
void BuildHelicopterBody(engine::Object& root, const HelicopterBodyDesc& desc = {});

// The player's helicopter ("PlayerHelicopter"): the combat body with its controller, the flight
// model template, spinning rotors, exhaust, the rotor sound and the ground dust.
engine::Prefab PlayerHelicopterTemplate(const HelicopterBodyDesc& desc = {});

struct TurretDesc {
    std::vector<std::string> targetTags{"Player"};
    float distance = 80;
    int hp = 60;
    float fireRate = 1.0f;
    int ammo = 4;
    float reloadTime = 4;
};

// An enemy turret ("Turret", tagged "Enemy"): a static base with hit points that turns toward
// its target and fires seeking rockets from a launch point ahead of its barrel.
engine::Prefab TurretTemplate(const TurretDesc& desc = {});

} // namespace scenes
