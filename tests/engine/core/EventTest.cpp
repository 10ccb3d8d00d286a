// Attaching and detaching handlers, also while the event is being raised, and handlers that live
// as long as an owner.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Object.h"

using engine::Event;
using engine::EventToken;

namespace {

TEST(EventTest, DetachedHandlersAreNotCalledAndTheOthersRunInOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    const EventToken a = event.subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const EventToken b = event.subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    // This token is dropped, so the handler can be detached by clear but not by unsubscribe. It is
    // what makes the silent third invoke below meaningful.
    event.subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });

    event.invoke(1);
    EXPECT_TRUE(event.unsubscribe(b));
    EXPECT_FALSE(event.unsubscribe(b)) << "a token detaches once";
    event.invoke(2);
    EXPECT_TRUE(event.unsubscribe(a));
    event.clear();
    event.invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    EXPECT_EQ(event.handlerCount(), 0u);
}

TEST(EventTest, ChangesMadeByAHandlerWhileTheEventRunsTakeEffectAtOnceForDetachingOnly) {
    Event<> event;
    std::vector<std::string> calls;
    // Both tokens are declared ahead of the handlers and captured by reference, because the first
    // handler needs values that are assigned only after it has been built.
    EventToken second = 0;
    EventToken self = 0;
    self = event.subscribe([&] {
        calls.push_back("first");
        event.unsubscribe(second);
        event.unsubscribe(self);
        event.subscribe([&] { calls.push_back("late"); });
    });
    second = event.subscribe([&] { calls.push_back("second"); });
    event.subscribe([&] { calls.push_back("third"); });

    event.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    // The first run called "first" and "third": "second" was detached before its turn, and "late"
    // was added too late to join. Now "first" is gone as well, and "late" runs behind the older
    // "third".
    event.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
}

TEST(EventTest, AHandlerThatClearsTheEventStopsTheRest) {
    Event<> event;
    int later = 0;
    event.subscribe([&] { event.clear(); });
    event.subscribe([&] { ++later; });
    // The first handler empties the list while it is being walked, so the walk has to notice that
    // the second one is gone.
    event.invoke();
    EXPECT_EQ(later, 0);
}

TEST(EventTest, AnEmptyHandlerIsNotAttached) {
    Event<> event;
    // Zero is the token for "nothing attached", which is why unsubscribe must refuse it as well.
    EXPECT_EQ(event.subscribe(nullptr), 0u);
    EXPECT_EQ(event.handlerCount(), 0u);
    EXPECT_FALSE(event.unsubscribe(0));
}

TEST(EventTest, TokensAreNeverReusedSoAStaleTokenCannotDetachANewcomer) {
    Event<> event;
    const EventToken old = event.subscribe([] {});
    EXPECT_TRUE(event.unsubscribe(old));
    const EventToken fresh = event.subscribe([] {});
    // If the freed token were handed out again, the unsubscribe with the old one below would
    // remove the new handler.
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(event.unsubscribe(old));
    EXPECT_TRUE(event.attached(fresh));
}

TEST(EventTest, ATokenOfAnotherEventIsRefusedAndDetachesNothing) {
    Event<> a;
    Event<int> b;
    int bCalls = 0;
    const EventToken fromA = a.subscribe([] {});
    const EventToken fromB = b.subscribe([&](int) { ++bCalls; });
    // Each token is the first of its own event, so a counter kept per event would make them equal,
    // and b would then accept a's token.
    EXPECT_NE(fromA, fromB);
    EXPECT_FALSE(b.unsubscribe(fromA));
    EXPECT_FALSE(b.attached(fromA));
    b.invoke(1);
    EXPECT_EQ(bCalls, 1) << "b's handler is still attached";
    EXPECT_TRUE(a.attached(fromA));
    EXPECT_FALSE(a.unsubscribe(fromB));
    EXPECT_TRUE(a.unsubscribe(fromA));
}

TEST(EventTest, AHandlerThatDetachesItselfFinishesItsCall) {
    Event<> event;
    std::string seen;
    EventToken self = 0;
    // The string lives in the handler's own closure, so reading it after the unsubscribe shows
    // that the closure outlasts its removal from the event.
    self = event.subscribe([&, text = std::string("still here")] {
        event.unsubscribe(self); // destroys the stored copy; the running one must stay valid
        seen = text;
    });
    event.invoke();
    EXPECT_EQ(seen, "still here");
    EXPECT_EQ(event.handlerCount(), 0u);
}

// Owners: a destroyed owner's handler is never called, whether it went before the call or during it.
TEST(EventTest, AnOwnedHandlerIsNotCalledOnceItsOwnerIsDestroyed) {
    engine::Host host;
    Event<> event;
    std::vector<std::string> calls;
    engine::Object& keeper = host.createObject("keeper");
    engine::Object& goner = host.createObject("goner");
    engine::Object& victim = host.createObject("victim");
    event.subscribe(goner, [&] { calls.push_back("goner"); });
    // A Ref, because the second call comes after the victim is gone.
    const engine::Ref<engine::Object> victimRef(&victim);
    event.subscribe(keeper, [&] {
        calls.push_back("keeper");
        if (engine::Object* alive = victimRef.get()) host.destroy(*alive);
    });
    event.subscribe(victim, [&] { calls.push_back("victim"); });
    event.subscribe([&] { calls.push_back("free"); });
    EXPECT_EQ(event.handlerCount(), 4u);

    host.destroy(goner); // between frames: takes effect at once
    // The goner's handler is skipped, the keeper destroys the victim before the victim's turn, and
    // the ownerless handler still runs.
    event.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"keeper", "free"}));
    EXPECT_EQ(event.handlerCount(), 3u) << "the owner destroyed during the call is dropped at the next";
    calls.clear();
    // Of 4 handlers the goner's has been dropped, leaving 3. This call meets the victim's dead
    // owner and drops that one too, leaving 2.
    event.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"keeper", "free"}));
    EXPECT_EQ(event.handlerCount(), 2u);
}

TEST(EventTest, AnOwnerThatIsAlreadyGoneAttachesNothing) {
    // The event is declared outside the inner block so that it outlives the host, and the invoke
    // below runs when no owner could still exist.
    Event<> event;
    {
        engine::Host host;
        engine::Object& o = host.createObject("o");
        // Once its handle is released the object counts as gone for subscribe, which returns 0 and
        // stores nothing.
        o.releaseHandle();
        EXPECT_EQ(event.subscribe(o, [] { FAIL() << "must not be called"; }), 0u);
    }
    event.invoke();
    EXPECT_EQ(event.handlerCount(), 0u);
}

} // namespace
