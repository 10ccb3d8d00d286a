// Which host is the running one while several live and end in any order.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Host.h"

using engine::Host;

namespace {

TEST(CurrentHostTest, IsTheYoungestLiveHostWhateverOrderHostsEndIn) {
    Host* const outside = Host::current(); // whatever host the test runner keeps, if any
    struct Case {
        const char* what;
        std::vector<int> endOrder; // indexes into three hosts made oldest first
    };
    const std::vector<Case> cases = {
        {"youngest first", {2, 1, 0}},
        {"oldest first", {0, 1, 2}},
        {"the middle one first", {1, 2, 0}},
        {"oldest, youngest, middle", {0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<std::unique_ptr<Host>, 3> hosts;
        for (auto& h : hosts)
            h = std::make_unique<Host>();
        EXPECT_EQ(Host::current(), hosts[2].get());
        for (int index : c.endOrder) {
            hosts[static_cast<std::size_t>(index)].reset();
            Host* expected = outside;
            for (auto& h : hosts)
                if (h) expected = h.get();
            EXPECT_EQ(Host::current(), expected) << "after host " << index << " ended";
        }
    }
    EXPECT_EQ(Host::current(), outside);
}

} // namespace
