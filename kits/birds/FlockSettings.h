// How a bird flock looks and flies: its size, the box it keeps to, speeds, the three steering
// urges (keep apart, fly alike, stay together), wing beats, optional perches on props, and
// what scares it off. The scene fills one and hands it to the flock's controller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace kits::birds {

struct FlockSettings {
    int flockSize = 20;
    // The box the birds fly in (centre and full size, world metres).
    engine::Vec3 areaCentre{0, 8, 0};
    engine::Vec3 areaSize{30, 8, 30};
    // No bird goes below groundHeight + groundClearance, whatever the box says.
    float groundHeight = 0;
    float groundClearance = 0.5f;
    float minSpeed = 3;
    float maxSpeed = 6;
    // Birds closer than this steer by each other's heading and position.
    float neighbourRadius = 3;
    // Birds closer than this push apart; the flock never lets two stay much closer.
    float separationDistance = 1.2f;
    float separationWeight = 1.5f;
    float alignmentWeight = 1.0f;
    float cohesionWeight = 0.8f;
    // How hard a bird turns back when it nears the edge of its box.
    float boundsWeight = 2.0f;
    // Largest change of velocity a second, metres per second squared.
    float maxSteer = 10;
    float flapsPerSecond = 6;
    float flapAngle = 50;
    // Props the birds may land on (empty: they never land). A spot holds one bird at a time.
    std::vector<engine::Ref<engine::Object>> landingSpots{};
    float landingChancePerSecond = 0.05f;
    float minPerchSeconds = 3;
    float maxPerchSeconds = 8;
    // A bird that took off or was scared does not land again for this long.
    float restlessSeconds = 3;
    // Birds flee objects with this tag (the player's vehicle) that come this close.
    std::string scareTag = "Player";
    float scareDistance = 6;
    float birdScale = 1;
    std::uint64_t seed = 1;
    // Makes one bird's look under `parent`; it must have children "WingL" and "WingR".
    // Empty: a small toy bird in bright colours.
    std::function<engine::Object&(engine::Object& parent, int index)> makeBird{};
};

} // namespace kits::birds
