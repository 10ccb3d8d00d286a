// The order of callbacks across scene load, mid-frame creation, deactivation and destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Where recorders write. It is a global because the scene builders are plain lambdas that capture
// nothing of the fixture. While it is null, callbacks go unrecorded.
std::vector<std::string>* journal = nullptr;

// Writes "id.callback" to the journal for each callback, then runs the matching hook if one is
// set. Since the entry is written first, whatever a hook causes appears after it: a.update comes
// before the c.awake that a's update sets off.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onDestroying;

protected:
    void awake() override {
        log("awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    void fixedUpdate() override { log("fixedUpdate"); }
    void update() override {
        log("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { log("lateUpdate"); }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override {
        log("onDestroy");
        if (onDestroying) onDestroying(*this);
    }

private:
    void log(const char* what) {
        if (journal) journal->push_back(id_ + "." + what);
    }
    std::string id_;
};

// The event list is declared before the host and so outlives it. TearDown clears the journal
// before the host member is destroyed, so callbacks from that last teardown are not recorded.
struct LifecycleTest : ::testing::Test {
    std::vector<std::string> events;
    TestHost host;
    void SetUp() override { journal = &events; }
    void TearDown() override { journal = nullptr; }
    // One frame of exactly one fixed step.
    void frame() { host.runFrame(0.02); }
};

TEST_F(LifecycleTest, CallbackOrderAcrossTheLifeOfObjects) {
    host.scenes().registry().add("A", 0, [](Host& h) {
        h.createObject("a").addComponent<Recorder>("a");
        h.createObject("b").addComponent<Recorder>("b");
    });
    host.scenes().loadScene("A");
    // A component's start comes right before its own first fixedUpdate, so this frame gives
    // a.start, a.fixedUpdate, b.start, b.fixedUpdate and not both starts first.
    frame();
    Recorder* spawned = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    // The steps build on each other: c from the second step is still there in the last one, so
    // their order matters. Events are cleared before each step, so a list holds just what that
    // step caused.
    std::vector<Step> steps = {
        {"scene load awakes everything before any start, then the first frame starts each",
         [] {},
         {}},
        {"an object created during update awakes at once and starts next frame",
         [&] {
             // The hook clears itself, or a would create another c in every later frame. The new c
             // gets awake and onEnable between a.update and b.update, but no update or lateUpdate
             // in this frame because it has not started.
             host.find("a")->getComponent<Recorder>()->onUpdate = [&](Recorder& r) {
                 spawned = &r.host().createObject("c").addComponent<Recorder>("c");
                 r.onUpdate = nullptr;
             };
             frame();
         },
         {"a.fixedUpdate", "b.fixedUpdate", "a.update", "c.awake", "c.onEnable", "b.update", "a.lateUpdate",
          "b.lateUpdate"}},
        {"next frame: start before its first fixedUpdate",
         [&] { frame(); },
         {"a.fixedUpdate", "b.fixedUpdate", "c.start", "c.fixedUpdate", "a.update", "b.update", "c.update",
          "a.lateUpdate", "b.lateUpdate", "c.lateUpdate"}},
        {"deactivate then reactivate: disable and enable, no second awake or start",
         [&] {
             // While b is switched off it is looked up through the root list, which still holds
             // inactive objects.
             host.find("b")->setActive(false);
             Object* b = nullptr;
             for (Object* root : host.rootObjects())
                 if (root->name() == "b") b = root;
             b->setActive(true);
         },
         {"b.onDisable", "b.onEnable"}},
        {"destroy: no more frame callbacks, onDisable and onDestroy at the end of the frame",
         [&] {
             // The destroy is requested during a.update, so c and b still update, a gets no
             // lateUpdate, and its onDisable and onDestroy follow the last lateUpdate of the
             // frame.
             host.find("a")->getComponent<Recorder>()->onUpdate = [&](Recorder& r) {
                 r.host().destroy(r.object());
                 r.onUpdate = nullptr;
             };
             frame();
         },
         {"a.fixedUpdate", "b.fixedUpdate", "c.fixedUpdate", "a.update", "b.update", "c.update", "b.lateUpdate",
          "c.lateUpdate", "a.onDisable", "a.onDestroy"}},
    };
    // The load itself, recorded before the table started.
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.onEnable", "b.awake", "b.onEnable", "a.start",
                                                "a.fixedUpdate", "b.start", "b.fixedUpdate", "a.update",
                                                "b.update", "a.lateUpdate", "b.lateUpdate"}));
    for (auto& step : steps) {
        events.clear();
        step.act();
        EXPECT_EQ(events, step.expected) << step.what;
    }
    (void)spawned;
}

