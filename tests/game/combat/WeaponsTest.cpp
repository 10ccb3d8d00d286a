// Projectiles, homing missiles and warheads in a real Bullet world.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/combat/ChainDamage.h"
#include "game/combat/Damage.h"
#include "game/combat/DamageManager.h"
#include "game/combat/Explosion.h"
#include "game/combat/ExplosionObject.h"
#include "game/combat/MouseLock.h"
#include "game/combat/MouseLook.h"
#include "game/combat/MoverBullet.h"
#include "game/combat/MoverMissile.h"
#include "game/combat/WeaponAlarm.h"
#include "game/combat/WeaponLauncher.h"
#include "tests/game/combat/CombatWorld.h"

namespace combattest {
namespace {

using namespace Heliwing::Weapons;
using Heliwing::Weapons::Alarm::WeaponAlarm;

// Each dummy is a solid 2-unit cube reaching 1 unit to either side of its centre, so the tests can
// place shots by that distance. It has no Rigidbody, and its tag decides whether a warhead,
// missile or chain treats it as a target.
Object& dummy(CombatWorld& w, const std::string& name, const Vec3& at, const std::string& tag = "Enemy", int hp = 100) {
    return w.build(name, at, [&](Object& o) {
        o.setTag(tag);
        o.addComponent<BoxCollider>(BoxColliderDesc{.size = {2, 2, 2}});
        o.addComponent<DamageManager>().HP = hp;
    });
}
// The object must carry a DamageManager, because the pointer is dereferenced unchecked. Tests read
// damage as the drop from 100, so 80 means one hit of 20.
int hpOf(Object& o) { return o.getComponent<DamageManager>()->HP; }

// A pursued object: tagged, with an alarm relay that writes down what it reports.
struct Pursued {
    // The subscription below captures this, so a Pursued has to stay at its own address: a copy
    // would leave the relay writing into the first one's list.
    Pursued(CombatWorld& w, const std::string& name, const Vec3& at) {
        object = &w.build(name, at, [](Object& o) {
            o.setTag("Player");
            o.addComponent<WeaponAlarm>();
        });
        relay = object->getComponent<WeaponAlarm>();
        // Values are appended rather than overwritten, so a test can compare the whole history and
        // also notice an alarm that was raised twice or withdrawn twice.
        relay->OnRocketAlarm.subscribe([this](bool on) { rocket.push_back(on); });
    }
    Object* object;
    WeaponAlarm* relay;
    std::vector<bool> rocket;
};

// A missile that stays where it is (no speed, no jitter) and looks along +z.
MoverMissile& parkedMissile(CombatWorld& w, bool seeker, bool warhead = false, engine::Prefab effect = {}) {
    // The lambda moves the effect out of the parameter, so it suits a single build. An effect
    // passed with warhead false goes unused.
    Object& m = w.build("Missile", {0, 10, 0}, [&](Object& o) {
        // Without gravity the body does not drop from y 10, and a sleep threshold of 0 keeps it
        // awake although it is at rest.
        o.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false, .sleepThreshold = 0});
        auto& mover = o.addComponent<MoverMissile>();
        // SpeedMax has to be 0 as well as Speed, since the missile gains speed over time up to
        // that maximum.
        mover.Speed = mover.SpeedMax = 0;
        mover.Noise = {0, 0, 0};
        mover.Seeker = seeker;
        mover.TargetTag = {"Player"};
        if (warhead) o.addComponent<Damage>().Effect = std::move(effect);
    });
    return *m.getComponent<MoverMissile>();
}

