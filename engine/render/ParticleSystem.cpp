/*
 * Runs a particle system as a small state machine over playing, emitting and paused flags.
 * Enabling registers it with ParticleSimulation, whose pass calls simulate; that moves the live
 * particles and then passes the due count to spawn, which emit also uses for bursts. Playing
 * outlasts emitting: it ends once emission is over and the last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSimulation.h"

namespace engine {
namespace {
const Vec3 gravity{0, -9.81f, 0};
}

void ParticleSystem::play() {
    if (paused_) {
        paused_ = false;
        if (playing_) return;
    }
    if (playing_ && emitting_) return;
    // Restarting while old particles are still out begins a new cycle but continues the random
    // sequence.
    if (!playing_) random_.reseed(settings_.randomSeed);
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    emissionOwed_ = 0;
}

void ParticleSystem::stop(ParticleStopBehavior behavior) {
    emitting_ = false;
    paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear || particles_.empty()) {
        particles_.clear();
        playing_ = false;
    }
}

void ParticleSystem::pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    // A burst from rest must set playing, or simulate would skip it, but leaves emission off so
    // the system stops once the burst has died.
    if (!playing_) {
        random_.reseed(settings_.randomSeed);
        emitting_ = false;
    }
    playing_ = true;
    spawn(count);
}

void ParticleSystem::spawn(int count) {
    // Clamped at zero because maxParticles may have been lowered below the number already out.
    const int room = std::max(0, settings_.maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Quat rotation = t.rotation();
    const float cosMax = std::cos(std::clamp(settings_.shapeAngle, 0.0f, 180.0f) * math::deg2Rad);
    for (int i = 0; i < count; ++i) {
        // Uniform over the cone's cap of the unit sphere.
        const float cosTheta = 1.0f - random_.value() * (1.0f - cosMax);
        // Rounding can push the difference slightly below zero, which would make the root NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random_.value() * 2.0f * math::pi;
        // The cone is built around local +z and then turned into the world. At a shape angle of 60
        // degrees cosMax is 0.5, so a draw of 0.5 gives cosTheta 0.75, about 41 degrees off the
        // axis.
        const Vec3 direction = rotation * Vec3{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        Vec3 offset{0, 0, 0};
        if (settings_.shapeRadius > 0) {
            offset = Vec3{random_.signedValue(), random_.signedValue(), random_.signedValue()};
            const float len = glm::length(offset);
            // Corners of the random cube that lie outside the unit ball are pulled back onto its
            // surface.
            if (len > 1.0f) offset /= len;
            offset *= settings_.shapeRadius;
        }
        Particle p;
        p.position = origin + offset;
        p.velocity = direction * settings_.startSpeed;
        p.color = settings_.startColor;
        p.size = settings_.startSize;
        p.lifetime = std::max(settings_.startLifetime, 1e-4f);
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float seconds) {
    if (!playing_ || paused_ || seconds <= 0) return;
    const Vec3 pull = gravity * settings_.gravityModifier * seconds;
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes before position, so a particle already moves with this step's gravity.
        p.velocity += pull;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float emitFor = seconds;
        cycleTime_ += seconds;
        if (cycleTime_ >= settings_.duration) {
            if (settings_.looping) {
                // The overshoot carries into the next cycle: 5.2 seconds into a 5 second cycle
                // becomes 0.2.
                cycleTime_ = settings_.duration > 0 ? std::fmod(cycleTime_, settings_.duration) : 0.0f;
            } else {
                // Only the part of the step before the cycle ended still emits.
                emitFor = std::max(0.0f, seconds - (cycleTime_ - settings_.duration));
                cycleTime_ = settings_.duration;
                emitting_ = false;
            }
        }
        // Fractions of a particle carry over between steps: at 10 per second, a 0.05 second step
        // owes 0.5 and spawns none, and the next one brings it to 1. The small term below keeps a
        // sum just short of a whole number from being late.
        emissionOwed_ += static_cast<double>(std::max(settings_.emissionRate, 0.0f)) * emitFor;
        const auto due = static_cast<int>(std::floor(emissionOwed_ + 1e-9));
        // The full amount is paid off even if spawn finds no room, so a full system builds up no
        // backlog.
        emissionOwed_ -= due;
        spawn(due);
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::onEnable() {
    host().service<ParticleSimulation>().add(*this);
    if (settings_.playOnAwake) play();
}

void ParticleSystem::onDisable() {
    stop(ParticleStopBehavior::StopEmittingAndClear);
    if (auto* sim = host().findService<ParticleSimulation>()) sim->remove(*this);
}

} // namespace engine
