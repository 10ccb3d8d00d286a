// The AI driver round a course of waypoints on the water: it laps, counts its laps at the
// start/finish waypoint, goes faster with more skill, edges round a boat in its way and is put
// back on the course when it has left it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kits/vehicles/AIDriver.h"
#include "kits/vehicles/NavigationAgent.h"
#include "tests/kits/vehicles/BoatWorld.h"

using namespace engine;
using kits::vehicles::AIDriver;
using kits::vehicles::BoatController;
using kits::vehicles::NavigationAgent;
using vehicletest::BoatWorld;

namespace {

// An oval 60 m by 30 m, waypoint 0 at the south end of the straight, driven anticlockwise
// seen from above (heading +z from the start).
std::vector<Vec3> oval() {
    // The points start at the origin and go round the centre (15, 0, 0): point 4 is (15, 0, 30),
    // point 8 is (30, 0, 0) and point 12 is (15, 0, -30).
    std::vector<Vec3> points;
    for (int i = 0; i < 16; ++i) {
        float a = 2.0f * 3.14159265f * static_cast<float>(i) / 16.0f;
        points.push_back({-15.0f * std::cos(a) + 15.0f, 0, 30.0f * std::sin(a)});
    }
    return points;
}

// Puts the agent with its course on a child of the boat before the driver is added. The tests read
// the driver's agent pointer although nothing here assigns it, so the driver has to find the agent
// under its boat.
AIDriver& addDriver(BoatWorld& w, BoatController& b, float skill) {
    Object& agentObject = w.host.createObject("NavAgent", &b.transform());
    auto& agent = agentObject.addComponent<NavigationAgent>();
    agent.waypoints = oval();
    agent.reachRadius = 4;
    auto& driver = b.object().addComponent<AIDriver>();
    driver.skill = skill;
    driver.topSpeed = 8;
    driver.cornerSpeed = 5;
    return driver;
}

// Times one lap in a world of its own, so that two calls share no boats or water. A run that does
// not finish gives up after 120 s and returns at least 120, which the caller must tell from a real
// lap time.
double lapTime(float skill) {
    BoatWorld w;
    BoatController& b = w.boat({0, 0, 1}, 0, "Enemy");
    AIDriver& d = addDriver(w, b, skill);
    double t = 0;
    while (d.lapsCompleted() < 1 && t < 120) {
        w.host.runFrame(1.0 / 30.0);
        t += 1.0 / 30.0;
    }
    return t;
}

TEST(AIDriver, LapsTheCourseAndCountsItsLaps) {
    BoatWorld w;
    BoatController& b = w.boat({0, 0, 1}, 0, "Enemy");
    AIDriver& d = addDriver(w, b, 0.8f);
    EXPECT_TRUE(b.externalControl) << "it drives through the external input";
    double farthest = 0;
    ASSERT_TRUE(w.host.advanceUntil(
        [&] {
            // The condition also records the largest distance from the course while the host is
            // running; looking once at the end would miss a wide corner.
            farthest = std::max<double>(farthest, d.agent->distanceFromCourse(b.transform().position()));
            return d.lapsCompleted() == 2;
        },
        120, 1.0 / 30.0));
    EXPECT_LT(farthest, 6.0) << "it keeps to the course";
    // A boat that had been put back could still finish its laps, so this makes sure that they were
    // driven.
    EXPECT_EQ(d.recoveries(), 0);
    EXPECT_GT(b.transform().up().y, 0.9f);
}

TEST(AIDriver, MoreSkillIsFaster) {
    double slow = lapTime(0.2f), fast = lapTime(1.0f);
    // Checking the slow run is enough for both: if the fast one timed out at 120 s, it could not
    // be below 0.9 of a slow time under 120.
    EXPECT_LT(slow, 120);
    EXPECT_LT(fast, slow * 0.9) << "fast " << fast << " s, slow " << slow << " s";
}

TEST(AIDriver, EdgesAroundABoatInItsWay) {
    BoatWorld w;
    BoatController& blocker = w.boat({0, 0, 8}, 0, "Enemy");
    // Under external control and given no input, the blocker stays about 7 m ahead of the driver's
    // start.
    blocker.setExternalControl(true);
    BoatController& b = w.boat({0, 0, 1}, 0, "Enemy");
    AIDriver& d = addDriver(w, b, 0.8f);
    double nearest = 100;
    for (int i = 0; i < 150; ++i) {
        w.host.runFrame(1.0 / 30.0);
        // Measured between the boats' origins on each of the 150 frames (5 s), so a brief touch on
        // the way past counts too.
        nearest = std::min<double>(nearest, glm::distance(b.transform().position(), blocker.transform().position()));
    }
    EXPECT_GT(nearest, 0.6) << "it does not ram the boat ahead";
    EXPECT_GT(b.transform().position().z, 12) << "and gets past it";
    (void)d;
}

TEST(AIDriver, IsPutBackOnTheCourseWhenFarOffIt) {
    BoatWorld w;
    BoatController& b = w.boat({0, 0, 1}, 0, "Enemy");
    AIDriver& d = addDriver(w, b, 0.8f);
    w.host.advanceSeconds(2, 1.0 / 30.0);
    // The course reaches no further than x = 0 on this side, so the boat is now 80 m away from it.
    b.transform().setPosition({-80, 0, 0});
    // The extra second leaves time for the recovery after the limit has passed; exactly one
    // recovery shows that it is not repeated.
    w.host.advanceSeconds(d.offCourseSeconds + 1, 1.0 / 30.0);
    EXPECT_EQ(d.recoveries(), 1);
    EXPECT_LT(d.agent->distanceFromCourse(b.transform().position()), 10);
}

TEST(AIDriver, BacksOutWhenStuck) {
    BoatWorld w;
    // A wall straight ahead of the start.
    Object& wall = w.host.createObject("Wall");
    // The wall is 0.5 m thick, so its near face is at z = 3.75, less than 3 m ahead of the boat's
    // origin.
    wall.transform().setPosition({0, 0, 4});
    engine::BoxColliderDesc box;
    box.size = {6, 2, 0.5f};
    wall.addComponent<engine::BoxCollider>(box);
    BoatController& b = w.boat({0, 0, 1}, 0, "Enemy");
    AIDriver& d = addDriver(w, b, 0.8f);
    // The first waypoint lies straight behind the wall, so heading for it keeps the boat pressed
    // against the wall.
    d.agent->waypoints = {{0, 0, 30}, {0, 0, 60}, {30, 0, 60}, {30, 0, 0}};
    bool reversed = false;
    for (int i = 0; i < 300; ++i) {
        w.host.runFrame(1.0 / 30.0);
        // Remembers a single frame of negative throttle within the 10 s, since the boat may be
        // going forward again at the end.
        reversed = reversed || b.currentInput().throttle < 0;
    }
    EXPECT_TRUE(reversed);
}

} // namespace