// Walks one missile through the whole life of a lock: taken, lost, taken again, and withdrawn on
// removal. Each stage adds one entry to the alarm history, so the expected list grows from one
// value to four.
TEST(MissileTest, SeekingLocksInTheConeLosesTheTargetBehindAndLocksAgainNextFrame) {
    CombatWorld w;
    Pursued player(w, "Player", {0, 10, 30});
    MoverMissile& missile = parkedMissile(w, true);
    w.steps(1);
    EXPECT_EQ(missile.GetTarget(), player.object);
    EXPECT_TRUE(missile.locked);
    EXPECT_EQ(player.rocket, std::vector<bool>{true});
    EXPECT_EQ(player.relay->rocketOwners.size(), 1u);

    // The distance stays 30, as before, so the lock can be lost through direction alone and not
    // through range.
    player.object->transform().setPosition({0, 10, -30});
    w.steps(1);
    EXPECT_EQ(missile.GetTarget(), nullptr) << "behind it: the lock is lost";
    EXPECT_FALSE(missile.locked);
    EXPECT_EQ(player.rocket, (std::vector<bool>{true, false})) << "and the alarm withdrawn";
    // Two further steps give the seeker the chance to search again. The target is still behind, so
    // the history must not grow here either.
    w.steps(2);
    EXPECT_EQ(missile.GetTarget(), nullptr) << "nothing to find behind it";

    // The target is now about 9 degrees off the missile's forward (5 across, 30 ahead) and about
    // 30.4 away, well inside both limits.
    player.object->transform().setPosition({5, 10, 30});
    w.steps(1);
    EXPECT_EQ(missile.GetTarget(), player.object) << "in the cone again: locked again";
    EXPECT_EQ(player.rocket, (std::vector<bool>{true, false, true}));

    // The missile reference must not be used after this. The step that follows lets the removal
    // run, and with it the withdrawal from the relay.
    w.host.destroy(missile.object());
    w.steps(1);
    EXPECT_EQ(player.rocket, (std::vector<bool>{true, false, true, false})) << "a destroyed missile withdraws";
    EXPECT_TRUE(player.relay->rocketOwners.empty());
}

TEST(MissileTest, OutOfRangeOrOutOfConeIsNotLocked) {
    struct Case {
        Vec3 at;
        bool locks;
    };
    // The first two cases bracket the range between 69 and 71 straight ahead. The other two are
    // well within that range and bracket the cone: {40, 20} is about 63 degrees off forward and 45
    // away, {15, 25} about 31 degrees off and 29 away.
    const Case cases[] = {{{0, 10, 69}, true}, {{0, 10, 71}, false}, {{40, 10, 20}, false}, {{15, 10, 25}, true}};
    for (const Case& c : cases) {
        // A new world for each case keeps the previous target and its lock from influencing the
        // next result.
        CombatWorld w;
        Pursued player(w, "Player", c.at);
        MoverMissile& missile = parkedMissile(w, true);
        w.steps(1);
        EXPECT_EQ(missile.GetTarget() != nullptr, c.locks) << c.at.x << "," << c.at.z;
    }
}

// Both objects are in range and straight ahead, so distance alone decides. The expected history of
// the far one, raised and then withdrawn, depends on the seek meeting it before the near one, so
// the order in which the two are built matters.
TEST(MissileTest, TakingANearerTargetWithdrawsFromTheFirst) {
    CombatWorld w;
    Pursued far(w, "Far", {0, 10, 50});
    Pursued near(w, "Near", {0, 10, 20});
    MoverMissile& missile = parkedMissile(w, true);
    w.steps(1);
    EXPECT_EQ(missile.GetTarget(), near.object) << "the nearer one, met second, wins the seek";
    EXPECT_EQ(far.rocket, (std::vector<bool>{true, false})) << "briefly targeted, then let go";
    EXPECT_TRUE(far.relay->rocketOwners.empty()) << "the first relay does not keep a missile that moved on";
    EXPECT_EQ(near.rocket, std::vector<bool>{true});
}

// The two waits enclose the moment of detonation: 4.46 s is just before 4.5 s, and 4.46 + 0.06 =
// 4.52 s is just after it. The missile does not seek and has nothing to touch, so the blast can
// come from its age alone.
TEST(MissileTest, WarheadDetonatesHalfASecondBeforeTheMissilesRemovalTime) {
    CombatWorld w;
    int effects = 0;
    MoverMissile& missile = parkedMissile(w, false, true, {"Boom", [&](Object&) { ++effects; }});
    // A Ref becomes empty when its object is removed, so it can still be tested afterwards, when
    // the plain missile reference can no longer be used.
    Ref<Object> m(missile.object());
    w.seconds(4.46);
    EXPECT_TRUE(m) << "still flying at 4.46 s";
    EXPECT_EQ(effects, 0);
    w.seconds(0.06);
    EXPECT_FALSE(m) << "gone by 4.52 s, before its 5 s removal";
    EXPECT_EQ(effects, 1);
}

