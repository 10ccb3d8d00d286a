// The generational slot table behind Ref and the physics collider ids.
#include "engine/core/SlotTable.h"

#include <gtest/gtest.h>

#include <vector>

using engine::SlotTable;

namespace {

// The index says where to look and the generation says which holder of that slot is meant, so both
// must match before get returns a pointer. Here slot 0 passes from a to c while slot 1 keeps b
// throughout.
TEST(SlotTableTest, AKeyReadsGoneOnceItsSlotIsReleasedEvenWhenTheSlotIsTakenAgain) {
    SlotTable<int> table;
    int a = 1, b = 2, c = 3;
    const auto ka = table.acquire(&a);
    const auto kb = table.acquire(&b);
    EXPECT_EQ(ka.index, 0u);
    EXPECT_EQ(kb.index, 1u) << "a fresh table hands out indexes in order";
    EXPECT_EQ(table.get(ka.index, ka.generation), &a);

    table.release(ka.index);
    EXPECT_FALSE(table.alive(ka.index, ka.generation));
    EXPECT_EQ(table.get(ka.index, ka.generation), nullptr);

    const auto kc = table.acquire(&c);
    EXPECT_EQ(kc.index, ka.index) << "the freed slot is reused";
    EXPECT_NE(kc.generation, ka.generation);
    EXPECT_EQ(table.get(ka.index, ka.generation), nullptr) << "the old key must not name the newcomer";
    EXPECT_EQ(table.get(kc.index, kc.generation), &c);
    EXPECT_EQ(table.get(kb.index, kb.generation), &b);
}

TEST(SlotTableTest, KeysItNeverIssuedReadGone) {
    SlotTable<int> table;
    int a = 1;
    const auto ka = table.acquire(&a);
    // Slot 0 is live at this point, so only the generation can make the key fail.
    EXPECT_FALSE(table.alive(ka.index, 0)) << "generation 0 means nothing";
    EXPECT_FALSE(table.alive(7, 1)) << "an index past the end";
    EXPECT_EQ(table.get(7, 1), nullptr);
}

TEST(SlotTableTest, FreedSlotsAreReusedLastFreedFirst) {
    SlotTable<int> table;
    int v[3] = {};
    for (int& x : v) table.acquire(&x);
    // Freed slots come back like a stack: releasing 0 and then 2 hands out 2 first, then 0, and
    // index 3 is made only once no freed slot is left.
    table.release(0);
    table.release(2);
    EXPECT_EQ(table.acquire(&v[0]).index, 2u);
    EXPECT_EQ(table.acquire(&v[0]).index, 0u);
    EXPECT_EQ(table.acquire(&v[0]).index, 3u);
}

TEST(SlotTableTest, GenerationsWrapWithinTheMaskAndSkipZero) {
    SlotTable<int> table(0x3u); // generations 1, 2, 3, then 1 again
    int a = 0;
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 5; ++i) {
        // Each round frees the slot before the next acquire, so the same slot is taken with a new
        // generation every time.
        const auto k = table.acquire(&a);
        seen.push_back(k.generation);
        table.release(k.index);
    }
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2, 3, 1, 2}));
}

} // namespace