TEST_F(LifecycleTest, LoadingAnotherSceneDestroysChildrenFirstAndAwakesTheNewScene) {
    host.scenes().registry().add("A", 0, [](Host& h) {
        Object& parent = h.createObject("parent");
        parent.addComponent<Recorder>("parent");
        h.createObject("child", &parent.transform()).addComponent<Recorder>("child");
    });
    host.scenes().registry().add("B", 1, [](Host& h) { h.createObject("n").addComponent<Recorder>("n"); });
    host.scenes().loadScene("A");
    // Drops the awake and onEnable entries of scene A, so the list below covers the change of
    // scene alone.
    events.clear();
    // Between frames the load is carried out at once, so no frame has to run before the check. An
    // object gets its onDisable and onDestroy as a pair before the next object's turn, the child
    // ahead of its parent.
    host.scenes().loadScene(1);
    EXPECT_EQ(events, (std::vector<std::string>{"child.onDisable", "child.onDestroy", "parent.onDisable",
                                                "parent.onDestroy", "n.awake", "n.onEnable"}));
    EXPECT_EQ(host.scenes().activeSceneName(), "B");
    EXPECT_EQ(host.scenes().activeSceneBuildIndex(), 1);
}

TEST_F(LifecycleTest, StartRunsAfterEveryAwakeOfTheSceneEvenWhenAwakeLooksAtOthers) {
    // A behaviour whose awake needs fields set by the scene builder sees them: awake waits
    // for the whole build.
    struct NeedsField : Behaviour {
        int field = 0;
        // The three possible values tell the cases apart: -1 means awake did not run, 0 that it
        // ran before the builder set the field, and 7 that it ran after the build.
        int seenInAwake = -1;
        void awake() override { seenInAwake = field; }
    };
    NeedsField* b = nullptr;
    host.scenes().registry().add("A", 0, [&](Host& h) {
        b = &h.createObject("x").addComponent<NeedsField>();
        b->field = 7;
    });
    host.scenes().loadScene("A");
    EXPECT_EQ(b->seenInAwake, 7);
}

TEST_F(LifecycleTest, InactiveObjectsAwakeOnFirstActivationAndChildrenFollowTheirParent) {
    Object& parent = host.createObject("p");
    Object& child = host.createObject("c", &parent.transform());
    // The parent goes inactive before the recorder is added, so adding it triggers no awake. The
    // child's own switch stays on, and only its place in the tree makes it inactive.
    parent.setActive(false);
    child.addComponent<Recorder>("c");
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"c.awake", "c.onEnable"}));
    events.clear();
    // Disabling the component already reports onDisable, so switching the parent off afterwards
    // has nothing left to report.
    child.getComponent<Recorder>()->setEnabled(false);
    parent.setActive(false); // already disabled: no second onDisable
    EXPECT_EQ(events, (std::vector<std::string>{"c.onDisable"}));
}