// After one step of 0.02 s the forward velocity is 1000 * 0.02 = 20, give or take 0.5 of jitter.
// The tolerance of 0.51 leaves a little room for rounding.
TEST(MissileTest, FliesAlongItsForwardScaledByTheStepWithJitterWithinNoise) {
    CombatWorld w;
    Object& m = w.build("Missile", {0, 10, 0}, [](Object& o) {
        o.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false, .sleepThreshold = 0});
        auto& mover = o.addComponent<MoverMissile>();
        mover.Speed = 1000;
        mover.SpeedMax = 1010;
        mover.SpeedMult = 100;
        mover.Noise = {0.5f, 0.5f, 0.5f};
    });
    w.steps(1);
    const Vec3 v = m.getComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.z, 1000 * 0.02f, 0.51f);
    EXPECT_LE(std::fabs(v.x), 0.5f);
    EXPECT_LE(std::fabs(v.y), 0.5f);
    // One step adds 100 * 0.02 = 2 to the speed.
    EXPECT_NEAR(m.getComponent<MoverMissile>()->Speed, 1002, 1e-3f) << "gains SpeedMult per second";
    // Ten more steps would add 20 and reach 1022, so the speed has to stop at the limit of 1010.
    w.steps(10);
    EXPECT_FLOAT_EQ(m.getComponent<MoverMissile>()->Speed, 1010) << "up to SpeedMax";
}

// One row of the contact test. The shot itself is tagged Projectile in each row, so targetTag
// decides whether the two tags match, and ignore is copied to the warhead's IgnoreTag. A single
// hits flag covers both the damage and the shot's removal, as the two must go together.
struct WarheadCase {
    const char* name;
    std::string targetTag;
    std::vector<std::string> ignore;
    bool hits;
};

TEST(WarheadTest, ContactDamagesAndDetonatesUnlessTheTagIsItsOwnOrIgnored) {
    const WarheadCase cases[] = {
        {"another tag", "Enemy", {}, true},
        {"its own tag", "Projectile", {}, false},
        {"an ignored tag", "Enemy", {"Enemy"}, false},
    };
    for (const WarheadCase& c : cases) {
        CombatWorld w;
        Object& target = dummy(w, "Target", {0, 5, 0}, c.targetTag);
        // The sphere reaches from z 1.5 down to 0.9, while the target's face is at z 1. They
        // overlap by 0.1 from the start, so the contact comes without the shot having to move.
        Object& shot = w.build("Shot", {0, 5, 1.5f}, [&](Object& o) {
            o.setTag("Projectile");
            o.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false, .sleepThreshold = 0});
            o.addComponent<SphereCollider>(SphereColliderDesc{.radius = 0.6f, .isTrigger = true});
            auto& d = o.addComponent<Damage>();
            d.IgnoreTag = c.ignore;
        });
        Ref<Object> alive(shot);
        w.steps(3);
        // The warhead's damage is left at its default, which takes 20 of the 100.
        EXPECT_EQ(hpOf(target), c.hits ? 80 : 100) << c.name;
        EXPECT_EQ(!alive, c.hits) << c.name << ": detonated";
    }
}

// Pulls a launcher's trigger from a physics step, as the player's input does.
class TriggerInStep : public engine::Behaviour {
public:
    engine::Ref<WeaponLauncher> launcher;
    bool armed = false;
    // Launching from here spawns the bullet while a physics step is under way, which is the case
    // the test compares with a call between frames. Clearing armed in each step limits one arming
    // to one shot at most.
    void fixedUpdate() override {
        if (armed && launcher) launcher->Shoot();
        armed = false;
    }
};

// Fires the same shot in two ways, because a bullet created during a physics step and one created
// between frames may meet their first contact at different moments. The owner has to be ignored in
// both.
TEST(WarheadTest, ShotsFromInsideTheOwnerIgnoreItAndHitWhatIsAhead) {
    for (bool fromStep : {false, true}) {
        CombatWorld w;
        Object& owner = dummy(w, "Owner", {0, 5, 0}, "Player");
        Object& target = dummy(w, "Target", {0, 5, 12});
        Object& gun = w.build("Gun", {0, 5, 0}, [&](Object& o) {
            // The gun sits at the owner's centre and is its child, so the bullet starts out inside
            // the owner's box.
            o.transform().setParent(&owner.transform());
            auto& l = o.addComponent<WeaponLauncher>();
            l.Missile = scenes::BulletTemplate();
            l.MissileTag = scenes::kProjectileTag;
            l.Spread = 0;
            o.addComponent<TriggerInStep>().launcher = &l;
        });
        w.steps(10); // no launcher fires before game time FireRate
        if (fromStep)
            gun.getComponent<TriggerInStep>()->armed = true;
        else
            gun.getComponent<WeaponLauncher>()->Shoot();
        // The near face of the target is at z 11, so the bullet has to cover about 11 units in
        // this half second.
        w.seconds(0.5);
        const char* how = fromStep ? "fired in a physics step" : "fired between frames";
        EXPECT_EQ(hpOf(owner), 100) << how << ": spawned inside its owner, the bullet ignores it";
        // The bullet template brings its own damage of 5, so the target ends at 95 and not at the
        // 80 that a default warhead would leave.
        EXPECT_EQ(hpOf(target), 95) << how << ": and hits the target ahead";
    }
}

