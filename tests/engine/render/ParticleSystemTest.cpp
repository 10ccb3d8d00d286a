// Particle emission over game time: deterministic, stoppable, coloured at birth.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Runs particle systems on the host's game time and checks how many particles are out, where they
// are and what state the system reports. The tests start from one shared description, 30 particles
// a second with a fixed seed, and change only the fields they are about. Time moves only when a
// test advances the host, so counts follow from rate, lifetime and duration. The particle list is
// in order of birth, oldest first, and several checks rely on that.
ParticleSystemDesc exhaust() {
    return {.startColor = {0.4f, 0.4f, 0.4f, 0.8f},
            .startSize = 0.5f,
            .startSpeed = 2.0f,
            .startLifetime = 10.0f,
            .emissionRate = 30.0f,
            .duration = 100.0f,
            .shapeAngle = 20.0f,
            .shapeRadius = 0.3f,
            .randomSeed = 7};
}

ParticleSystem& makeSystem(TestHost& host, const ParticleSystemDesc& desc) {
    Object& o = host.createObject("exhaust");
    o.transform().setPosition({1, 2, 3});
    o.transform().setEulerAngles({0, 90, 0}); // emits along +x
    return o.addComponent<ParticleSystem>(desc);
}

TEST(ParticleSystemTest, EmissionOverGameTimeIsDeterministic) {
    // Builds a fresh host for each run and returns the particles by value, so they outlive the
    // host they came from.
    auto run = [](double seconds) {
        TestHost host;
        ParticleSystem& ps = makeSystem(host, exhaust());
        host.advanceSeconds(seconds);
        return ps.particles();
    };
    const auto first = run(2.0);
    const auto second = run(2.0);
    // The lifetime of 10 s is longer than the run, so none has died and the count is purely rate
    // times time.
    ASSERT_EQ(first.size(), 60u) << "30 per second for 2 s";
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Exact equality on purpose: the same seed and the same steps must repeat bit for bit, not
        // just closely.
        ASSERT_EQ(first[i].position, second[i].position) << i;
        ASSERT_EQ(first[i].velocity, second[i].velocity) << i;
    }
    // They leave along the object's forward, inside the cone, and fly at their start speed.
    for (const Particle& p : first) {
        EXPECT_LE(math::angle(p.velocity, {1, 0, 0}), 20.0f + 1e-3f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    }
    EXPECT_GT(first.front().position.x, first.back().position.x) << "older particles have flown further";
}

TEST(ParticleSystemTest, EmissionFollowsGameTimeAndLifetimeBoundsTheCount) {
    TestHost host;
    auto desc = exhaust();
    desc.startLifetime = 0.5f;
    ParticleSystem& ps = makeSystem(host, desc);
    host.advanceSeconds(3.0);
    // 30 per second times 0.5 s is 15; one either way allows for where the frame steps fall.
    EXPECT_NEAR(ps.particleCount(), 15, 1) << "rate x lifetime in steady state";
    for (const Particle& p : ps.particles())
        EXPECT_LT(p.age, 0.5f);

    host.time().setTimeScale(0);
    // A copy, so the later comparison is not made against the live list.
    const auto frozen = ps.particles();
    host.advanceSeconds(1.0);
    ASSERT_EQ(ps.particles().size(), frozen.size()) << "no game time, no change";
    EXPECT_EQ(ps.particles().front().position, frozen.front().position);
}

TEST(ParticleSystemTest, StopEndsEmissionAndTheSystemWhenTheLastParticleDies) {
    TestHost host;
    auto desc = exhaust();
    desc.startLifetime = 1.0f;
    ParticleSystem& ps = makeSystem(host, desc);
    host.advanceSeconds(0.5);
    ps.stop();
    const int atStop = ps.particleCount();
    EXPECT_GT(atStop, 0);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "the particles that are out live on";
    // At 0.9 s in all, even the oldest particle is younger than its lifetime of 1 s.
    host.advanceSeconds(0.4);
    EXPECT_EQ(ps.particleCount(), atStop) << "nothing new after stop, nothing old enough to die yet";
    // At 1.6 s in all, the last particle, born by 0.5 s, has passed its end at 1.5 s.
    host.advanceSeconds(0.7);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());

    ps.play();
    host.advanceSeconds(0.5);
    EXPECT_NEAR(ps.particleCount(), 15, 1);
    // Unlike the plain stop above, this removes the live particles too, so the system is finished
    // at once.
    ps.stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystemTest, ParticlesKeepTheStartColourTheyWereBornWith) {
    TestHost host;
    auto desc = exhaust();
    desc.startColor = Color::red();
    ParticleSystem& ps = makeSystem(host, desc);
    host.advanceSeconds(0.5);
    // Marks where the colours change in the list. It stays valid because new particles go to the
    // end and none dies within 1 s of a 10 s lifetime.
    const int reds = ps.particleCount();
    ps.setStartColor({0.8f, 0.7f, 0.5f, 0.6f});
    host.advanceSeconds(0.5);
    ASSERT_GT(ps.particleCount(), reds);
    for (int i = 0; i < ps.particleCount(); ++i) {
        const Color expected = i < reds ? Color::red() : Color{0.8f, 0.7f, 0.5f, 0.6f};
        EXPECT_EQ(ps.particles()[static_cast<std::size_t>(i)].color, expected) << i;
    }
}

TEST(ParticleSystemTest, PauseEmitOneCycleAndDeactivation) {
    TestHost host;
    auto desc = exhaust();
    desc.looping = false;
    desc.duration = 1.0f;
    desc.gravityModifier = 1.0f;
    ParticleSystem& ps = makeSystem(host, desc);
    host.advanceSeconds(0.5);
    ps.pause();
    const auto held = ps.particles();
    // The host's time goes on while the system is paused, and this half second must not use up its
    // cycle.
    host.advanceSeconds(0.5);
    EXPECT_EQ(ps.particles().size(), held.size());
    EXPECT_EQ(ps.particles().front().position, held.front().position);
    EXPECT_TRUE(ps.isPaused());
    ps.play();
    // Half the cycle is left, so this runs well past its end and shows that emission does not
    // start over.
    host.advanceSeconds(1.0);
    EXPECT_EQ(ps.particleCount(), 30) << "one cycle of 1 s at 30 per second, then no more";
    EXPECT_FALSE(ps.isEmitting());
    // The upward start speed is at most 2 * sin(20) = 0.68, so a fall this fast can come only from
    // gravity.
    EXPECT_LT(ps.particles().front().velocity.y, -5.0f) << "gravity pulls the old ones down";

    // Direct emission works even after the cycle has ended.
    ps.emit(5);
    EXPECT_EQ(ps.particleCount(), 35);

    ps.object().setActive(false);
    EXPECT_EQ(ps.particleCount(), 0) << "an inactive object shows no particles";
    ps.object().setActive(true);
    // Activation starts a new cycle, although the earlier one had run out and the system does not
    // loop.
    EXPECT_TRUE(ps.isEmitting()) << "play on awake starts it again";

    // A system that never plays by itself still simulates what it is told to emit.
    auto quiet = exhaust();
    quiet.playOnAwake = false;
    ParticleSystem& burst = makeSystem(host, quiet);
    host.advanceSeconds(0.2);
    EXPECT_EQ(burst.particleCount(), 0);
    burst.emit(4);
    host.advanceSeconds(0.2);
    EXPECT_EQ(burst.particleCount(), 4);
    // The age shows that the burst was simulated for the 0.2 s, not just added to the list.
    EXPECT_GT(burst.particles().front().age, 0.15f);
    EXPECT_FALSE(burst.isEmitting());
}

} // namespace
