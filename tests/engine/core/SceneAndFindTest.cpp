// Finding objects, messages, templates and scene loading (at once and in the background).
#include <gtest/gtest.h>

#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Counts its updates, so a test can tell whether an object is still being run. The value field is
// free for each test to use.
struct Counter : Behaviour {
    int updates = 0;
    int value = 0;
    void update() override { ++updates; }
};

TEST(FindTest, ByTagReturnsActiveObjectsInCreationOrder) {
    TestHost host;
    Object& a = host.createObject("a");
    Object& b = host.createObject("b");
    Object& c = host.createObject("c");
    Object& d = host.createObject("d");
    // Tags set out of creation order still come back in creation order.
    d.setTag("Enemy");
    b.setTag("Enemy");
    a.setTag("Enemy");
    c.setTag("Player");
    // b keeps its tag but must be missing from both lookups while it is inactive.
    b.setActive(false);
    std::vector<Object*> enemies = host.findObjectsWithTag("Enemy");
    EXPECT_EQ(enemies, (std::vector<Object*>{&a, &d}));
    EXPECT_EQ(host.findWithTag("Enemy"), &a);
    // Changing the tag takes a out of the Enemy results. With b inactive, d becomes the first
    // match.
    a.setTag("Untagged");
    EXPECT_EQ(host.findWithTag("Enemy"), &d);
    EXPECT_EQ(host.findWithTag("Player"), &c);
    EXPECT_EQ(host.findWithTag("Nobody"), nullptr);
}

TEST(FindTest, ByNameIgnoresInactiveObjectsAndChildLookupsFollowHierarchyOrder) {
    TestHost host;
    Object& root = host.createObject("root");
    // Both children share a name and the inactive one comes first, so each lookup below shows
    // whether it skips inactive objects or not.
    Object& hidden = host.createObject("twin", &root.transform());
    Object& shown = host.createObject("twin", &root.transform());
    hidden.setActive(false);
    EXPECT_EQ(host.find("twin"), &shown);
    Object& grandchild = host.createObject("leaf", &shown.transform());
    auto& deep = grandchild.addComponent<Counter>();
    auto& hiddenCounter = hidden.addComponent<Counter>();
    // By default the inactive branch is passed over although it comes first; passing true includes
    // it and the answer changes to its counter.
    EXPECT_EQ(root.getComponentInChildren<Counter>(), &deep);
    EXPECT_EQ(root.getComponentInChildren<Counter>(true), &hiddenCounter);
    EXPECT_EQ(root.getComponentsInChildren<Counter>(true), (std::vector<Counter*>{&hiddenCounter, &deep}));
    // The search upwards begins with the object itself.
    EXPECT_EQ(grandchild.getComponentInParent<Counter>(), &deep);
    // The path settles on the first child that matches, inactive or not, and does not go back to
    // try the second twin, which does have a leaf.
    EXPECT_EQ(root.transform().find("twin/leaf"), nullptr) << "the first twin has no leaf";
    EXPECT_EQ(host.findObjectOfType<Counter>(), &deep);
}

TEST(MessageTest, ReachesHandlersOfTheObjectWithItsArgument) {
    TestHost host;
    Object& o = host.createObject("target");
    auto& first = o.addComponent<Counter>();
    auto& second = o.addComponent<Counter>();
    first.onMessage("ApplyDamage", [&](const MessageArg& a) { first.value += messageInt(a); });
    second.onMessage("ApplyDamage", [&](const MessageArg& a) { second.value += messageInt(a) * 2; });
    second.onMessage("Name", [&](const MessageArg& a) { second.value += static_cast<int>(messageText(a).size()); });
    EXPECT_TRUE(o.sendMessage("ApplyDamage", 5));
    // The fraction is dropped, so 1.5 counts as 1. First ends at 5 + 1 = 6, second at 10 + 2 = 12,
    // plus 3 for the length of "abc".
    EXPECT_TRUE(o.sendMessage("ApplyDamage", 1.5f));
    EXPECT_TRUE(o.sendMessage("Name", std::string("abc")));
    EXPECT_FALSE(o.sendMessage("Unknown"));
    EXPECT_EQ(first.value, 6);
    EXPECT_EQ(second.value, 12 + 3);
    o.setActive(false);
    // An inactive object takes no messages: the result is false, just as with an unknown name, and
    // the handlers do not run.
    EXPECT_FALSE(o.sendMessage("ApplyDamage", 100));
    EXPECT_EQ(first.value, 6);
}

TEST(PrefabTest, InstantiateBuildsAFreshCopyAndAwakesAfterTheBuild) {
    TestHost host;
    struct Awoken : Behaviour {
        int childrenSeen = -1;
        void awake() override { childrenSeen = transform().childCount(); }
    };
    Prefab prefab{"Tower", [](Object& root) {
                      // Added before the parts on purpose. An awake that ran right here would
                      // count 0 children instead of 3.
                      root.addComponent<Awoken>();
                      for (int i = 0; i < 3; ++i) root.host().createObject("part", &root.transform());
                  }};
    Object& one = host.instantiate(prefab, {1, 2, 3}, math::euler(0, 90, 0));
    Object& two = host.instantiate(prefab, {4, 0, 0});
    EXPECT_NE(&one, &two);
    EXPECT_EQ(one.name(), "Tower");
    EXPECT_EQ(one.getComponent<Awoken>()->childrenSeen, 3);
    EXPECT_EQ(one.transform().position(), Vec3(1, 2, 3));
    EXPECT_NEAR(glm::length(one.transform().child(0)->position() - Vec3(1, 2, 3)), 0.0f, 1e-5f);
    host.destroy(one);
    // Each tower is a root and three parts, so two make 8 objects and destroying one leaves 4.
    EXPECT_EQ(host.objectCount(), 4u) << "destroying a root removes its children";
}

