// The gameplay scenes' decoration of Decoration.h: what each level gets and where it stands.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/MeshFactory.h"
#include "engine/ui/Image.h"
#include "game/effects/GyroscopeViewController.h"
#include "game/effects/TargetTaggedPlayer.h"
#include "scenes/common/Decoration.h"
#include "scenes/common/SceneUi.h"
#include "scenes/common/ToyParts.h"

namespace scenes {
namespace {

using engine::Object;
using engine::Vec3;

// Birds where a level is played outdoors; the fairy in the back garden, the living room and
// the bedroom.
struct LevelLife {
    int level;
    bool birds;
    bool fairy;
};
constexpr LevelLife levelLife[] = {
    {1, true, true},  {2, true, false},  {3, true, false},  {4, true, false},
    {5, true, false}, {6, true, false},  {7, true, false},  {8, true, false},
    {9, true, false}, {10, false, true}, {11, false, true}, {12, true, false},
};

enum class Course { car, boat, heli };
constexpr int carRaceLevel = 6;

// Where the figure stands from the start, in the start's frame (x right, z ahead): ahead and to
// the left, so the chase camera sees it over the vehicle and it watches the vehicle come.
// In the car race the opponents line up ahead of the player, so the figure stands off the
// track's side instead.
Vec3 figureOffset(Course course, int level) {
    switch (course) {
    case Course::car:
        return level == carRaceLevel ? Vec3{-10.0f, 0, 2.0f} : Vec3{-2.0f, 0, 3.5f};
    case Course::boat:
        return {-5.0f, 0, 6.0f};
    case Course::heli:
        return {-3.5f, 0, 6.0f};
    }
    return {};
}
// The car's origin stands this high over the ground at its start marker.
constexpr float carStandHeight = 0.3f;
constexpr int birdsPerLevel = 12;
// The fairy wanders within fairyReach of a point fairyAway beyond the figure.
constexpr float fairyAway = 4;
constexpr float fairyReach = 4;

struct StartPose {
    Vec3 position;
    Vec3 forward;
    Vec3 right;
};

StartPose startPose(const Object& marker) {
    const float yaw = glm::radians(marker.transform().eulerAngles().y);
    return {
        marker.transform().position(), {std::sin(yaw), 0, std::cos(yaw)}, {std::cos(yaw), 0, -std::sin(yaw)}};
}

float yawToward(const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, d.z));
}

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};
    void add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

void addTree(const engine::Transform& t, Bounds& bounds) {
    bounds.add(t.position());
    for (const engine::Transform* child : t.children())
        addTree(*child, bounds);
}

const engine::Transform* findInTree(const engine::Transform& t, const std::string& name) {
    for (const engine::Transform* child : t.children()) {
        if (child->object().name() == name) return child;
        if (const engine::Transform* found = findInTree(*child, name)) return found;
    }
    return nullptr;
}

// A little raft for a figure on open water.
void addRaft(Object& figure) {
    toyPart(figure, "Raft", engine::MeshFactory::cube({1.4f, 0.2f, 1.0f}),
            engine::Color{0.75f, 0.50f, 0.28f, 1}, {0, -0.1f, 0});
}

// A small pinwheel on a stick and a balloon on either side of the figure, facing where it
// faces, and behind it a post a bird may sit on.
void addFigureProps(engine::Host& host, Object& figure, Object& perchRoot) {
    engine::Transform& parent = figure.transform();
    constexpr float stickHeight = 0.8f;
    toyPart(figure, "PinwheelStick", engine::MeshFactory::cylinder(0.015f, stickHeight, 6),
            engine::Color{0.95f, 0.95f, 0.95f, 1}, {-0.6f, stickHeight / 2, 0.2f});
    Object& pinwheel = addSpinningProp(host, parent.transformPoint({-0.6f, stickHeight + 0.03f, 0.23f}),
                                       SpinAxis::z, 200, &parent);
    pinwheel.transform().setLocalScale(Vec3{0.3f});
    Object& balloon = addFloatingProp(host, parent.transformPoint({0.45f, 1.6f, 0.1f}), 0.12f, 1.8f, &parent);
    balloon.transform().setLocalScale(Vec3{0.6f});
    constexpr float postHeight = 1.3f;
    const Vec3 postFoot{1.0f, 0, -1.0f};
    toyPart(figure, "BirdPost", engine::MeshFactory::cylinder(0.06f, postHeight, 8),
            engine::Color{0.55f, 0.35f, 0.2f, 1}, postFoot + Vec3{0, postHeight / 2, 0});
    pivot(perchRoot, "Perch", postFoot + Vec3{0, postHeight + 0.02f, 0});
}

