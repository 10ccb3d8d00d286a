// What the renderer reads instead of searching the scene: the renderer and light lists that
// renderers and lights keep themselves, the view-volume test it culls with, and the trail's
// record of where its object went.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Lights.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestHost.h"

using namespace engine;

namespace {

std::vector<std::string> names(const std::vector<MeshRenderer*>& list) {
    std::vector<std::string> out;
    for (const MeshRenderer* r : list)
        out.push_back(r->object().name());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(RenderRegistryTest, RenderersAndLightsListThemselvesWhileEnabledAndActive) {
    testsupport::TestHost host;
    auto& a = host.createObject("a").addComponent<MeshRenderer>();
    auto& b = host.createObject("b").addComponent<MeshRenderer>();
    Object& c = host.createObject("c");
    c.addComponent<MeshRenderer>();
    host.createObject("d").addComponent<MeshRenderer>();
    const auto& list = host.service<Renderers>().meshes();
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c", "d"}));

    // Leaving from the middle, then from the end, then coming back: each once, never a stale entry.
    b.setEnabled(false);
    c.setActive(false);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "d"}));
    b.setEnabled(true);
    b.setEnabled(true);
    c.setActive(true);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c", "d"}));
    host.destroy(a.object());
    host.advanceFrames(1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"b", "c", "d"}));

    auto& point = host.createObject("lamp").addComponent<Light>(LightDesc{.type = LightType::Point});
    auto& sun = host.createObject("sun").addComponent<Light>(LightDesc{.type = LightType::Directional});
    const Lights& lights = host.service<Lights>();
    EXPECT_EQ(lights.enabled().size(), 2u);
    EXPECT_EQ(lights.sun(), &sun);
    sun.setEnabled(false);
    EXPECT_EQ(lights.sun(), nullptr) << "a point light is no sun";
    EXPECT_EQ(lights.enabled(), std::vector<Light*>{&point});
}

TEST(RenderRegistryTest, TheViewVolumeKeepsBoxesThatReachIntoItAndDropsTheRest) {
    // Looking down -z from the origin (GL's convention), 90 degrees wide, from 1 to 100.
    const Frustum view(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    struct Case {
        const char* what;
        Bounds box;
        bool kept;
    };
    const Case cases[] = {
        {"straight ahead", {{0, 0, -10}, {1, 1, 1}}, true},
        {"behind", {{0, 0, 10}, {1, 1, 1}}, false},
        {"beyond the far plane", {{0, 0, -150}, {1, 1, 1}}, false},
        {"wholly left of the edge", {{-20, 0, -10}, {1, 1, 1}}, false},
        {"poking in over the left edge", {{-10.5f, 0, -10}, {1, 1, 1}}, true},
        {"around the camera", {{0, 0, 0}, {5, 5, 5}}, true},
        {"a wide flat box above", {{0, 30, -10}, {50, 0, 5}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.intersects(c.box), c.kept) << c.what;
    EXPECT_TRUE(view.intersectsSphere({-12, 0, -10}, 2.0f)) << "a light's reach over the edge";
    EXPECT_FALSE(view.intersectsSphere({-14, 0, -10}, 2.0f));
}

TEST(RenderRegistryTest, ATrailKeepsItsObjectsPathForItsTimeAndFadesAlongIt) {
    testsupport::TestHost host;
    Object& boat = host.createObject("Boat");
    auto& wake = boat.addComponent<TrailRenderer>(TrailRendererDesc{.time = 1.0f,
                                                                    .startWidth = 2,
                                                                    .endWidth = 0,
                                                                    .startColor = Color::white(),
                                                                    .endColor = Color::white().withAlpha(0),
                                                                    .minVertexDistance = 0.5f});
    // 0.1 m a frame at 60 frames a second: a point laid every fifth frame, the head between.
    for (int i = 1; i <= 30; ++i) {
        boat.transform().setPosition({0.1f * static_cast<float>(i), 0, 0});
        host.advanceFrames(1);
    }
    const auto& points = wake.points();
    ASSERT_GE(points.size(), 6u);
    EXPECT_NEAR(points.back().position.x, 3.0f, 1e-4f) << "the head is where the boat is";
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        EXPECT_GE(glm::distance(points[i].position, points[i - 1].position), 0.5f - 1e-4f) << i;
    EXPECT_FLOAT_EQ(wake.widthAt(0), 2);
    EXPECT_FLOAT_EQ(wake.widthAt(0.5f), 1);
    EXPECT_FLOAT_EQ(wake.colorAt(1.0f).a, 0);
    EXPECT_GE(wake.bounds().extents.x, 1.0f);

    // Another second with the boat going on: only the last second's points remain.
    for (int i = 31; i <= 90; ++i) {
        boat.transform().setPosition({0.1f * static_cast<float>(i), 0, 0});
        host.advanceFrames(1);
    }
    const float now = host.time().time();
    for (const TrailPoint& p : points)
        EXPECT_LE(now - p.time, 1.0f + 1e-4f);
    EXPECT_GT(points.front().position.x, 2.9f);

    // Stopped emitting, the wake fades out behind a boat at rest.
    wake.setEmitting(false);
    host.advanceSeconds(1.1);
    EXPECT_TRUE(points.empty());

    // Paused, the trail keeps its points (its clock is game time).
    wake.setEmitting(true);
    host.advanceFrames(2);
    const std::size_t kept = points.size();
    host.time().setTimeScale(0);
    host.advanceSeconds(3);
    EXPECT_EQ(points.size(), kept);
}

} // namespace
