// Camera conversions between world, viewport and screen, the main camera by tag, and the
// draw order of cameras.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Cameras.h"
#include "engine/render/Screen.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Checks the camera's conversions by known numbers, by round trips through several viewport rects
// and against the camera's own matrices, then how cameras are looked up and ordered. Each test
// starts its own TestHost, which holds the objects and services, so no camera or screen size
// carries over to the next. Cameras are mostly hung on posed objects by a helper, points go from
// world to viewport or screen and back, and vectors are compared per component within a tolerance.
// The lookup tests then change tags, enabled and active states and depths, and ask the static
// Camera queries again after each change.
void expectVec(const Vec3& a, const Vec3& b, float eps, const std::string& what = {}) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Takes away the part of d that runs along the ray and measures what is left, the offset at right
// angles. This holds only for a unit direction. A point behind the origin also comes out close, so
// callers that care about the side must test the dot product as well.
float distanceToRay(const Ray& ray, const Vec3& p) {
    const Vec3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

// The pose is set before the Camera is added, so the component never exists at the default pose.
Camera& makeCamera(TestHost& host, const Vec3& position, const Vec3& euler,
                   const std::string& name = "Camera") {
    Object& o = host.createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    return o.addComponent<Camera>();
}

TEST(CameraTest, KnownProjectionOnAWideScreen) {
    TestHost host;
    host.service<Screen>().setSize(1000, 500);
    Camera& cam = makeCamera(host, {0, 0, 0}, {0, 0, 0});
    cam.setFieldOfView(90); // tan(45) = 1: at distance 10 the view is 20 high and 40 wide
    expectVec(cam.worldToScreenPoint({0, 0, 10}), {500, 250, 10}, 1e-3f, "straight ahead is the centre");
    expectVec(cam.worldToScreenPoint({0, 10, 10}), {500, 500, 10}, 1e-3f, "top edge");
    // Half the view is 10 high and 20 wide here, so this corner is viewport (0, 0). Screen y
    // therefore grows upward from the bottom.
    expectVec(cam.worldToScreenPoint({-20, -10, 10}), {0, 0, 10}, 1e-3f, "bottom-left corner is the origin");
    // Viewport x is 0.5 + 20 / 40 = 1, while z stays a depth in world units and is not scaled to
    // 0..1.
    expectVec(cam.worldToViewportPoint({20, 0, 10}), {1, 0.5f, 10}, 1e-5f, "right edge");
    // z is the depth along the view, not the distance: a point off to the side keeps it.
    EXPECT_NEAR(cam.worldToScreenPoint({7, 3, 4}).z, 4.0f, 1e-5f);
}

TEST(CameraTest, PointsBehindTheCameraReportNegativeDepth) {
    TestHost host;
    // A yaw of 90 turns forward from +z to +x, so the depth of a point is its x minus 5: 15 gives
    // 10 and -5 gives -10.
    Camera& cam = makeCamera(host, {5, 2, 0}, {0, 90, 0}); // looking along +x
    EXPECT_NEAR(cam.worldToScreenPoint({15, 2, 0}).z, 10.0f, 1e-4f);
    EXPECT_NEAR(cam.worldToScreenPoint({-5, 2, 0}).z, -10.0f, 1e-4f);
    // Depth is 0 - 5 = -5; the 3 units along z are sideways to this camera and do not count.
    EXPECT_NEAR(cam.worldToViewportPoint({0, 2, 3}).z, -5.0f, 1e-4f);
    // A point in the camera's own plane stays finite.
    Vec3 s = cam.worldToScreenPoint({5, 2, 1});
    // The depth is 0 at this point, so a plain perspective divide would give infinity or NaN.
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST(CameraTest, ScreenPointsAndRaysRoundTripForViewportRects) {
    struct Case {
        const char* what;
        Rect viewport;
        Vec3 position, euler;
        bool orthographic;
    };
    const Case cases[] = {
        {"whole screen", {0, 0, 1, 1}, {0, 1, -10}, {10, 20, 0}, false},
        {"radar square at the bottom-left",
         {0, 0, 200.0f / 1280, 200.0f / 720},
         {3, 100, 4},
         {90, 35, 0},
         false},
        {"right half", {0.5f, 0, 0.5f, 1}, {-4, 2, 8}, {-15, 200, 5}, false},
        {"inset with a roll", {0.1f, 0.2f, 0.3f, 0.6f}, {0, 0, 0}, {0, 0, 30}, false},
        {"orthographic top-down", {0.25f, 0.25f, 0.5f, 0.5f}, {0, 50, 0}, {90, 0, 0}, true},
    };
    // Given in the camera's local space with z above 0, so each lies in front, and local z is also
    // the depth to expect because no scale is set.
    const Vec3 points[] = {{0, 0, 5}, {1.5f, -2, 12}, {-3, 4, 30}, {20, 0, 40}};
    for (const Case& c : cases) {
        TestHost host;
        Camera& cam = makeCamera(host, c.position, c.euler);
        cam.setRect(c.viewport);
        cam.setOrthographic(c.orthographic);
        cam.setOrthographicSize(20);
        // Read after the rect is set; its centre is used below for the ray through the middle of
        // the viewport.
        const Rect px = cam.pixelRect();
        for (const Vec3& local : points) {
            // Place the point in front of this camera, wherever it looks.
            const Vec3 world = cam.transform().transformPoint(local);
            const Vec3 screen = cam.worldToScreenPoint(world);
            const std::string what = std::string(c.what) + " point " + std::to_string(local.z);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << what;
            const Ray ray = cam.screenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f) << what;
            // The allowed miss grows with depth, 0.005 at 5 and 0.04 at 40, since a small error in
            // direction spreads with distance.
            EXPECT_LT(distanceToRay(ray, world), 1e-3f * local.z) << what;
            EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0.0f)
                << what << ": the ray runs toward the point";
            // Measured along forward, not as a distance from the camera: a ray toward the edge of
            // a perspective view starts further away than the near distance, yet still on the
            // plane.
            EXPECT_NEAR(glm::dot(ray.origin - cam.transform().position(), cam.transform().forward()),
                        cam.nearClipPlane(), 1e-4f)
                << what << ": rays start on the near plane";
            // Works only because screen.z still carries the depth; x and y alone would fix a ray,
            // not a point.
            expectVec(cam.screenToWorldPoint(screen), world, 2e-3f, what);
            // Viewport fractions map onto the pixel rect.
            const Vec3 vp = cam.worldToViewportPoint(world);
            expectVec(cam.viewportToScreenPoint(vp), screen, 1e-2f, what);
            expectVec(cam.screenToViewportPoint(screen), vp, 1e-4f, what);
        }
        // The centre of the viewport looks straight along the camera's forward.
        const Ray centre = cam.screenPointToRay({px.center().x, px.center().y, 0});
        expectVec(centre.direction, cam.transform().forward(), 1e-4f, c.what);
    }
}

