// Builds a complete toy boat in code: a floating body with its collider and BoatController, a
// bright low-poly hull with a pointed bow, a deck stripe, a cabin with a windscreen, an outboard
// motor, and a wake of white spray behind the stern. The player's boat and the opponents' come
// from here.
//
// Scale: about 1.2 m long, 8 m/s flat out. The mass is in the game's own units, like the car's:
// the speed pads push with a fixed impulse (50000 in the boat levels), which at 10000 adds 5 m/s.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kits/vehicles/BoatController.h"
#include "kits/vehicles/VehicleSettings.h"

namespace engine {
class Host;
class Object;
class Transform;
} // namespace engine

namespace kits::vehicles {

struct ToyBoatParams {
    std::string name = "Toy Boat";
    // "Player" for the player's boat, "Enemy" for opponents; every part carries it.
    std::string tag = "Player";
    int layer = 0;
    engine::Vec3 position{0, 0, 0};
    engine::Quat rotation = engine::math::identity;
    // Hull box: width (x), height (y), length (z).
    engine::Vec3 hullSize{0.5f, 0.25f, 1.2f};
    float mass = 10000.0f;
    engine::Color color{0.15f, 0.55f, 0.95f, 1};
    engine::Color stripeColor{1.0f, 1.0f, 1.0f, 1};
    engine::Color cabinColor{1.0f, 0.85f, 0.2f, 1};
    BoatTuning tuning{};
    engine::Ref<VehicleSettings> settings{};
    // Seed of the wake's spray, so each boat's spray differs yet replays the same.
    std::uint64_t spraySeed = 1;
};

// The boat's root object (Rigidbody, BoxCollider, BoatController on it; children "Hull", "Bow",
// "Stripe", "Cabin", "Windscreen", "Motor" and "Wake" with the spray particles).
engine::Object& buildToyBoat(engine::Host& host, const ToyBoatParams& params, engine::Transform* parent = nullptr);

} // namespace kits::vehicles