TEST(SceneLoadTest, BackgroundLoadCompletesOnALaterFrameAndEndsTheOldScenesWork) {
    TestHost host;
    int oldSequenceSteps = 0, oldInvokes = 0;
    Counter* survivor = nullptr;
    host.scenes().registry().add("Old", 0, [&](Host& h) {
        auto& c = h.createObject("old").addComponent<Counter>();
        // Due after half a second, but the scene is replaced long before that, so oldInvokes must
        // stay 0.
        c.invokeAfter(0.5f, [&] { ++oldInvokes; });
        // The sequence never finishes by itself, so only the loss of its owner can end it. The
        // counter is passed as a parameter because the lambda object is gone when the builder
        // returns, and a coroutine that used captures would then read a dead object.
        auto loop = [](int& steps) -> Sequence {
            for (;;) {
                co_await nextFrame();
                ++steps;
            }
        };
        c.startSequence(loop(oldSequenceSteps));
        Object& keep = h.createObject("keeper");
        survivor = &keep.addComponent<Counter>();
        survivor->value = 42;
        // Keeps the object across the scene switch, so the survivor pointer can still be used
        // afterwards.
        keep.dontDestroyOnLoad();
    });
    host.scenes().registry().add("New", 1, [](Host& h) { h.createObject("new"); });
    // Sets the number of frames the loop below has to count before the load is done.
    host.scenes().setBackgroundLoadFrames(3);
    host.scenes().loadScene("Old");
    host.runFrame(testsupport::kFrame);
    auto op = host.scenes().loadSceneAsync("New");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    std::vector<float> progress;
    int frames = 0;
    // The limit of 10 makes a load that never completes fail the count below instead of hanging
    // the test.
    while (!op->isDone() && frames < 10) {
        host.runFrame(testsupport::kFrame);
        progress.push_back(op->progress());
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(host.scenes().activeSceneName(), "New");
    EXPECT_EQ(host.find("old"), nullptr);
    ASSERT_NE(host.find("keeper"), nullptr);
    EXPECT_EQ(survivor->value, 42);
    int stepsAtSwitch = oldSequenceSteps;
    // Four times the delay of the old scene's pending call, so it would have fired by now if it
    // had survived the switch.
    host.advanceSeconds(2);
    EXPECT_EQ(oldSequenceSteps, stepsAtSwitch);
    EXPECT_EQ(oldInvokes, 0);
    // At 1/60 s a frame, two seconds are about 120 updates; 100 leaves some slack.
    EXPECT_GT(survivor->updates, 100) << "the surviving object keeps running";
    // An unknown scene gives no operation to wait on, only a logged error that quotes the name.
    EXPECT_EQ(host.scenes().loadSceneAsync("Missing"), nullptr);
    EXPECT_TRUE(Log::contains(LogLevel::Error, "\"Missing\""));
}

TEST(SceneLoadTest, ALoadRequestedInsideAFrameWaitsForItsEnd) {
    TestHost host;
    host.scenes().registry().add("A", 0, [](Host& h) { h.createObject("a").addComponent<Counter>(); });
    host.scenes().registry().add("B", 1, [](Host& h) { h.createObject("b"); });
    host.scenes().loadScene("A");
    Counter* c = host.find("a")->getComponent<Counter>();
    bool stillThere = false;
    c->onMessage("go", [&](const MessageArg&) {});
    // Asks for the load from inside update and looks for the old object straight afterwards. The
    // old scene has to be intact until the frame is over.
    struct Loader : Behaviour {
        bool* seen;
        void update() override {
            host().scenes().loadScene("B");
            *seen = host().find("a") != nullptr;
        }
    };
    // The pointer has to be set before the next frame, when update writes through it.
    host.find("a")->addComponent<Loader>().seen = &stillThere;
    host.runFrame(testsupport::kFrame);
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(host.scenes().activeSceneName(), "B");
    EXPECT_NE(host.find("b"), nullptr);
}

} // namespace

namespace {

TEST(LayerTest, LayersClampToTheirRangeAndEveryRealChangeIsCounted) {
    TestHost host;
    Object& o = host.createObject("o");
    // The count is shared by all objects, so the test compares with its starting value and not
    // with fixed numbers.
    const auto before = Object::layerChangeCount();
    o.setLayer(5);
    o.setLayer(5); // no change: not counted
    EXPECT_EQ(Object::layerChangeCount(), before + 1);
    o.setLayer(40);
    EXPECT_EQ(o.layer(), 31);
    o.setLayer(-3);
    EXPECT_EQ(o.layer(), 0);
    // The three counted changes are those to 5, to 31 and to 0. Setting 5 a second time adds
    // nothing.
    EXPECT_EQ(Object::layerChangeCount(), before + 3);
}

} // namespace
