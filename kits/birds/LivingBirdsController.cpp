/*
 * Simulates the flock on its own arrays and copies the result to the scene at the end of each
 * step. birds_ and positions_ run in parallel, one entry per bird under the same index, and
 * positions_ is what the steering reads, not the scene transforms. A step scares birds first, then
 * steers and moves them one by one, pushes close ones apart and finally poses the bodies. spawn
 * must have filled both arrays before a step has any effect.
 */
#include "kits/birds/LivingBirdsController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "kits/birds/BirdModel.h"

namespace kits::birds {

using engine::Vec3;

namespace {
// Shortens a vector that is too long and keeps its direction: (6, 8, 0) limited to 5 becomes (3,
// 4, 0). A zero vector is returned unchanged and never reaches the division.
Vec3 limit(const Vec3& v, float length) {
    const float l2 = glm::dot(v, v);
    return l2 > length * length ? v * (length / std::sqrt(l2)) : v;
}
} // namespace

// The order matters where one limit leans on another: the lower speed and perch time are fixed
// before the upper ones are raised to them. A minSpeed of 5 with a maxSpeed of 2 gives 5 for both.
FlockSettings LivingBirdsController::sanitised(FlockSettings s) {
    s.flockSize = std::max(0, s.flockSize);
    s.areaSize = glm::abs(s.areaSize);
    s.groundClearance = std::max(0.0f, s.groundClearance);
    s.minSpeed = std::max(0.0f, s.minSpeed);
    s.maxSpeed = std::max(s.maxSpeed, s.minSpeed);
    s.neighbourRadius = std::max(0.1f, s.neighbourRadius);
    s.separationDistance = std::max(0.0f, s.separationDistance);
    s.maxSteer = std::max(0.0f, s.maxSteer);
    s.flapsPerSecond = std::max(0.0f, s.flapsPerSecond);
    s.minPerchSeconds = std::max(0.0f, s.minPerchSeconds);
    s.maxPerchSeconds = std::max(s.maxPerchSeconds, s.minPerchSeconds);
    s.landingChancePerSecond = std::max(0.0f, s.landingChancePerSecond);
    s.birdScale = s.birdScale > 0 ? s.birdScale : 1.0f;
    return s;
}

void LivingBirdsController::start() {
    // Reseeding before spawn makes the starting places and headings repeat for the same seed and
    // settings.
    random_.reseed(settings_.seed);
    spawn();
}

void LivingBirdsController::spawn() {
    const Vec3 half = settings_.areaSize * 0.5f;
    const float floor = settings_.groundHeight + settings_.groundClearance;
    for (int i = 0; i < std::max(0, settings_.flockSize); ++i) {
        engine::Object& body = settings_.makeBird ? settings_.makeBird(object(), i) : makeToyBird(object(), i);
        body.transform().setLocalScale(Vec3{settings_.birdScale});
        Vec3 p = settings_.areaCentre + Vec3{random_.signedValue() * half.x, random_.signedValue() * half.y,
                                             random_.signedValue() * half.z};
        // The box may reach below the flying floor, so the height is raised where needed.
        p.y = std::max(p.y, floor);
        body.transform().setPosition(p);
        Bird bird;
        bird.body = body.ref();
        // A look without this child leaves the reference empty, and pose then skips that wing.
        if (engine::Transform* w = body.transform().find("WingL")) bird.leftWing = w->object().ref();
        if (engine::Transform* w = body.transform().find("WingR")) bird.rightWing = w->object().ref();
        const float heading = random_.range(0, 2 * engine::math::pi);
        bird.velocity = Vec3{std::sin(heading), 0, std::cos(heading)} * random_.range(settings_.minSpeed, settings_.maxSpeed);
        bird.flapPhase = random_.range(0, 2 * engine::math::pi);
        // Both arrays must grow together, because every later access uses one index for the two.
        birds_.push_back(bird);
        positions_.push_back(p);
    }
    for (std::size_t i = 0; i < birds_.size(); ++i) keepInside(i);
}

void LivingBirdsController::update() {
    step(time().deltaTime());
}

void LivingBirdsController::step(float dt) {
    // A paused frame with zero time changes nothing, not even the wing beat.
    if (dt <= 0 || birds_.empty()) return;
    scarers_.clear();
    for (engine::Object* o : host().findObjectsWithTag(settings_.scareTag)) scarers_.push_back(o->transform().position());
    // Scaring comes before the movement loop, so a bird driven off its perch already flies in this
    // step.
    scatter(scarers_);

    grid_.rebuild(positions_, settings_.neighbourRadius);
    for (std::size_t i = 0; i < birds_.size(); ++i) {
        Bird& b = birds_[i];
        // A perched bird is not steered or moved here. If it takes off in this call, it gets its
        // launch velocity now and is steered from the next step on.
        if (b.state == BirdState::perched) {
            perchOrLand(i, dt);
            continue;
        }
        Vec3 steer{0, 0, 0};
        if (b.state == BirdState::flying) {
            // The urges are worked out before the landing draw. Should the bird pick a spot in
            // this very step, the landing branch below replaces this steering.
            steer = flockSteer(i) + boundsSteer(positions_[i]);
            perchOrLand(i, dt);
        }
        if (b.state == BirdState::landing) {
            perchOrLand(i, dt);
            if (b.state == BirdState::perched) continue;
            const Vec3 toSpot = settings_.landingSpots[static_cast<std::size_t>(b.spot)]->transform().position() -
                                positions_[i];
            const float distance = glm::length(toSpot);
            // The approach slows with distance: at 1 m the wanted speed is 2.5, and with a
            // maxSpeed of 6 braking starts 2.75 m from the spot. Almost on the spot there is no
            // usable direction, so the wanted velocity is zero.
            const Vec3 wanted = distance > 1e-4f ? toSpot / distance * std::min(settings_.maxSpeed, distance * 2 + 0.5f)
                                                 : Vec3{0, 0, 0};
            steer = (wanted - b.velocity) * 4.0f;
        }
        // The limit caps acceleration, not speed: with maxSteer 10 and a step of 0.02 s, velocity
        // changes by at most 0.2.
        b.velocity += limit(steer, settings_.maxSteer) * dt;
        const float speed = glm::length(b.velocity);
        // A landing bird may slow to a stop; holding it to minSpeed would carry it past its spot.
        const float minSpeed = b.state == BirdState::landing ? 0.0f : settings_.minSpeed;
        // Rescaling keeps the heading. A bird that hardly moves has no heading to scale, so it is
        // sent along +z at minSpeed.
        if (speed > settings_.maxSpeed)
            b.velocity *= settings_.maxSpeed / speed;
        else if (speed < minSpeed)
            b.velocity = speed > 1e-5f ? b.velocity * (minSpeed / speed) : Vec3{0, 0, minSpeed};
        positions_[i] += b.velocity * dt;
        keepInside(i);
    }
    // Runs once all birds have moved and before pose, so the scene shows the corrected places.
    keepApart();
    for (std::size_t i = 0; i < birds_.size(); ++i) pose(i, dt);
}

// Counts flying birds only; landing and perched ones neither attract nor repel here, and keepApart
// handles their distance. With no neighbours the result is zero and the averages are not divided.
Vec3 LivingBirdsController::flockSteer(std::size_t index) const {
    const Vec3 p = positions_[index];
    Vec3 apart{0, 0, 0}, heading{0, 0, 0}, centre{0, 0, 0};
    int neighbours = 0;
    grid_.forEachNear(p, settings_.neighbourRadius, [&](int j) {
        const auto other = static_cast<std::size_t>(j);
        if (other == index || birds_[other].state != BirdState::flying) return;
        const Vec3 d = p - positions_[other];
        const float dist2 = std::max(glm::dot(d, d), 1e-4f);
        // d / dist2 has length 1 / distance, so the push grows as birds close in: 1 at 1 m, 2 at
        // 0.5 m. With the default weight and speed the latter gives 2 * 1.5 * 6 = 18, which step
        // then cuts to maxSteer.
        if (dist2 < settings_.separationDistance * settings_.separationDistance) apart += d / dist2;
        heading += birds_[other].velocity;
        centre += positions_[other];
        ++neighbours;
    });
    Vec3 steer = apart * settings_.separationWeight * settings_.maxSpeed;
    if (neighbours > 0) {
        const float n = static_cast<float>(neighbours);
        steer += (heading / n - birds_[index].velocity) * settings_.alignmentWeight;
        steer += (centre / n - p) * settings_.cohesionWeight;
    }
    return steer;
}

Vec3 LivingBirdsController::boundsSteer(const Vec3& p) const {
    // Turning starts a fifth of the box before its wall, so birds curve back instead of hitting it.
    const Vec3 half = settings_.areaSize * 0.5f;
    // The least margin of 0.5 also keeps the divisions below valid for a flat box. With a half
    // size of 15 the margin is 3 and the push starts 12 from the centre; at 13.5 it is 0.5 before
    // weighting.
    const Vec3 margin = glm::max(half * 0.2f, Vec3{0.5f});
    Vec3 steer{0, 0, 0};
    const Vec3 rel = p - settings_.areaCentre;
    for (int axis = 0; axis < 3; ++axis) {
        // In a very thin box inner turns negative and both pushes act together. They cancel at the
        // centre and otherwise drive the bird towards it.
        const float inner = half[axis] - margin[axis];
        if (rel[axis] > inner) steer[axis] -= (rel[axis] - inner) / margin[axis];
        if (rel[axis] < -inner) steer[axis] += (-inner - rel[axis]) / margin[axis];
    }
    const float floor = settings_.groundHeight + settings_.groundClearance;
    // Adds to the push from the box's bottom, so the ground still repels birds when the box
    // reaches below it.
    if (p.y < floor + margin.y) steer.y += (floor + margin.y - p.y) / margin.y;
    return steer * settings_.boundsWeight * settings_.maxSpeed;
}

// A spot counts as taken from the moment a bird heads for it. There is no separate table: setting
// a bird's spot to -1 is what frees it. Ask only about valid indices, as -1 would match every bird
// without a spot.
bool LivingBirdsController::spotTaken(int spot) const {
    return std::any_of(birds_.begin(), birds_.end(), [&](const Bird& b) { return b.spot == spot; });
}

// Moves one bird through flying, landing, perched and back to flying, with at most one change per
// call.
void LivingBirdsController::perchOrLand(std::size_t index, float dt) {
    Bird& b = birds_[index];
    const auto spotAlive = [&](int spot) {
        return spot >= 0 && spot < static_cast<int>(settings_.landingSpots.size()) &&
               settings_.landingSpots[static_cast<std::size_t>(spot)];
    };
    switch (b.state) {
    case BirdState::flying: {
        b.restless -= dt;
        // The chance is scaled by dt so that it hardly depends on the frame rate: 0.05 per second
        // and a 0.02 s step give a threshold of 0.001. The random number is drawn only for a
        // rested bird that has spots to choose from.
        if (b.restless > 0 || settings_.landingSpots.empty() || random_.value() >= settings_.landingChancePerSecond * dt) return;
        const int spot = static_cast<int>(random_.next() % settings_.landingSpots.size());
        // A vanished or taken spot just ends this try; the bird draws again in a later step.
        if (!spotAlive(spot) || spotTaken(spot)) return;
        b.spot = spot;
        b.state = BirdState::landing;
        return;
    }
    case BirdState::landing: {
        if (!spotAlive(b.spot)) {
            b.spot = -1;
            b.state = BirdState::flying;
            return;
        }
        const Vec3 at = settings_.landingSpots[static_cast<std::size_t>(b.spot)]->transform().position();
        // Within 15 cm the bird snaps onto the spot, which spares it circling for an exact hit.
        if (glm::length(at - positions_[index]) < 0.15f) {
            positions_[index] = at;
            b.velocity = {0, 0, 0};
            b.state = BirdState::perched;
            b.perchLeft = random_.range(settings_.minPerchSeconds, settings_.maxPerchSeconds);
        }
        return;
    }
    case BirdState::perched:
        b.perchLeft -= dt;
        // Copied on every step, so the bird rides along when its prop moves.
        if (spotAlive(b.spot)) positions_[index] = settings_.landingSpots[static_cast<std::size_t>(b.spot)]->transform().position();
        if (b.perchLeft <= 0 || !spotAlive(b.spot)) {
            b.spot = -1;
            b.state = BirdState::flying;
            b.restless = settings_.restlessSeconds;
            // The upward part is fixed at 1.5 times minSpeed, 4.5 by default, while the sideways
            // part is random.
            b.velocity = Vec3{random_.signedValue(), 1.5f, random_.signedValue()} * settings_.minSpeed;
        }
        return;
    }
}

// Also frees the spot of a landing or perched bird. While a scarer stays in reach this repeats
// each step and restarts the restless time.
void LivingBirdsController::scatter(const std::vector<Vec3>& scarers) {
    if (scarers.empty()) return;
    const float reach2 = settings_.scareDistance * settings_.scareDistance;
    for (std::size_t i = 0; i < birds_.size(); ++i) {
        for (const Vec3& s : scarers) {
            Vec3 away = positions_[i] - s;
            if (glm::dot(away, away) > reach2) continue;
            Bird& b = birds_[i];
            // The vertical part becomes at least 0.5, so birds flee upwards even from something
            // above them, and normalize never gets a zero vector. An offset of (3, 1, 0) turns
            // into (3, 1.5, 0).
            away.y = std::abs(away.y) + 0.5f;
            b.velocity = glm::normalize(away) * settings_.maxSpeed;
            b.restless = settings_.restlessSeconds;
            b.spot = -1;
            b.state = BirdState::flying;
            // The first scarer in reach decides the direction; later ones are ignored for this
            // bird.
            break;
        }
    }
}

void LivingBirdsController::keepApart() {
    // Two relaxation passes settle chains of close birds; perched ones stay on their spot.
    const float minDistance = settings_.separationDistance;
    for (int pass = 0; pass < 2; ++pass) {
        // The pushes of the first pass move birds, so the second needs a fresh grid.
        grid_.rebuild(positions_, std::max(settings_.neighbourRadius, minDistance));
        for (std::size_t i = 0; i < birds_.size(); ++i) {
            if (birds_[i].state == BirdState::perched) continue;
            grid_.forEachNear(positions_[i], minDistance, [&](int j) {
                const auto other = static_cast<std::size_t>(j);
                // Two moving birds are handled once, from the lower index: 2 and 5 meet at i = 2
                // and are skipped at i = 5. A perched bird never gets a turn as i, so its pairs
                // are let through whatever the order.
                if (other <= i && birds_[other].state != BirdState::perched) return;
                if (other == i) return;
                Vec3 d = positions_[i] - positions_[other];
                float dist = glm::length(d);
                if (dist >= minDistance) return;
                // Birds on practically the same point give no direction to part in, so a random
                // one is drawn.
                if (dist < 1e-4f) {
                    d = Vec3{random_.signedValue(), random_.signedValue(), random_.signedValue()};
                    dist = std::max(glm::length(d), 1e-4f);
                }
                // With a minimum of 1.2 and a distance of 0.8 the push is 0.4. Two moving birds
                // take 0.2 each; beside a perched one the moving bird takes it all.
                const Vec3 push = d / dist * (minDistance - dist);
                if (birds_[other].state == BirdState::perched) {
                    positions_[i] += push;
                } else {
                    positions_[i] += push * 0.5f;
                    positions_[other] -= push * 0.5f;
                }
            });
        }
        // A push can carry a bird through a wall or the floor, so each pass ends with the clamp.
        for (std::size_t i = 0; i < birds_.size(); ++i) keepInside(i);
    }
}

// Clamps the position and turns the velocity back inward. Perched birds are exempt, since their
// spot may lie outside the box.
void LivingBirdsController::keepInside(std::size_t index) {
    Bird& b = birds_[index];
    if (b.state == BirdState::perched) return;
    Vec3& p = positions_[index];
    const Vec3 lo = settings_.areaCentre - settings_.areaSize * 0.5f;
    const Vec3 hi = settings_.areaCentre + settings_.areaSize * 0.5f;
    // For a landing bird this drops to the height of its spot. With the ground at 0 and a
    // clearance of 0.5, a spot at 0.2 gives 0.2, and one at -1 gives 0.
    float floor = settings_.groundHeight + settings_.groundClearance;
    // A perch may sit lower than the flying floor, but never under the ground.
    if (b.state == BirdState::landing && b.spot >= 0)
        if (engine::Object* spot = settings_.landingSpots[static_cast<std::size_t>(b.spot)].get())
            floor = std::max(settings_.groundHeight, std::min(floor, spot->transform().position().y));
    for (int axis = 0; axis < 3; ++axis) {
        const float low = axis == 1 ? (b.state == BirdState::landing ? floor : std::max(lo.y, floor)) : lo[axis];
        // Keeps the range from turning inside out when the whole box lies below the floor: a box
        // from -4 to -2 with a floor of 0.5 holds the birds at exactly 0.5.
        const float high = std::max(hi[axis], low);
        // A bird heading for a spot outside its box may leave it, but never the ground.
        if (b.state == BirdState::landing && axis != 1) continue;
        if (p[axis] < low) {
            p[axis] = low;
            // Taking the absolute value instead of flipping the sign leaves a bird that is already
            // on its way back undisturbed.
            b.velocity[axis] = std::abs(b.velocity[axis]);
        } else if (p[axis] > high && b.state != BirdState::landing) {
            p[axis] = high;
            b.velocity[axis] = -std::abs(b.velocity[axis]);
        }
    }
}

void LivingBirdsController::pose(std::size_t index, float dt) {
    Bird& b = birds_[index];
    engine::Object* body = b.body.get();
    // If the body is gone from the scene, the bird is still simulated but no longer drawn.
    if (!body) return;
    const Vec3 v = b.velocity;
    // Without real movement there is no direction to face, so the body keeps its last rotation.
    if (b.state == BirdState::perched || glm::dot(v, v) < 1e-6f) {
        body->transform().setPosition(positions_[index]);
    } else {
        body->transform().setPositionAndRotation(positions_[index], engine::math::lookRotation(v));
    }
    // Climbing birds beat hard, sinking ones glide, perched ones fold their wings.
    float flap = 0;
    if (b.state != BirdState::perched) {
        const float speed = std::max(glm::length(v), 1e-4f);
        const float climb = v.y / speed;
        // climb runs from -1 (straight down) to 1 (straight up). At 6 flaps per second a level
        // bird beats 6 times, a steep climber 10.8 and a diving one 1.8.
        const float rate = settings_.flapsPerSecond * std::clamp(1.0f + climb, 0.3f, 1.8f);
        // Advancing a stored phase lets the rate change without a jump in the wings, and the wrap
        // keeps the number small.
        b.flapPhase = std::fmod(b.flapPhase + rate * 2 * engine::math::pi * dt, 2 * engine::math::pi);
        flap = std::sin(b.flapPhase) * settings_.flapAngle;
    }
    // The opposite signs mirror the wings, so both rise and fall together; a perched bird has flap
    // 0 and holds them level.
    if (engine::Object* w = b.leftWing.get()) w->transform().setLocalRotation(engine::math::angleAxis(flap, {0, 0, 1}));
    if (engine::Object* w = b.rightWing.get()) w->transform().setLocalRotation(engine::math::angleAxis(-flap, {0, 0, 1}));
}

} // namespace kits::birds