void decorateLevel(engine::Host& host, Object& root, const Object& marker, const LevelLife& life,
                   Course course) {
    const StartPose start = startPose(marker);
    const Vec3 offset = figureOffset(course, life.level);
    Vec3 at = start.position + start.right * offset.x + start.forward * offset.z;
    bool onRaft = false;
    if (course == Course::car) at.y -= carStandHeight;
    if (course == Course::heli) at.y = 0;
    if (course == Course::boat) {
        // On the island inside the loop, at its shore nearest the start, or on a raft.
        if (const engine::Transform* island = findInTree(root.transform(), "Island")) {
            const Vec3 centre = island->position();
            Vec3 toStart = start.position - centre;
            toStart.y = 0;
            const float distance = glm::length(toStart);
            at = centre + (distance > 0.01f ? toStart / distance * std::min(4.0f, distance) : Vec3{0});
        } else {
            at.y = 0.2f;
            onRaft = true;
        }
    }

    Bounds area;
    addTree(root.transform(), area);
    area.add(start.position);

    Object& figure = addOperatorFigure(host, {.position = at,
                                              .yaw = yawToward(at, start.position) - 25,
                                              .standOnGround = !onRaft,
                                              .parent = &root.transform()});
    if (onRaft) addRaft(figure);
    Object& perches = pivot(figure, "BirdPerches", {0, 0, 0});
    addFigureProps(host, figure, perches);

    const std::uint64_t seed = 0x5eed0000ULL + static_cast<std::uint64_t>(life.level) * 977;
    if (life.birds) {
        kits::birds::FlockSettings flock{
            .flockSize = birdsPerLevel,
            .areaCentre = {(area.min.x + area.max.x) / 2, area.max.y + 7, (area.min.z + area.max.z) / 2},
            .areaSize = {area.max.x - area.min.x + 16, 8, area.max.z - area.min.z + 16},
            .groundHeight = std::min(area.min.y, at.y),
            .seed = seed};
        for (const engine::Transform* perch : perches.transform().children())
            flock.landingSpots.emplace_back(&perch->object());
        addBirdFlock(host, flock, &root.transform());
    }
    if (life.fairy) {
        // Her box lies beside the figure on the side away from the start, so she keeps off the
        // course; her targets add 2 to 4 m to the box's x and z and 1 to 3 m to its height.
        const Vec3 centre = at - start.right * fairyAway;
        addFairy(host, {.position = centre + Vec3{0, 2.0f, 0},
                        .boxMin = centre + Vec3{-fairyReach - 2, 0.2f, -fairyReach - 2},
                        .boxMax = centre + Vec3{fairyReach - 4, 0.2f, fairyReach - 4},
                        .speed = 1.5f,
                        .seed = seed ^ 0xfa1e,
                        .parent = &root.transform()});
    }
}

void decorateScene(engine::Host& host, const LevelObjects& levelRoots, const LevelObjects& startMarkers,
                   Course course) {
    for (const LevelLife& life : levelLife) {
        const auto index = static_cast<std::size_t>(life.level - 1);
        if (index >= levelRoots.size() || index >= startMarkers.size()) continue;
        Object* root = levelRoots[index].get();
        Object* marker = startMarkers[index].get();
        if (root && marker) decorateLevel(host, *root, *marker, life, course);
    }
}

} // namespace

void decorateCarScene(engine::Host& host, const LevelObjects& levelRoots, const LevelObjects& startMarkers) {
    decorateScene(host, levelRoots, startMarkers, Course::car);
}

void decorateBoatScene(engine::Host& host, const LevelObjects& levelRoots, const LevelObjects& startMarkers) {
    decorateScene(host, levelRoots, startMarkers, Course::boat);
}

void decorateHeliScene(engine::Host& host, const LevelObjects& levelRoots, const LevelObjects& startMarkers,
                       engine::Object& canvas) {
    decorateScene(host, levelRoots, startMarkers, Course::heli);
    addFlightGauge(canvas);
}

engine::Object& addFlightGauge(engine::Object& canvas) {
    namespace palette = ui::palette;
    // Right of the on-screen engine buttons (x -605 to -515), so a thumb on them never lands on it.
    Object& gauge =
        ui::panel(canvas, "FlightGauge", ui::centred({200, 170}, {-385, 40}), {0.1f, 0.1f, 0.2f, 0.45f});
    ui::label(gauge, "Title", ui::centred({180, 30}, {0, 66}), "Tilt", 22, palette::paper);
    Object& horizon = ui::panel(gauge, "Horisontal", ui::centred({150, 8}, {0, 0}), palette::paper);
    ui::panel(horizon, "Middle", ui::centred({8, 20}), palette::berry);
    Object& marker = ui::panel(gauge, "Vertical", ui::centred({26, 12}, {0, 0}), palette::sun);
    auto& view = gauge.addComponent<GyroscopeViewController>();
    view.Horisontal = horizon.ref();
    view.Vertical = marker.ref();
    view.VerticalAngle =
        ui::label(gauge, "VerticalAngle", ui::centred({90, 30}, {-50, -66}), "0*", 22, palette::sun);
    view.HorisontalAngle =
        ui::label(gauge, "HorisontalAngle", ui::centred({90, 30}, {50, -66}), "0*", 22, palette::paper);
    // Made after the view, so a fresh helicopter is picked up and shown from the next frame on.
    gauge.addComponent<TargetTaggedPlayer>().gauge = view;
    return gauge;
}

void addHelpToggle(engine::Button& button, engine::Object& keyboardInfo, engine::Object& mobileInfo,
                   DemoController::MobileReader isMobile) {
    auto& demo = button.object().addComponent<DemoController>();
    demo.keyboardInfo = keyboardInfo.ref();
    demo.mobileInfo = mobileInfo.ref();
    demo.ButtonText = button.object().getComponentInChildren<engine::Text>();
    demo.InputController = std::move(isMobile);
    button.onClick().subscribe(demo, [&demo] { demo.ViewInfo(); });
}

} // namespace scenes
