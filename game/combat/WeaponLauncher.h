// One launcher of a weapon controller: aims along a ray, locks onto targets over time, counts
// and reloads its magazine, spawns projectiles with muzzle flash, shells and sound, and draws
// its crosshair and lock markers. Only the selected launcher aims, locks, reloads and draws;
// any launcher fires when asked.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/combat/Weapon.h"

namespace Heliwing::Weapons {

class WeaponLauncher : public Weapon {
public:
    bool OnActive = false;
    bool OnScreenAiming = false;
    engine::Vec3 TorqueSpeedAxis{0, 0, 0};
    engine::Ref<engine::Object> TorqueObject;
    std::vector<engine::Ref<engine::Object>> MissileOuter;
    engine::Prefab Missile;
    // The tag the Missile template gives its copies; the aiming ray looks past such objects.
    std::string MissileTag = "Untagged";
    float FireRate = 0.1f;
    float Spread = 1;
    float ForceShoot = 8000;
    int NumBullet = 1;
    int Ammo = 10;
    int AmmoMax = 10;
    bool InfinityAmmo = false;
    float ReloadTime = 1;
    bool ShowHUD = true;
    int MaxAimRange = 10000;
    bool ShowCrosshair = false;
    engine::TexturePtr CrosshairTexture;
    engine::TexturePtr TargetLockOnTexture;
    engine::TexturePtr TargetLockedTexture;
    float DistanceLock = 200;
    float TimeToLock = 2;
    float AimDirection = 0.8f;
    bool Seeker = false;
    float SeekerDistance = 200;
    engine::Prefab Shell;
    float ShellLifeTime = 4;
    std::vector<engine::Ref<engine::Object>> ShellOuter;
    int ShellOutForce = 300;
    engine::Prefab Muzzle;
    float MuzzleLifeTime = 2;
    std::vector<engine::AudioClipPtr> SoundGun;
    engine::AudioClipPtr SoundReloading;
    engine::AudioClipPtr SoundReloaded;
    float timetolockcount = 0;
    float nextFireTime = 0;
    engine::Ref<engine::Object> target;
    engine::Vec3 torqueTemp{0, 0, 0};
    float reloadTimeTemp = 0;
    engine::Ref<engine::AudioSource> audioSource;
    bool Reloading = false;
    float ReloadingProcess = 0;
    engine::Vec3 AimPoint{0, 0, 0};
    engine::Ref<engine::Object> AimObject;
    engine::Ref<engine::Camera> CurrentCamera;
    engine::Vec3 crosshairPos{0, 0, 0};
    int currentOuter = 0;

    // The launcher's own lock is its target.
    engine::Object* GetTarget() const override { return target.get(); }
    void SetTarget(engine::Object* value) override { target = value; }

    void Initialize() override;
    void PhysicsProcessing() override;
    void Processing() override;
    void RayAiming();
    // Fires once if the magazine and the fire interval allow.
    void Shoot();
    void Unlock();

protected:
    void onGUI() override;

private:
    void Lock(float now);
    void LaunchProjectile(const engine::Vec3& position, const engine::Quat& rotation);
    void EjectShell();
    void DrawTargetMarker(engine::Object& target, bool locked);
};

} // namespace Heliwing::Weapons
