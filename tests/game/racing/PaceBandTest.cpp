// A race's pace band: the share of the player's pace an opponent drives at, by how far ahead of
// the player (or behind) it is; a steady player leads by the band's lead.
#include <gtest/gtest.h>

#include <cmath>

#include "game/racing/PaceBand.h"

TEST(PaceBand, MatchesThePlayerAtItsPlaceBehindAndGivesWayOrPressesOnAroundIt) {
    const PaceBand band{.lead = 10, .stiffness = 0.01f};
    struct Case {
        float gap;
        float share;
    };
    for (const Case c : {Case{-10, 1.0f}, Case{0, 0.9f}, Case{20, 0.7f}, Case{-30, 1.2f}, Case{500, 0.5f},
                         Case{-1000, 1.5f}, Case{NAN, 1.0f}}) {
        SCOPED_TRACE(c.gap);
        EXPECT_NEAR(band.shareOfPlayerPace(c.gap), c.share, 1e-5f);
    }
}
