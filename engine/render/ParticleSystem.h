// Smoke, dust, sparks and exhaust: emits particles from a cone along its object's forward,
// moves them under gravity and lets them die after their lifetime. The simulation is
// deterministic (its own seeded random sequence) and advances with game time in the host's
// animation step, so it is there to draw and tests can count it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Particle.h"
#include "engine/render/SeededRandom.h"

namespace engine {

struct ParticleSystemDesc {
    Color startColor = Color::white();
    float startSize = 1.0f;
    // Metres per second, along the emission direction.
    float startSpeed = 5.0f;
    // Seconds a particle lives.
    float startLifetime = 5.0f;
    // Particles per second of game time while emitting.
    float emissionRate = 10.0f;
    int maxParticles = 1000;
    // Seconds of one emission cycle; a looping system starts the next cycle at once.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    // Half-angle of the emission cone around the forward, degrees; particles start within
    // `shapeRadius` of the object's position.
    float shapeAngle = 25.0f;
    float shapeRadius = 0.0f;
    // Multiplies the world's gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    // Every play from a stopped state restarts the random sequence from this seed.
    std::uint64_t randomSeed = 1;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    explicit ParticleSystem(const ParticleSystemDesc& desc = {})
        : settings_(desc), random_(desc.randomSeed) {}

    // The settings are read at each emission and step, so changes apply from then on;
    // particles already out keep the colour, size, speed and lifetime they started with.
    ParticleSystemDesc& settings() { return settings_; }
    const ParticleSystemDesc& settings() const { return settings_; }
    const Color& startColor() const { return settings_.startColor; }
    void setStartColor(const Color& c) { settings_.startColor = c; }

    // Starts emitting (from the start of the cycle) or resumes after a pause.
    void play();
    // Emission stops; with StopEmitting the particles that are out live on and the system
    // stops playing when the last dies, with StopEmittingAndClear they go at once.
    void stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Freezes particles and emission where they are until `play`.
    void pause();
    // Removes every particle; emission carries on if it was running.
    void clear();
    // Emits `count` particles now, playing or not; they are simulated until they die.
    void emit(int count);
    // Advances by `seconds` of game time: age, move, remove the dead, then emit what the
    // emission rate owes. The host calls it once a frame.
    void simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    // Seconds into the current emission cycle.
    float time() const { return cycleTime_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    // Registers for simulation; plays when `playOnAwake` is set (each time the object
    // becomes active, so a re-activated exhaust starts again).
    void onEnable() override;
    // An object that goes inactive takes its particles with it.
    void onDisable() override;

private:
    void spawn(int count);

    ParticleSystemDesc settings_;
    SeededRandom random_;
    std::vector<Particle> particles_;
    float cycleTime_ = 0;
    double emissionOwed_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

} // namespace engine
