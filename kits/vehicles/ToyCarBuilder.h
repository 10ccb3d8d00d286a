// Builds a complete toy car in code: a chassis body with its colliders, the wheel set, the car
// controller, a rounded low-poly body in a bright colour with a cabin and headlights, and four
// wheels that turn and steer. The player's car and the opponents' come from here.
//
// Scale: about 0.7 m long, 9 m/s flat out. The chassis mass is in the game's own units: the
// speed pads push with a fixed impulse (50000 in most levels), and at the default 10000 that
// adds 5 m/s. The handling does not depend on the mass (the tuning is per kilogram).
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelSet.h"
#include "kits/vehicles/CarTuning.h"
#include "kits/vehicles/VehicleSettings.h"

namespace engine {
class Host;
class Object;
class Transform;
} // namespace engine

namespace kits::vehicles {

class CarController;

struct ToyCarParams {
    std::string name = "Toy Car";
    // "Player" for the player's car, "Enemy" for opponents; every part of the car carries it.
    std::string tag = "Player";
    int layer = 0;
    // Where the car's origin (the middle of its body) stands, world (or under `parent`).
    engine::Vec3 position{0, 0, 0};
    engine::Quat rotation = engine::math::identity;

    // Body box, metres: width (x), height (y), length (z).
    engine::Vec3 bodySize{0.40f, 0.16f, 0.70f};
    float wheelRadius = 0.10f;
    float wheelWidth = 0.07f;
    // Distance between front and rear axles, and between left and right wheels.
    float wheelBase = 0.48f;
    float track = 0.46f;
    // Height of the suspension's top above the body's middle (inside the body, well clear of the
    // ground so a car resting on its belly still feels it), and the spring's rest length.
    float suspensionTop = 0.06f;
    float suspensionRest = 0.20f;
    // The centre of mass, in the car's local frame: low, so it does not tip in corners.
    engine::Vec3 centreOfMass{0.0f, -0.11f, 0.0f};

    float mass = 10000.0f;
    float drag = 0.05f;
    float angularDrag = 0.8f;
    engine::Color color{0.95f, 0.18f, 0.15f, 1};      // paint
    engine::Color cabinColor{0.55f, 0.85f, 1.0f, 1}; // windows
    engine::Color wheelColor{0.15f, 0.15f, 0.18f, 1};
    engine::Color hubColor{1.0f, 0.85f, 0.2f, 1};

    CarTuning tuning{};
    engine::WheelTuning wheels{};
    engine::Ref<VehicleSettings> settings{};
};

// The car's root object (Rigidbody, BoxColliders, WheelSet, CarController on it; children
// "Body", "Cabin", "Headlight L/R" and "Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR", each
// wheel with a "Hub"). Wheel indices in the wheel set follow that order.
engine::Object& buildToyCar(engine::Host& host, const ToyCarParams& params, engine::Transform* parent = nullptr);

} // namespace kits::vehicles