TEST(CameraTest, ViewportRectIsClippedToTheScreenInPixels) {
    TestHost host;
    host.service<Screen>().setSize(800, 600);
    Camera& cam = makeCamera(host, {}, {});
    cam.setRect({0, 0, 200.0f / 800, 200.0f / 600});
    EXPECT_EQ(cam.pixelRect(), (Rect{0, 0, 200, 200}));
    // The aspect comes from the camera's 200 by 200 pixel rect, not from the 800 by 600 screen.
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
    // In pixels this runs from x 600 to 1000 and from y -300 to 300. Cut to the screen, 200 remain
    // across and 300 up, and the lower edge moves to 0.
    cam.setRect({0.75f, -0.5f, 0.5f, 1.0f});
    EXPECT_EQ(cam.pixelRect(), (Rect{600, 0, 200, 300}));
}

TEST(CameraTest, MatricesAgreeWithTheViewportConversion) {
    TestHost host;
    Camera& cam = makeCamera(host, {2, 3, -7}, {12, 40, 3});
    cam.setRect({0.2f, 0.1f, 0.6f, 0.8f});
    for (const Vec3& local : {Vec3{0, 0, 4}, Vec3{1, -1, 9}, Vec3{-2, 3, 20}}) {
        const Vec3 world = cam.transform().transformPoint(local);
        // Matrices apply from the right: world to camera space first, then projection.
        const Vec4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() * Vec4(world, 1);
        const Vec3 vp = cam.worldToViewportPoint(world);
        // After the divide by w, clip space runs from -1 to 1 and the viewport from 0 to 1, so 0.5
        // must match 0 and 1 must match 1.
        EXPECT_NEAR(clip.x / clip.w, vp.x * 2 - 1, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, vp.y * 2 - 1, 1e-4f);
        // For a perspective projection w holds the depth, positive in front of the camera.
        EXPECT_NEAR(clip.w, local.z, 1e-4f);
    }
}