// The bomb has neither collider nor body, so Active is what sets it off. With a radius of 8, the
// objects 3 units away are reached and the one at 30 is not. The damage is counted per collider:
// 100 - 2 * 20 = 60 for the object with two boxes.
TEST(WarheadTest, AnExplosionDamagesOncePerColliderInItsSphere) {
    CombatWorld w;
    Object& twoBoxes = w.build("TwoBoxes", {3, 5, 0}, [](Object& o) {
        o.addComponent<BoxCollider>(BoxColliderDesc{.centre = {0, 0, -0.6f}});
        o.addComponent<BoxCollider>(BoxColliderDesc{.centre = {0, 0, 0.6f}});
        o.addComponent<DamageManager>();
    });
    Object& oneBox = dummy(w, "OneBox", {-3, 5, 0});
    Object& farBox = dummy(w, "Far", {30, 5, 0});
    // The crate lies along +z from the bomb, so a push away from the blast shows up as positive z
    // velocity. It has no DamageManager, which shows that a body is pushed without one.
    Object& body = w.build("Crate", {0, 5, 3}, [](Object& o) {
        o.addComponent<BoxCollider>();
        o.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false, .sleepThreshold = 0});
    });
    Object& bomb = w.build("Bomb", {0, 5, 0}, [](Object& o) {
        auto& d = o.addComponent<Damage>();
        d.Explosive = true;
        d.ExplosionRadius = 8;
        d.ExplosionForce = 50;
    });
    w.steps(1);
    bomb.getComponent<Damage>()->Active();
    w.steps(1);
    EXPECT_EQ(hpOf(twoBoxes), 60) << "two colliders, two hits";
    EXPECT_EQ(hpOf(oneBox), 80);
    EXPECT_EQ(hpOf(farBox), 100);
    EXPECT_GT(body.getComponent<Rigidbody>()->velocity().z, 0.1f) << "bodies are pushed away";
    // The bomb is looked up by name because its reference must not be used once the object is
    // gone.
    EXPECT_EQ(w.host.find("Bomb"), nullptr);
}

// Sets the warhead off as the missile does at its end of life, late in the frame of the contact: the shot
// is still there (it leaves at the frame's end), and a Ref keeps the call off a shot that is gone.
class EndOfLifeInTheContactFrame : public engine::Behaviour {
public:
    engine::Ref<Damage> warhead;
    void lateUpdate() override {
        if (Damage* alive = warhead.get()) alive->Active();
        // Emptying the Ref keeps later frames from setting the warhead off again.
        warhead = {};
    }
};

// The shot gets three chances to go off: two contacts in one step and a direct call later in that
// frame. The effect counter must still end at one, both for a plain contact warhead and for an
// explosive one.
TEST(WarheadTest, AWarheadGoesOffOnceThoughItTouchesTwoThingsOrIsSetOffTwice) {
    for (bool explosive : {false, true}) {
        CombatWorld w;
        // The inner faces of the boxes are at x -0.2 and 0.2, so a sphere of radius 0.6 at the
        // centre overlaps each by 0.4.
        Object& left = dummy(w, "Left", {-1.2f, 5, 0});
        Object& right = dummy(w, "Right", {1.2f, 5, 0});
        int effects = 0;
        // Spawned touching both boxes: both contacts arrive in the same step.
        Object& shot = w.build("Shot", {0, 5, 0}, [&](Object& o) {
            o.setTag("Projectile");
            o.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false, .sleepThreshold = 0});
            o.addComponent<SphereCollider>(SphereColliderDesc{.radius = 0.6f, .isTrigger = true});
            auto& d = o.addComponent<Damage>();
            d.Explosive = explosive;
            d.ExplosionRadius = 4;
            d.Effect = {"Boom", [&](Object&) { ++effects; }};
        });
        // The late call comes from a separate object far above the scene, so it still runs when
        // the shot has already been marked for removal and does not add a contact of its own.
        Object& missile = w.build("Missile", {0, 50, 0}, [&](Object& o) {
            o.addComponent<EndOfLifeInTheContactFrame>().warhead = shot.getComponent<Damage>();
        });
        w.steps(1);
        EXPECT_FALSE(missile.getComponent<EndOfLifeInTheContactFrame>()->warhead) << "the second call was made";
        // The extra steps leave time for a late second effect or hit to show before the counts are
        // read.
        w.steps(2);
        const char* how = explosive ? "explosive" : "contact";
        EXPECT_EQ(effects, 1) << how;
        if (explosive) {
            EXPECT_EQ(hpOf(left), 80) << how << ": one explosion reaches each box once";
            EXPECT_EQ(hpOf(right), 80) << how;
        } else {
            // Which box is hit first is left open, so the sum is checked: 80 + 100 = 180. Two hits
            // would give 160.
            EXPECT_EQ(hpOf(left) + hpOf(right), 180) << how << ": one shot, one hit";
        }
    }
}

