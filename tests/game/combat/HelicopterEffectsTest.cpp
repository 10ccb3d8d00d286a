// The helicopter's presentation behaviours: rotors, exhaust, rotor sound and ground dust.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/combat/DustAirController.h"
#include "game/combat/ExhaustController.h"
#include "game/combat/HelicopterSoundController.h"
#include "game/combat/RotorController.h"
#include "tests/game/combat/CombatWorld.h"

namespace combattest {
namespace {

using namespace Heliwing::Controllers;

TEST(HelicopterEffectsTest, ARotorTurnsAtItsFedSpeedAboutItsAxisKeepingTheOtherAngles) {
    CombatWorld w;
    Object& rotor = w.build("Rotor", {}, [](Object& o) {
        // The tilt about X is there to show that turning about Y does not overwrite it.
        o.transform().setLocalEulerAngles({10, 0, 0});
        o.addComponent<RotorController>().RotateAxis = RotorController::Axis::Y;
    });
    auto* r = rotor.getComponent<RotorController>();
    w.host.runFrame(1.0 / 60.0);
    // 60 x 40 = 2400 degrees per second, so a frame of 1/60 s adds 40. Nine frames make 360, which
    // wraps to 0 in the ninth entry, degrees[8].
    r->SetRotarSpeed(60 * 40);
    std::vector<float> degrees;
    for (int i = 0; i < 10; ++i) {
        w.host.runFrame(1.0 / 60.0);
        degrees.push_back(r->rotateDegree);
    }
    EXPECT_NEAR(degrees[0], 40, 1e-3f) << "2400 degrees per second is 40 per frame";
    EXPECT_NEAR(degrees[8], 0, 1e-2f) << "wraps at 360";
    EXPECT_NEAR(rotor.transform().localEulerAngles().x, 10, 1e-3f) << "the other axes keep their angles";
    struct Case {
        float fed, speed;
    };
    // The speed is held between 0 and 3000: -5 becomes 0, 5000 becomes 3000, and 1200 passes
    // unchanged.
    for (const Case c : {Case{-5, 0}, Case{5000, 3000}, Case{1200, 1200}}) {
        r->SetRotarSpeed(c.fed);
        EXPECT_FLOAT_EQ(r->RotarSpeed(), c.speed) << "fed " << c.fed;
    }
}

TEST(HelicopterEffectsTest, ExhaustRunsWhileTheEngineRuns) {
    CombatWorld w;
    Object& heli = w.build("Heli", {}, [](Object& o) {
        auto& exhaust = o.addComponent<ExhaustController>();
        for (const char* name : {"Left", "Right"}) {
            // Each pipe is a child object of its own, because the controller switches the particle
            // system's object on and off, and the helicopter itself should not go inactive with
            // it.
            Object& pipe = o.host().createObject(name, &o.transform());
            exhaust.Exhaust.emplace_back(&pipe.addComponent<ParticleSystem>());
        }
    });
    auto* exhaust = heli.getComponent<ExhaustController>();
    exhaust->VisualizeExhaustAir(0);
    for (auto& p : exhaust->Exhaust) EXPECT_FALSE(p->object().activeSelf());
    exhaust->VisualizeExhaustAir(0.5f);
    for (auto& p : exhaust->Exhaust) EXPECT_TRUE(p->object().activeSelf());
}

TEST(HelicopterEffectsTest, RotorSoundPitchFollowsTheEngineValue) {
    CombatWorld w;
    Object& heli = w.build("Heli", {}, [](Object& o) {
        auto& source = o.addComponent<AudioSource>();
        o.addComponent<HelicopterSoundController>().HelicopterSound = &source;
    });
    auto* sound = heli.getComponent<HelicopterSoundController>();
    // The pitch equals the fed value up to a limit of 1.2, so 2.0 plays at 1.2. The values go
    // down, up and past the limit, so a result left over from the previous call would show.
    for (float fed : {0.5f, 0.0f, 1.0f, 2.0f}) {
        sound->ProgressAudio(fed);
        EXPECT_FLOAT_EQ(heli.getComponent<AudioSource>()->pitch(), std::min(fed, 1.2f)) << "fed " << fed;
    }
}

TEST(HelicopterEffectsTest, DustShowsBelowItsDistanceAndThinsWithHeight) {
    CombatWorld w;
    Object& heli = w.build("Heli", {}, [](Object& o) {
        Object& cloud = o.host().createObject("Dust", &o.transform());
        auto& dust = o.addComponent<DustAirController>();
        dust.DustParticleSystem = &cloud.addComponent<ParticleSystem>(ParticleSystemDesc{.startColor = {0.8f, 0.7f, 0.5f, 1}});
    });
    w.steps(1);
    auto* dust = heli.getComponent<DustAirController>();
    Object& cloud = dust->DustParticleSystem->object();
    // The engine value is fed once at full, so the two calls below differ only in height and
    // ground point.
    dust->ProgressEngineValue(1);
    dust->VisualizeDustGround(12, {0, 0, 0});
    EXPECT_FALSE(cloud.activeSelf()) << "too high";
    // At height 5 alpha is 1 - 0.5 x 0.8 = 0.6, and red keeps its 0.8. The cloud is a child of the
    // helicopter, yet it must end up at the given ground point in world space.
    dust->VisualizeDustGround(5, {3, 0, 4});
    ASSERT_TRUE(cloud.activeSelf());
    EXPECT_NEAR(dust->DustParticleSystem->startColor().a, 0.6f, 1e-5f) << "halfway between 1 and 0.2";
    EXPECT_NEAR(dust->DustParticleSystem->startColor().r, 0.8f, 1e-5f);
    EXPECT_EQ(cloud.transform().position(), (Vec3{3, 0, 4})) << "on the ground below";
    // Intensity is capped at 1 and is passed on to the alpha of `color`.
    dust->SetIntensity(2);
    EXPECT_FLOAT_EQ(dust->Intensity(), 1);
    EXPECT_FLOAT_EQ(dust->color.a, 1);
}

} // namespace
} // namespace combattest