TEST_F(LifecycleTest, ABehaviourWokenBySwitchingOnItsTreeSeesItsChildrenActive) {
    Object& root = host.createObject("root");
    Object& parent = host.createObject("p", &root.transform());
    Object& child = host.createObject("c", &parent.transform());
    // The tree is off while the recorders are added, which leaves time to set the hook before
    // awake runs.
    root.setActive(false);
    bool childSeenActive = false;
    auto& watcher = parent.addComponent<Recorder>("p");
    watcher.onAwake = [&](Recorder&) { childSeenActive = child.activeInHierarchy(); };
    child.addComponent<Recorder>("c");
    // The hook can see the child active only if the whole tree is marked active before the first
    // callback. After that p gets both awake and onEnable before c gets either.
    root.setActive(true);
    EXPECT_TRUE(childSeenActive) << "a parent's awake finds its children switched on with it";
    EXPECT_EQ(events, (std::vector<std::string>{"p.awake", "p.onEnable", "c.awake", "c.onEnable"}));

    // Switching off: the child is already off when the parent hears of it, and both are told once.
    events.clear();
    watcher.onAwake = nullptr;
    root.setActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"p.onDisable", "c.onDisable"}));
}

TEST_F(LifecycleTest, AnOnEnableThatDestroysALaterObjectOfTheSameTreeIsSafe) {
    Object& root = host.createObject("root");
    Object& first = host.createObject("first", &root.transform());
    Object& second = host.createObject("second", &root.transform());
    root.setActive(false);
    auto& killer = first.addComponent<Recorder>("first");
    // The destroy request comes from first's awake, while the activation of the tree still has
    // second ahead of it, so the walk must cope with losing an object it has yet to visit.
    killer.onAwake = [&](Recorder&) { host.destroy(second); };
    second.addComponent<Recorder>("second");
    root.setActive(true);
    // The check waits for a full frame and asks only that second is gone by then. Whether second
    // received callbacks of its own is left open.
    host.runFrame(0.02);
    EXPECT_EQ(host.find("second"), nullptr);
    EXPECT_EQ(events.front(), "first.awake");
}

TEST_F(LifecycleTest, RefsReadEmptyOnlyOnceDestructionTakesEffect) {
    Object& o = host.createObject("o");
    auto& r = o.addComponent<Recorder>("o");
    Ref<Object> objectRef(o);
    Ref<Recorder> componentRef(r);
    // A reference to a base type made from one to the derived type has to go empty together with
    // it.
    Ref<Behaviour> baseRef = componentRef;
    bool seenDuringFrame = false;
    r.onUpdate = [&](Recorder& self) {
        self.host().destroy(self.object());
        // Within the frame the destroy is only a request, so both references must still answer
        // right after it.
        seenDuringFrame = static_cast<bool>(objectRef) && static_cast<bool>(componentRef);
    };
    host.runFrame(0.02);
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    // A new object reusing the slot does not revive the old reference.
    Object& again = host.createObject("again");
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(Ref<Object>(again));
}

TEST_F(LifecycleTest, AMessageHandlerThatDestroysItsObjectBetweenFramesFinishesTheDelivery) {
    Object& o = host.createObject("o");
    auto& first = o.addComponent<Recorder>("first");
    auto& second = o.addComponent<Recorder>("second");
    Ref<Object> alive(o);
    // Outside a frame a destroy normally takes effect at once, which would pull the object away
    // before the second handler is reached. The delivery itself therefore has to hold the removal
    // back.
    first.onMessage("Hit", [&](const MessageArg&) { host.destroy(o); });
    bool secondSaw = false;
    second.onMessage("Hit", [&](const MessageArg&) { secondSaw = true; });
    EXPECT_TRUE(o.sendMessage("Hit", 1));
    EXPECT_TRUE(secondSaw) << "the delivery reaches every handler, as it would within a frame";
    EXPECT_FALSE(alive) << "the object leaves once the delivery is over";
}

TEST_F(LifecycleTest, DelayedDestroyAndComponentDestroy) {
    Object& o = host.createObject("o");
    auto& r = o.addComponent<Recorder>("o");
    host.runFrame(0.02);
    // Destroying a component between frames removes it at once and leaves its object alive.
    host.destroy(r);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<Object>(o));
    Object& later = host.createObject("later");
    Ref<Object> laterRef(later);
    host.runFrame(0.02); // inside frames from here on
    later.addComponent<Recorder>("later").onUpdate = [](Recorder& self) {
        self.host().destroy(self.object(), 1.0f);
        self.onUpdate = nullptr;
    };
    // The first of these 49 frames starts the one second delay, so 48 * 0.02 = 0.96 s have passed
    // at the end and the object is still there. Two more frames bring it to 1.00 s.
    host.advanceFrames(49, 0.02);
    EXPECT_TRUE(laterRef);
    host.advanceFrames(2, 0.02);
    EXPECT_FALSE(laterRef);
}

