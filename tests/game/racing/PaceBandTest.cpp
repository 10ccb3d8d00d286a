// A race's pace band: the share of their pace the opponents drive at, by how far ahead of the
// player (or behind) they are.
#include <gtest/gtest.h>

#include <cmath>

#include "game/racing/PaceBand.h"

TEST(PaceBand, EasesOffAheadAndPressesOnBehindWithinItsLimits) {
    const PaceBand band{.level = 0.9f, .slowest = 0.7f, .easeOffGap = 20, .fastest = 1.1f, .pressOnGap = 40};
    struct Case {
        float gap;
        float share;
    };
    for (const Case c : {Case{0, 0.9f}, Case{10, 0.8f}, Case{20, 0.7f}, Case{500, 0.7f}, Case{-20, 1.0f},
                         Case{-40, 1.1f}, Case{-1000, 1.1f}, Case{NAN, 0.9f}}) {
        SCOPED_TRACE(c.gap);
        EXPECT_NEAR(band.shareAt(c.gap), c.share, 1e-5f);
    }
}

TEST(PaceBand, AZeroGapSettingJumpsStraightToTheLimit) {
    const PaceBand band{.level = 0.95f, .slowest = 0.8f, .easeOffGap = 0, .fastest = 1.05f, .pressOnGap = 0};
    EXPECT_FLOAT_EQ(band.shareAt(0.1f), 0.8f);
    EXPECT_FLOAT_EQ(band.shareAt(-0.1f), 1.05f);
}