// A tall window keeps the horizontal view asked for; a wide one keeps the vertical field of
// view. Screen points, viewport points and the projection matrix all agree on it.
TEST(CameraTest, ALeastHorizontalViewOpensTheVerticalViewInANarrowWindow) {
    TestHost host;
    Camera& cam = makeCamera(host, {0, 0, 0}, {0, 0, 0});
    cam.setFieldOfView(60);
    cam.setMinHorizontalFieldOfView(90); // at distance 10 the view is at least 20 wide
    struct Case {
        int width, height;
        Vec3 rightEdge; // a world point that must land on the viewport's right edge
    };
    // Half the height is 10 * tan(30) = 5.77, and twice that is 11.55, already more than the 10
    // asked for, so the minimum has no effect at 2:1.
    const float wideHalf = 10 * std::tan(glm::radians(30.0f)) * 2.0f; // 60 degrees high at 2:1
    // At 60 degrees high, half the width would be only 2.89 at 500x1000 and 5.77 at 1000x1000, so
    // both are opened up to 10.
    for (const Case& c : {Case{500, 1000, {10, 0, 10}}, Case{1000, 1000, {10, 0, 10}}, Case{2000, 1000, {wideHalf, 0, 10}}}) {
        host.service<Screen>().setSize(c.width, c.height);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        expectVec(cam.worldToViewportPoint(c.rightEdge), {1, 0.5f, 10}, 1e-4f, what);
        expectVec(cam.worldToScreenPoint(c.rightEdge), {static_cast<float>(c.width), c.height * 0.5f, 10}, 1e-2f, what);
        const Vec4 clip = cam.projectionMatrix() * cam.worldToCameraMatrix() * Vec4(c.rightEdge, 1);
        EXPECT_NEAR(clip.x / clip.w, 1, 1e-4f) << what;
        expectVec(cam.viewportToWorldPoint({1, 0.5f, 10}), c.rightEdge, 1e-3f, what);
    }
}

TEST(CameraTest, MainCameraIsTheFirstEnabledCameraTaggedMainCamera) {
    TestHost host;
    EXPECT_EQ(Camera::main(host), nullptr);
    Camera& untagged = makeCamera(host, {}, {}, "untagged");
    Camera& disabled = makeCamera(host, {}, {}, "disabled");
    disabled.object().setTag("MainCamera");
    disabled.setEnabled(false);
    Camera& inactive = makeCamera(host, {}, {}, "inactive");
    inactive.object().setTag("MainCamera");
    inactive.object().setActive(false);
    EXPECT_EQ(Camera::main(host), nullptr) << "untagged, disabled and inactive cameras are not main";

    Camera& first = makeCamera(host, {}, {}, "first");
    first.object().setTag("MainCamera");
    Camera& second = makeCamera(host, {}, {}, "second");
    second.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(host), &first);

    // This camera was created before first, so it takes over as soon as it is active again.
    inactive.object().setActive(true);
    EXPECT_EQ(Camera::main(host), &inactive) << "creation order decides, not the order of activation";
    inactive.object().setActive(false);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(host), &second);
    // No frame is advanced before the next check, so a destroyed camera must drop out of the
    // lookup at once.
    host.destroy(second.object());
    EXPECT_EQ(Camera::main(host), nullptr);
    (void)untagged;
}

// Looks for the main camera when it is created, as the radar and the launchers do.
class FindsMainCamera : public Behaviour {
public:
    // Stays null if awake finds no camera, which makes a lookup that came too early visible.
    Camera* found = nullptr;
    void awake() override { found = Camera::main(host()); }
};

TEST(CameraTest, MainCameraIsFoundFromAwakeEvenWhenBuiltLaterInTheScene) {
    TestHost host;
    // The radar is added before the camera exists, so its lookup can succeed only if awake waits
    // until the whole scene has been built.
    host.scenes().registry().add("Heli", 0, [](Host& h) {
        h.createObject("radar").addComponent<FindsMainCamera>();
        Object& cam = h.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
    });
    host.scenes().loadScene("Heli");
    auto* radar = host.find("radar")->getComponent<FindsMainCamera>();
    EXPECT_EQ(radar->found, host.find("Main Camera")->getComponent<Camera>());
}

TEST(CameraTest, CamerasDrawByDepthAndOnlyTheDrawnOneIsCurrent) {
    TestHost host;
    Camera& a = makeCamera(host, {}, {}, "a");
    Camera& b = makeCamera(host, {}, {}, "b");
    Camera& c = makeCamera(host, {}, {}, "c");
    // Lower depth draws first. a and c tie at 5 and keep their creation order.
    a.setDepth(5);
    b.setDepth(-1);
    c.setDepth(5);
    EXPECT_EQ(Camera::allCameras(host), (std::vector<Camera*>{&b, &a, &c}));
    b.setEnabled(false);
    EXPECT_EQ(Camera::allCameras(host), (std::vector<Camera*>{&a, &c}));
    b.setEnabled(true);
    EXPECT_EQ(Camera::allCameras(host), (std::vector<Camera*>{&b, &a, &c}))
        << "re-enabled b is still drawn first";

    EXPECT_EQ(Camera::current(host), nullptr) << "nothing is being drawn headless";
    // Sets by hand the camera being drawn, as no drawing happens in this test.
    host.service<Cameras>().setCurrent(&a);
    EXPECT_EQ(Camera::current(host), &a);
    a.setEnabled(false);
    EXPECT_EQ(Camera::current(host), nullptr) << "a camera that stops drawing is no longer current";
}

} // namespace
