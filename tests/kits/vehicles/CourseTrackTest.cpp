// The progress along a course line: it follows a vehicle that keeps near the line, lap after lap
// on a closed course, and gains nothing from cutting across, from a hairpin's other leg or from
// driving back.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "kits/vehicles/CourseTrack.h"

using engine::Vec3;
using kits::vehicles::CourseTrack;

namespace {

// A 40 x 20 m rectangle driven anticlockwise seen from above, from (0, 0) along +x: 120 m a lap.
CourseTrack rectangle() {
    return CourseTrack({{0, 0, 0}, {40, 0, 0}, {40, 0, 20}, {0, 0, 20}}, true);
}

// Drives along the points in half-metre steps, 3 m beside the line.
void driveAlong(CourseTrack& track, float from, float to) {
    for (float s = from; s <= to; s += 0.5f) {
        const Vec3 along = track.headingAt(s);
        track.advance(track.pointAt(s) + Vec3{along.z, 0, -along.x} * 3.0f, 8);
    }
}

TEST(CourseTrack, AClosedCourseCountsOnLapAfterLap) {
    CourseTrack track = rectangle();
    ASSERT_FLOAT_EQ(track.length(), 120);
    driveAlong(track, 0, 250);
    EXPECT_NEAR(track.progress(), 250, 1.0f);
    EXPECT_NEAR(glm::distance(track.pointAt(250), Vec3{10, 0, 0}), 0, 1e-3f)
        << "the point wraps round the lap";
}

TEST(CourseTrack, CuttingAcrossDrivingBackOrAHairpinsOtherLegGainsNothing) {
    struct Case {
        const char* what;
        CourseTrack track;
        float drivenTo;
        Vec3 jumpTo;
    };
    // A hairpin: out along z = 0, back along z = 6.
    const CourseTrack hairpin({{0, 0, 0}, {40, 0, 0}, {40, 0, 6}, {0, 0, 6}}, false);
    for (Case c : {Case{"across the infield", rectangle(), 10, {20, 0, 10}},
                   Case{"straight to the far side", rectangle(), 10, {20, 0, 20}},
                   Case{"over to the hairpin's way back", hairpin, 10, {10, 0, 6.5f}}}) {
        SCOPED_TRACE(c.what);
        driveAlong(c.track, 0, c.drivenTo);
        const float before = c.track.progress();
        for (int i = 0; i < 50; ++i)
            c.track.advance(c.jumpTo, 4);
        EXPECT_NEAR(c.track.progress(), before, 0.6f);
        // Back to where it was and then backwards: still nothing.
        for (float x = before; x > 0; x -= 0.5f)
            c.track.advance({x, 0, 0}, 4);
        EXPECT_NEAR(c.track.progress(), before, 0.6f);
    }
}

TEST(CourseTrack, RestartsAtTheNearestPointAndFacesTheWayOn) {
    CourseTrack track = rectangle();
    track.restart({41, 0, 12});
    EXPECT_NEAR(track.progress(), 52, 1e-3f);
    const Vec3 heading = track.headingAt(track.progress());
    EXPECT_NEAR(heading.z, 1, 1e-3f) << "up the right-hand side";
    // At a corner the heading turns toward the leg ahead.
    const Vec3 corner = track.headingAt(40);
    EXPECT_GT(corner.z, corner.x);
    EXPECT_GT(corner.x, 0);
    EXPECT_NEAR(track.distanceFrom({20, 0, 10}), 10, 1e-3f);
}

} // namespace
