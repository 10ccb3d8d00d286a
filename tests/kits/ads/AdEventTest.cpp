// Attaching and detaching handlers, also while the event is being raised.
#include "kits/ads/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kits::ads::Event;
using kits::ads::EventToken;

namespace {

// Checks which handlers an event calls when handlers come and go, outside and during a raise. Each
// subscription yields a token, and tokens are what detaching works by; handlers write into a
// shared list, so one comparison covers both who ran and in which order. Detaching holds at once,
// while a handler attached during a raise waits for the next one.
TEST(AdEventTest, DetachedHandlersAreNotCalledAndTheOthersRunInOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    const EventToken a = event.subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const EventToken b = event.subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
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

TEST(AdEventTest, ChangesMadeByAHandlerWhileTheEventRunsTakeEffectAtOnceForDetachingOnly) {
    Event<> event;
    std::vector<std::string> calls;
    EventToken second = 0;
    EventToken self = 0;
    // The lambda holds self and second by reference, so it sees the tokens assigned after it was
    // created.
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
    event.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
}

TEST(AdEventTest, AHandlerThatClearsTheEventStopsTheRest) {
    Event<> event;
    int later = 0;
    // The second handler was attached when the raise began, yet later must stay 0.
    event.subscribe([&] { event.clear(); });
    event.subscribe([&] { ++later; });
    event.invoke();
    EXPECT_EQ(later, 0);
}

TEST(AdEventTest, AnEmptyHandlerIsNotAttached) {
    Event<> event;
    // Token 0 stands for no subscription, so detaching it below reports false.
    EXPECT_EQ(event.subscribe(nullptr), 0u);
    EXPECT_EQ(event.handlerCount(), 0u);
    EXPECT_FALSE(event.unsubscribe(0));
}

} // namespace