TEST_F(LifecycleTest, AnObjectThatRemovesItselfWhileItsSceneLoadsNeverStarts) {
    host.scenes().registry().add("A", 0, [](Host& h) {
        auto& r = h.createObject("dup").addComponent<Recorder>("dup");
        // The destroy is requested in awake, yet onEnable still follows before onDisable and
        // onDestroy. The second frame below is where a start would show up if the object had
        // survived.
        r.onAwake = [](Recorder& self) { self.host().destroy(self.object()); };
    });
    host.scenes().registry().add("B", 1, [](Host& h) { h.scenes().loadScene("A"); });
    host.scenes().loadScene("B");
    host.runFrame(0.02); // the load of A happens at the end of this frame
    host.runFrame(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"dup.awake", "dup.onEnable", "dup.onDisable", "dup.onDestroy"}));
}

// An onDestroy that destroys another object: the other joins the destruction that is running. It
// still answers until that callback returns, it leaves exactly once, and it has left by the time
// the destruction that led to it is over: between frames, inside a frame and during a scene load.
TEST_F(LifecycleTest, AnObjectDestroyedFromAnotherOnDestroyJoinsThatDestruction) {
    struct Case {
        const char* what;
        // Builds the objects (victim destroyed by the killer's onDestroy) and sets off the destruction.
        std::function<void(Object& killer, Object& victim)> run;
        // Chooses both the setup and the expectation: under a shared parent the bystander is
        // destroyed with the others, while as a root of its own it must survive.
        bool siblings;
    };
    const std::vector<Case> cases = {
        {"between frames, the parent of both goes",
         [&](Object& killer, Object&) { host.destroy(killer.transform().parent()->object()); }, true},
        {"between frames, two roots", [&](Object& killer, Object&) { host.destroy(killer); }, false},
        {"inside a frame, two roots",
         [&](Object& killer, Object&) {
             killer.getComponent<Recorder>()->onUpdate = [](Recorder& self) {
                 self.host().destroy(self.object());
             };
             host.runFrame(0.02);
         },
         false},
        {"inside a frame, the parent of both goes",
         [&](Object& killer, Object&) {
             killer.getComponent<Recorder>()->onUpdate = [](Recorder& self) {
                 self.host().destroy(self.object().transform().parent()->object());
             };
             host.runFrame(0.02);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* parent = c.siblings ? &host.createObject("parent") : nullptr;
        Transform* under = parent ? &parent->transform() : nullptr;
        Object& killer = host.createObject("killer", under);
        Object& victim = host.createObject("victim", under);
        Object& bystander = host.createObject("bystander", under);
        // The plain references to killer and victim must not be used once the destruction is over,
        // so the checks go through these.
        Ref<Object> victimRef(victim), bystanderRef(bystander), killerRef(killer);
        killer.addComponent<Recorder>("killer");
        victim.addComponent<Recorder>("victim");
        bystander.addComponent<Recorder>("bystander");
        // Runs one frame so that the three recorders have started before the destruction, then the
        // journal is cleared of those entries.
        host.runFrame(0.02);
        events.clear();
        bool victimAnsweredInside = false;
        killer.getComponent<Recorder>()->onDestroying = [&](Recorder& self) {
            Object* v = victimRef.get();
            // A failed assertion here returns from the hook alone. The flag then stays false, and
            // the check after the run fails too.
            ASSERT_NE(v, nullptr);
            self.host().destroy(*v);
            // Destroyed from inside a running destruction, the victim must be marked as pending
            // and still be reachable.
            victimAnsweredInside = static_cast<bool>(victimRef) && victimRef->destroyPending();
        };
        c.run(killer, victim);
        EXPECT_TRUE(victimAnsweredInside) << "the victim still answers inside the callback that destroyed it";
        EXPECT_FALSE(killerRef);
        EXPECT_FALSE(victimRef) << "the victim has left once the destruction is over";
        EXPECT_EQ(std::count(events.begin(), events.end(), "victim.onDestroy"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "killer.onDestroy"), 1);
        if (c.siblings) {
            EXPECT_FALSE(bystanderRef);
        } else {
            EXPECT_TRUE(bystanderRef);
            // The surviving bystander is removed by hand so that the next case, which reuses the
            // same names, starts with an empty host.
            host.destroy(bystander);
        }
        EXPECT_EQ(host.objectCount(), 0u);
    }
}

TEST_F(LifecycleTest, ASceneLoadWhoseRootsDestroyEachOtherLeavesEachOnce) {
    // Each root destroys the next one (and the last its child) from onDestroy while the old scene goes.
    host.scenes().registry().add("A", 0, [](Host& h) {
        for (const char* name : {"r1", "r2", "r3"})
            h.createObject(name).addComponent<Recorder>(name);
        // The parent is looked up by name while the scene is still being built, so it has to be
        // created before its child.
        h.createObject("r3child", &h.find("r3")->transform()).addComponent<Recorder>("r3child");
    });
    host.scenes().registry().add("B", 1, [](Host& h) { h.createObject("n").addComponent<Recorder>("n"); });
    auto chain = [&] {
        auto killNext = [&](const char* self, const char* next) {
            // The hook outlives both lambdas that set it up, so it copies the name pointer and
            // binds straight to the fixture's host.
            host.find(self)->getComponent<Recorder>()->onDestroying = [&host = host, next](Recorder&) {
                if (Object* o = host.find(next)) host.destroy(*o);
            };
        };
        killNext("r1", "r2");
        killNext("r2", "r3");
        // This closes the chain into a ring: r1 destroys r2, r2 destroys r3, r3 takes its child
        // along, and the child asks for r1 again while r1 is already leaving. A second onDestroy
        // for r1 would show up in the counts below.
        killNext("r3child", "r1");
    };
    for (const bool insideFrame : {false, true}) {
        SCOPED_TRACE(insideFrame ? "requested inside a frame" : "between frames");
        host.scenes().loadScene("A");
        // The hooks belong to recorders that die with the scene, so they are set again after each
        // load of A. On the second pass that load also removes the n left by the first.
        chain();
        events.clear();
        if (insideFrame) {
            host.find("r1")->getComponent<Recorder>()->onUpdate = [](Recorder& self) {
                // Asked for during an update, the load is carried out by the end of that same
                // frame, so one frame is enough.
                self.host().scenes().loadScene("B");
            };
            host.runFrame(0.02);
        } else {
            host.scenes().loadScene("B");
        }
        for (const char* name : {"r1", "r2", "r3", "r3child"})
            EXPECT_EQ(std::count(events.begin(), events.end(), std::string(name) + ".onDestroy"), 1) << name;
        // The new scene wakes after the old one has left completely, so its onEnable is the last
        // entry. In the pass inside a frame, n would start in the next frame, which is not run.
        EXPECT_EQ(events.back(), "n.onEnable");
        EXPECT_EQ(host.objectCount(), 1u);
        EXPECT_NE(host.find("n"), nullptr);
    }
}

TEST_F(LifecycleTest, QuitReachesEveryActiveBehaviourOnce) {
    struct Quitter : Behaviour {
        int quits = 0;
        void onApplicationQuit() override { ++quits; }
    };
    auto& a = host.createObject("a").addComponent<Quitter>();
    // No frame has run yet, so the notice also reaches a behaviour that has not started. The
    // second call must not repeat it.
    host.quit();
    host.quit();
    EXPECT_EQ(a.quits, 1);
    EXPECT_TRUE(host.quitRequested());
}

} // namespace