// The shot is created at 2 s with a fuse of 1 s. Counted from its creation it would have about a
// second left, but counted from zero the time is already up, so it goes in its first step.
TEST(WarheadTest, AFuseWithoutAnOwnerColliderCountsFromGameTimeZero) {
    CombatWorld w;
    w.seconds(2);
    Object& shot = w.build("Fused", {0, 5, 0}, [](Object& o) { o.addComponent<Damage>().TimeActive = 1; });
    Ref<Object> alive(shot);
    w.steps(1);
    EXPECT_FALSE(alive) << "the game has run longer than the fuse";
}

// The bullet's lifetime is left unset, so the test covers the default value, and a launcher or
// template has to set one for its bullets to fly at all.
TEST(BulletTest, ABulletWithLifetimeZeroIsRemovedAtOnce) {
    CombatWorld w;
    Object& b = w.build("Bullet", {0, 5, 0}, [](Object& o) {
        o.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false});
        o.addComponent<MoverBullet>();
    });
    Ref<Object> alive(b);
    w.steps(1);
    EXPECT_FALSE(alive);
}

TEST(ChainDamageTest, SpawnsOneMoreLinkThanNumberChainAtSuccessivelyNearerTargets) {
    CombatWorld w;
    // The targets stand at z 90, 80 and so on down to 20, each nearer to the chain than the one
    // before. There are more of them than the chain may link, so the count of 6 comes from the
    // limit and not from running out of targets.
    for (int i = 0; i < 8; ++i) dummy(w, "T" + std::to_string(i), {0, 5, 90.0f - 10.0f * static_cast<float>(i)});
    dummy(w, "Behind", {0, 5, -10});
    int links = 0;
    w.build("Chain", {0, 5, 0}, [&](Object& o) {
        auto& chain = o.addComponent<ChainDamage>();
        chain.TargetTag = {"Enemy"};
        chain.ChainObject = {"Link", [&](Object&) { ++links; }};
    });
    w.steps(1);
    EXPECT_EQ(links, 6) << "NumberChain 5 lets six through";
}

// Compares a body made of two colliders with one made of a single box. If the push were applied
// per collider, the first would move about twice as fast.
TEST(ExplosionEffectTest, PushesEachBodyInItsRadiusOnce) {
    CombatWorld w;
    // The return type is spelled out because a lambda would otherwise return the Object by value
    // instead of the reference.
    auto crate = [&](const char* name, Vec3 at) -> Object& {
        return w.build(name, at, [](Object& o) {
            o.addComponent<BoxCollider>(BoxColliderDesc{.centre = {0, 0, -0.3f}, .size = {0.5f, 0.5f, 0.5f}});
            o.addComponent<BoxCollider>(BoxColliderDesc{.centre = {0, 0, 0.3f}, .size = {0.5f, 0.5f, 0.5f}});
            o.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false, .sleepThreshold = 0});
        });
    };
    Object& near = crate("Near", {2, 5, 0});
    Object& far = crate("Far", {20, 5, 0});
    w.build("Blast", {0, 5, 0}, [](Object& o) {
        auto& e = o.addComponent<Explosion>();
        e.Force = 100;
        e.Radius = 6;
    });
    w.steps(1);
    const float pushed = near.getComponent<Rigidbody>()->velocity().x;
    EXPECT_GT(pushed, 0.1f);
    EXPECT_FLOAT_EQ(far.getComponent<Rigidbody>()->velocity().x, 0);
    // One push, not one per collider: a single-collider body of the same mass moves as fast.
    CombatWorld w2;
    // The length of 1.1 matches the two small boxes together, which run from z -0.55 to 0.55, so
    // both bodies present about the same shape to the blast.
    Object& single = w2.build("Single", {2, 5, 0}, [](Object& o) {
        o.addComponent<BoxCollider>(BoxColliderDesc{.size = {0.5f, 0.5f, 1.1f}});
        o.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false, .sleepThreshold = 0});
    });
    w2.build("Blast", {0, 5, 0}, [](Object& o) {
        auto& e = o.addComponent<Explosion>();
        e.Force = 100;
        e.Radius = 6;
    });
    w2.steps(1);
    // A double push on the first body would put this one about 50 percent below it, far outside
    // the 20 percent allowed for the difference in shape.
    EXPECT_NEAR(single.getComponent<Rigidbody>()->velocity().x, pushed, pushed * 0.2f);
}

