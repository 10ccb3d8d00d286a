// The player controller base with its input subscription and model copy, the lifetime callbacks,
// and the pursuit alarm relay.
#include <gtest/gtest.h>

#include <string>

#include "game/combat/AdventureBehaviour.h"
#include "game/combat/WeaponAlarm.h"
#include "tests/game/combat/CombatWorld.h"

namespace combattest {
namespace {

using Heliwing::Weapons::Alarm::WeaponAlarm;

// A model that writes down what the controller hands it.
class JournalModel : public Heliwing::PhysicsModel::PlayerPhysicsModel {
public:
    // Static because the template lambda in the test adds the component without handing it
    // anything. Both overrides dereference it unchecked, so it must point to a live vector for as
    // long as a model can still be stepped.
    static inline std::vector<std::string>* journal = nullptr;
    void ApplyPhysicActions(const ActionList& actions) override {
        // Only the length is written, so a step without input reads "actions:0".
        journal->push_back("actions:" + std::to_string(actions.size()));
    }
    void ProcessingPhysics() override { journal->push_back("physics"); }
};

TEST(PlayerControllerTest, CopiesTheModelTemplateUnderItselfAndFeedsItActionsThenPhysics) {
    // Declared ahead of the world, so the vector outlives the objects that write to it.
    std::vector<std::string> journal;
    JournalModel::journal = &journal;
    CombatWorld w;
    auto& input = w.inputController(false);
    Object& a = w.build("A", {}, [](Object& o) {
        o.addComponent<PlayerController>().PhysicsModelTemplate = {"Journal", [](Object& m) { m.addComponent<JournalModel>(); }};
    });
    // B has no template, so its model stays null, yet it subscribes as A does and is the second
    // handler counted below.
    Object& b = w.build("B", {}, [](Object& o) { o.addComponent<PlayerController>(); });
    w.steps(2);
    auto* pa = a.getComponent<PlayerController>();
    ASSERT_NE(pa->PhysicsModel.get(), nullptr);
    EXPECT_EQ(&pa->PhysicsModel->transform().parent()->object(), &a) << "the copy lives under the vehicle";
    EXPECT_EQ(pa->InputController.get(), &input) << "taken from the scene's runtime controller";
    // The controller subscribes in its first step, after the input controller (created first) has
    // handed that step's list out; from then on each step's actions arrive before the processing.
    EXPECT_EQ(journal, (std::vector<std::string>{"physics", "actions:0", "physics"}));
    EXPECT_EQ(b.getComponent<PlayerController>()->PhysicsModel.get(), nullptr) << "no model: lists ignored";
    EXPECT_EQ(input.AcionPressed.handlerCount(), 2u);

    // A's controller goes with it, so pa must not be used from here on.
    w.host.destroy(a);
    w.steps(1);
    EXPECT_EQ(input.AcionPressed.handlerCount(), 1u) << "a destroyed controller unsubscribes";
    // C has to live through a step before it is counted, since a controller subscribes in its
    // first step and not when it is built.
    Object& c = w.build("C", {}, [](Object& o) { o.addComponent<PlayerController>(); });
    w.steps(1);
    EXPECT_EQ(input.AcionPressed.handlerCount(), 2u) << "a new one subscribes afresh";
    // The three entries date from the first two steps. Two more steps have run since, and neither
    // B nor C has a model, so a fourth entry could only come from A's.
    EXPECT_EQ(journal.size(), 3u) << "the destroyed one's model got nothing more";
    (void)c;
    // The static pointer outlives this test while the vector does not, so it is cleared before it
    // can dangle.
    JournalModel::journal = nullptr;
}

TEST(PlayerControllerTest, AdventureBehaviourAnnouncesEnableDisableAndDestroyInOrder) {
    CombatWorld w;
    Object& o = w.build("Watched", {}, [](Object& x) { x.addComponent<AdventureBehaviour>(); });
    auto* watched = o.getComponent<AdventureBehaviour>();
    std::vector<std::string> seen;
    // The object is already awake when build returns, so its first enable goes unheard and the
    // list below starts with "disable".
    watched->OnEnableAction.subscribe([&](AdventureBehaviour& b) { seen.push_back(b.object().name() + ":enable"); });
    watched->OnDisableAction.subscribe([&](AdventureBehaviour&) { seen.push_back("disable"); });
    watched->OnDestroyAction.subscribe([&](AdventureBehaviour&) { seen.push_back("destroy"); });
    o.setActive(false);
    o.setActive(true);
    w.host.destroy(o);
    w.steps(1);
    // The two setActive calls give the first two entries. Destroying the still active object gives
    // the last two, the disable coming before the destroy.
    EXPECT_EQ(seen, (std::vector<std::string>{"disable", "Watched:enable", "disable", "destroy"}));
    // Without subscribers the same life passes quietly.
    Object& quiet = w.build("Quiet", {}, [](Object& x) { x.addComponent<AdventureBehaviour>(); });
    // Unlike the watched object, this one is already inactive when it is destroyed.
    quiet.setActive(false);
    w.host.destroy(quiet);
    w.steps(1);
    EXPECT_EQ(w.host.find("Quiet"), nullptr);
}

TEST(WeaponAlarmTest, FollowersKeepTheAlarmOnUntilTheLastLeaves) {
    struct Op {
        bool start;
        // Index into the two pursuers below, so only 0 and 1 are valid.
        int who;
    };
    struct Case {
        const char* name;
        std::vector<Op> ops;
        // The values the alarm event delivers, in order; an operation that raises no event leaves
        // no entry.
        std::vector<bool> reported;
        std::size_t left;
    };
    // Each start reports true, even a repeated one, and a cancel reports false only if the list is
    // empty after it. In the first case four operations give three reports, as the first cancel
    // still leaves one pursuer. A pursuer that starts twice is listed twice, so one cancel leaves
    // 1 and the alarm stays on.
    const Case cases[] = {
        {"two in, one out, then the other", {{true, 0}, {true, 1}, {false, 0}, {false, 1}}, {true, true, false}, 0},
        {"the same twice, out once", {{true, 0}, {true, 0}, {false, 0}}, {true, true}, 1},
        {"out when never in, list empty", {{false, 1}}, {false}, 0},
        {"out when never in, list not empty", {{true, 0}, {false, 1}}, {true}, 1},
    };
    for (const Case& c : cases) {
        // Radar and rocket run the same table, each in a new world so that no owner or subscriber
        // carries over.
        for (bool rocket : {false, true}) {
            CombatWorld w;
            Object& player = w.build("Player", {}, [](Object& o) { o.addComponent<WeaponAlarm>(); });
            Object* pursuers[] = {&w.host.createObject("P0"), &w.host.createObject("P1")};
            auto* relay = player.getComponent<WeaponAlarm>();
            std::vector<bool> reported;
            (rocket ? relay->OnRocketAlarm : relay->OnRadarAlarm).subscribe([&](bool on) { reported.push_back(on); });
            // No step runs between the operations, so the relay has to report from within the
            // calls themselves.
            for (const Op& op : c.ops) {
                Object& p = *pursuers[op.who];
                if (rocket)
                    op.start ? relay->StartRocketFollowPlayer(p) : relay->CancelRocketFollowPlayer(p);
                else
                    op.start ? relay->StartFollowPlayer(p) : relay->CancelFollowPlayer(p);
            }
            EXPECT_EQ(reported, c.reported) << c.name << (rocket ? " (rocket)" : " (radar)");
            EXPECT_EQ((rocket ? relay->rocketOwners : relay->radarOwners).size(), c.left) << c.name;
            EXPECT_TRUE((rocket ? relay->radarOwners : relay->rocketOwners).empty()) << "the other list is untouched";
        }
    }
}

} // namespace
} // namespace combattest
