// The base of the package's vehicles (car, boat): who drives (the player, or an AI driver or a
// replay through the external input), the engine stop, and the speed-pad push. Every physics
// step it settles the step's DriveInput and hands it to the vehicle's own `drive`.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kits/vehicles/DriveInput.h"
#include "kits/vehicles/KeySteering.h"
#include "kits/vehicles/VehicleSettings.h"

namespace engine {
class Rigidbody;
}

namespace kits::vehicles {

class VehicleController : public engine::Behaviour {
public:
    // Set by the scene; left empty, the one on the scene's object named "VehicleSettings" is
    // used, and without any the on-screen buttons style applies.
    engine::Ref<VehicleSettings> settings;
    // While true the player's input is ignored and the external input drives.
    bool externalControl = false;
    // Seconds between Speedup() and the push.
    float boostDelay = 0.1f;
    // How the player's keys and arrow buttons swing the steering in and out.
    KeySteeringTuning keySteering;
    // Where the way goes on from here (flat, in the world), kept up to date by the level; zero
    // when there is no way to follow. A player's turn held on past it is eased off (see
    // overshootEase), so a key let go late swings the car a little past the road, not round.
    engine::Vec3 wayAhead{0, 0, 0};
    // Turning further away from wayAhead keeps full steering up to freeDegrees off it and falls
    // to `least` of it at fullDegrees; turning back toward the way is never touched, nor is
    // any driving below minSpeed (m/s) or backing up.
    struct OvershootEase {
        float freeDegrees = 4.0f;
        float fullDegrees = 18.0f;
        float least = 0.05f;
        float minSpeed = 2.0f;
    } overshootEase;
    // The share of `steer` (-1..1, right positive) the player keeps, heading `forward` at `speed`.
    float overshootShare(float steer, engine::Vec3 forward, float speed) const;

    void setExternalControl(bool on) { externalControl = on; }
    void setExternalInput(const DriveInput& input) { externalInput_ = input; }
    const DriveInput& externalInput() const { return externalInput_; }

    // No more drive force from here on; the brakes hold the vehicle.
    void StopEngine() { engineStopped_ = true; }
    // Undoes StopEngine (a race restarting its cars, say).
    void StartEngine() { engineStopped_ = false; }
    bool engineStopped() const { return engineStopped_; }

    // The speed-pad push: starts BoostSpeed on this vehicle.
    void Speedup();
    // Waits boostDelay of game time, then gives the body one impulse of the boost size along
    // its velocity at that moment. A body at rest (slower than restSpeed) has no direction of
    // travel and gets nothing.
    engine::Sequence BoostSpeed();
    static constexpr float restSpeed = 0.1f;
    // Where the push's size comes from (the game's current level value); 25000 until set.
    static void setBoostSource(std::function<float()> source);
    static float boostSize();

    // Puts the vehicle at `position` turned to `rotation`, at rest, with its controls centred
    // (a recovery back onto the course, say).
    virtual void PlaceAt(const engine::Vec3& position, const engine::Quat& rotation);

    // m/s along the vehicle's forward (negative backing up).
    virtual float speed() const;
    // The body the vehicle drives: the one on its object.
    virtual engine::Rigidbody* body() const;
    // What drove the last physics step (a run recorder stores it).
    DriveInput currentInput() const { return current_; }

protected:
    void fixedUpdate() override;
    // One physics step of driving with `input` (already the external or player input; with the
    // engine stopped its throttle is 0 and its brake 1).
    virtual void drive(const DriveInput& input, float dt) = 0;

private:
    DriveInput externalInput_;
    DriveInput current_;
    KeySteering keySteer_;
    bool engineStopped_ = false;
    bool settingsLookedUp_ = false;
};

} // namespace kits::vehicles