TEST(ExplosionEffectTest, ADestructionEffectScattersScaledPiecesThatGoAfterTheirLifetime) {
    for (bool randomScale : {false, true}) {
        CombatWorld w;
        std::vector<Ref<Object>> pieces;
        Object& blast = w.build("Wreck", {0, 5, 0}, [&](Object& o) {
            auto& e = o.addComponent<ExplosionObject>();
            e.Num = 12;
            e.Scale = 3;
            e.RandomScale = randomScale;
            e.LifeTimeObject = 1;
            e.Force = {10, 10, 10};
            e.PieceTemplate = {"Piece", [&](Object& p) {
                                   p.addComponent<BoxCollider>(BoxColliderDesc{.size = {0.1f, 0.1f, 0.1f}});
                                   p.addComponent<Rigidbody>(RigidbodyDesc{.useGravity = false});
                                   // The pieces are recorded as Refs as they are built, so the
                                   // same list can later show that they have been removed.
                                   pieces.emplace_back(p);
                               }};
        });
        w.steps(2);
        // The test stops here on a wrong count, since the loops below would pass without checking
        // anything if the list were empty.
        ASSERT_EQ(pieces.size(), 12u);
        for (auto& p : pieces) {
            const Vec3 offset = p->transform().position() - blast.transform().position();
            EXPECT_GE(offset.x, -1.05f);
            EXPECT_LE(offset.x, 0.95f);
            EXPECT_LE(offset.y, 1.95f) << "b runs higher than a and c";
            const float size = p->transform().localScale().x;
            if (randomScale) {
                // With random scale the size is a whole number from 1 up to but not including
                // Scale, so a Scale of 3 gives 1 or 2.
                EXPECT_TRUE(size == 1 || size == 2) << size;
            } else {
                EXPECT_FLOAT_EQ(size, 3);
            }
        }
        // Together with the two steps already run this passes the lifetime of 1 s for every piece.
        w.seconds(1.1);
        for (auto& p : pieces) EXPECT_FALSE(p) << "removed after LifeTimeObject";
    }
}

TEST(MouseLookTest, TheMouseTurnsItsObjectWithinTheLimitsAndLocksThePointer) {
    CombatWorld w;
    Object& head = w.build("Head", {}, [](Object& o) { o.addComponent<MouseLook>(); });
    auto* look = head.getComponent<MouseLook>();
    w.input.addMouseMotion({10, 100}); // "Mouse X" 1, "Mouse Y" 10 at the usual 0.1 sensitivity
    w.steps(1);
    // One unit of mouse movement turns by 15 degrees. The vertical movement of 10 would therefore
    // give 150, which is cut to the limit of 60.
    EXPECT_NEAR(look->rotationX, 15, 1e-3f);
    EXPECT_NEAR(look->rotationY, 60, 1e-3f) << "150 up is held at the maximum";
    EXPECT_NEAR(head.transform().localEulerAngles().y, 15, 1e-2f);
    // Looking up is a negative pitch, and -60 degrees reads back as 360 - 60 = 300.
    EXPECT_NEAR(head.transform().localEulerAngles().x, 300, 1e-2f) << "pitched up by 60";
    EXPECT_TRUE(MouseLock::MouseLocked());
    EXPECT_FALSE(w.input.cursorVisible());
    EXPECT_TRUE(w.input.cursorLocked());
    // The static call takes effect on the world's pointer at once, with no step needed in between.
    MouseLock::SetMouseLocked(false);
    EXPECT_TRUE(w.input.cursorVisible());
    EXPECT_FALSE(w.input.cursorLocked());
}

} // namespace
} // namespace combattest
