// The gameplay scenes' decoration of Decoration.h: what each level gets and where it stands.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/MeshFactory.h"
#include "engine/ui/Image.h"
#include "scenes/Decoration.h"
#include "scenes/SceneUi.h"
#include "scenes/ToyParts.h"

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
// Levels count from 1 and are turned into list indexes in decorateScene. The same table serves the
// car, boat and heli scenes.
constexpr LevelLife levelLife[] = {
    {1, true, true},   {2, true, false},  {3, true, false}, {4, true, false},
    {5, true, false},  {6, true, false},  {7, true, false}, {8, true, false},
    {9, true, false},  {10, false, true}, {11, false, true}, {12, true, false},
};

enum class Course { car, boat, heli };

// Where the figure stands from the start, in the start's frame (x right, z ahead): ahead and to
// the left, so the chase camera sees it over the vehicle and it watches the vehicle come.
Vec3 figureOffset(Course course) {
    switch (course) {
    case Course::car: return {-2.0f, 0, 3.5f};
    case Course::boat: return {-5.0f, 0, 6.0f};
    case Course::heli: return {-3.5f, 0, 6.0f};
    }
    // Reached only by a value outside the enum; the figure would then stand on the start itself.
    return {};
}
// The car's origin stands this high over the ground at its start marker.
constexpr float carStandHeight = 0.3f;
constexpr int birdsPerLevel = 12;

struct StartPose {
    Vec3 position;
    Vec3 forward;
    Vec3 right;
};

// Takes just the marker's yaw, so a tilted marker still gives level directions. A yaw of 90 gives
// forward (1, 0, 0) and right (0, 0, -1).
StartPose startPose(const Object& marker) {
    const float yaw = glm::radians(marker.transform().eulerAngles().y);
    return {marker.transform().position(), {std::sin(yaw), 0, std::cos(yaw)}, {std::cos(yaw), 0, -std::sin(yaw)}};
}

// The inverse of the yaw above, from +z toward +x: a target straight along +x gives 90. Height is
// ignored.
float yawToward(const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, d.z));
}

struct Bounds {
    // Starts inside out, so the first point added becomes both corners. Before that the box is not
    // usable.
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};
    void add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// Collects object positions, not mesh sizes, so large pieces can reach past the box; the flock
// area adds a margin.
void addTree(const engine::Transform& t, Bounds& bounds) {
    bounds.add(t.position());
    for (const engine::Transform* child : t.children()) addTree(*child, bounds);
}

// Depth first, returning the first match. The starting object itself is not tested.
const engine::Transform* findInTree(const engine::Transform& t, const std::string& name) {
    for (const engine::Transform* child : t.children()) {
        if (child->object().name() == name) return child;
        if (const engine::Transform* found = findInTree(*child, name)) return found;
    }
    return nullptr;
}

// A little raft for a figure on open water.
void addRaft(Object& figure) {
    // The raft is 0.2 thick and centred 0.1 below the figure's origin, so its top is level with
    // the feet.
    toyPart(figure, "Raft", engine::MeshFactory::cube({1.4f, 0.2f, 1.0f}), engine::Color{0.75f, 0.50f, 0.28f, 1},
            {0, -0.1f, 0});
}

// A pinwheel on a stick, a balloon tied beside the figure and a post a bird may sit on.
void addFigureProps(engine::Host& host, Object& figure, const Vec3& at, const Vec3& right, Object& perchRoot) {
    // `at` and `right` are in world space. Parts made by toyPart and pivot need a place in the
    // figure's frame, hence inverseTransformPoint, while the spinning and floating props are
    // handed world points.
    engine::Transform& parent = figure.transform();
    const Vec3 stickFoot = at - right * 0.8f;
    toyPart(figure, "PinwheelStick", engine::MeshFactory::cylinder(0.02f, 1.1f, 6), engine::Color{0.9f, 0.9f, 0.9f, 1},
            parent.inverseTransformPoint(stickFoot + Vec3{0, 0.55f, 0}));
    addSpinningProp(host, stickFoot + Vec3{0, 1.15f, 0}, SpinAxis::z, 160, &parent);
    addFloatingProp(host, at + right * 0.7f + Vec3{0, 1.9f, 0}, 0.25f, 1.6f, &parent);
    const Vec3 postFoot = at + right * 1.6f + Vec3{0, 0, -0.6f};
    toyPart(figure, "BirdPost", engine::MeshFactory::cylinder(0.06f, 1.3f, 8), engine::Color{0.55f, 0.35f, 0.2f, 1},
            parent.inverseTransformPoint(postFoot + Vec3{0, 0.65f, 0}));
    // The post is 1.3 tall, so this sits 2 cm above its top. It goes under `perchRoot`, whose
    // children become the flock's landing spots.
    pivot(perchRoot, "Perch", parent.inverseTransformPoint(postFoot + Vec3{0, 1.32f, 0}));
}

void decorateLevel(engine::Host& host, Object& root, const Object& marker, const LevelLife& life, Course course) {
    const StartPose start = startPose(marker);
    const Vec3 offset = figureOffset(course);
    // For a car starting at (0, 0.3, 0) and facing +z this gives (-2, 0.3, 3.5); the next step
    // lowers it to the ground at y 0.
    Vec3 at = start.position + start.right * offset.x + start.forward * offset.z;
    bool onRaft = false;
    if (course == Course::car) at.y -= carStandHeight;
    // Helicopter levels use world height 0, whatever the height of the start marker.
    if (course == Course::heli) at.y = 0;
    if (course == Course::boat) {
        // On the island inside the loop, at its shore nearest the start, or on a raft.
        if (const engine::Transform* island = findInTree(root.transform(), "Island")) {
            const Vec3 centre = island->position();
            Vec3 toStart = start.position - centre;
            toStart.y = 0;
            const float distance = glm::length(toStart);
            // Goes at most 4 m from the island's centre toward the start: from 10 m away it stops
            // at 4. The small threshold avoids dividing by zero when the start lies over the
            // centre.
            at = centre + (distance > 0.01f ? toStart / distance * std::min(4.0f, distance) : Vec3{0});
        } else {
            at.y = 0.2f;
            onRaft = true;
        }
    }

    Bounds course_;
    // Measured before the figure and its props join the same root, or they would widen the box.
    // The start is added separately because the marker need not be under this root.
    addTree(root.transform(), course_);
    course_.add(start.position);

    // The figure faces the start, turned 25 degrees aside. From (-2, 0, 3.5) looking at the origin
    // the yaw is about 150, so it ends up near 125. On a raft there is no ground search, and the
    // chosen height stays.
    Object& figure = addOperatorFigure(host, {.position = at,
                                              .yaw = yawToward(at, start.position) - 25,
                                              .standOnGround = !onRaft,
                                              .parent = &root.transform()});
    if (onRaft) addRaft(figure);
    // Read after the figure is made, so the props line up with its final yaw rather than with the
    // start's right.
    const Vec3 figureRight = figure.transform().right();
    Object& perches = pivot(figure, "BirdPerches", {0, 0, 0});
    addFigureProps(host, figure, at, figureRight, perches);

    // Fixed per level, so a level gets the same seed on each run while different levels get
    // different ones.
    const std::uint64_t seed = 0x5eed0000ULL + static_cast<std::uint64_t>(life.level) * 977;
    if (life.birds) {
        // The area reaches 8 m past the course on each side. Its centre is 7 m over the highest
        // point and it is 8 m tall, so birds fly from 3 to 11 m above that point.
        kits::birds::FlockSettings flock{
            .flockSize = birdsPerLevel,
            .areaCentre = {(course_.min.x + course_.max.x) / 2, course_.max.y + 7,
                           (course_.min.z + course_.max.z) / 2},
            .areaSize = {course_.max.x - course_.min.x + 16, 8, course_.max.z - course_.min.z + 16},
            .groundHeight = std::min(course_.min.y, at.y),
            .seed = seed};
        for (const engine::Transform* perch : perches.transform().children())
            flock.landingSpots.emplace_back(&perch->object());
        addBirdFlock(host, flock, &root.transform());
    }
    // Wander targets add 1 to 4 m to the box, so it is shifted to make up for that: -7 to 1
    // becomes -6 to 5 m around the figure, and 1.2 to 4.2 m above it. The changed seed keeps the
    // fairy's differing from the flock's.
    if (life.fairy)
        addFairy(host, {.position = at + Vec3{1.0f, 2.0f, 0},
                        .boxMin = at + Vec3{-7, 0.2f, -7},
                        .boxMax = at + Vec3{1, 0.2f, 1},
                        .speed = 1.5f,
                        .seed = seed ^ 0xfa1e,
                        .parent = &root.transform()});
}

void decorateScene(engine::Host& host, const LevelObjects& levelRoots, const LevelObjects& startMarkers,
                   Course course) {
    for (const LevelLife& life : levelLife) {
        const auto index = static_cast<std::size_t>(life.level - 1);
        // Scenes with fewer than twelve levels pass shorter lists; the table's remaining rows are
        // skipped.
        if (index >= levelRoots.size() || index >= startMarkers.size()) continue;
        Object* root = levelRoots[index].get();
        Object* marker = startMarkers[index].get();
        if (root && marker) decorateLevel(host, *root, *marker, life, course);
    }
}

// Lifts `panel` off its shared overlay onto a shade of its own on `canvas`, hidden.
Object& ownShade(Object& canvas, engine::Transform& panel, const std::string& name) {
    Object& shade = ui::panel(canvas, name, engine::RectTransformDesc::stretched(), ui::palette::shade);
    panel.setParent(&shade.transform(), false);
    // The panel is left on and the shade off, so from here on switching the shade alone shows or
    // hides both.
    panel.object().setActive(true);
    shade.setActive(false);
    return shade;
}

} // namespace

void decorateCarScene(engine::Host& host, const LevelObjects& levelRoots, const LevelObjects& startMarkers) {
    decorateScene(host, levelRoots, startMarkers, Course::car);
}

void decorateBoatScene(engine::Host& host, const LevelObjects& levelRoots, const LevelObjects& startMarkers) {
    decorateScene(host, levelRoots, startMarkers, Course::boat);
}

void decorateHeliLevels(engine::Host& host, const LevelObjects& levelRoots, const LevelObjects& startMarkers) {
    decorateScene(host, levelRoots, startMarkers, Course::heli);
}

engine::Object* addHelpOverlay(engine::Object& canvas, DemoController::MobileReader isMobile) {
    engine::Transform* keyboard = canvas.transform().find("HelpOverlay/HelpKeyboard");
    engine::Transform* touch = canvas.transform().find("HelpOverlay/HelpTouch");
    // Checked before anything is moved, so a failure leaves the canvas as it was.
    if (!keyboard || !touch) {
        engine::Log::error("addHelpOverlay: the canvas has no HelpOverlay/HelpKeyboard and HelpOverlay/HelpTouch");
        return nullptr;
    }
    Object& keyboardInfo = ownShade(canvas, *keyboard, "HelpKeyboardInfo");
    Object& mobileInfo = ownShade(canvas, *touch, "HelpTouchInfo");

    Object& holder = ui::element(canvas, "Help", ui::centred({170, 80}, {250, 295}));
    auto& demo = holder.addComponent<DemoController>();
    // The click holds a Ref rather than a plain reference, so pressing the button after the
    // controller is gone does nothing.
    engine::Button& button = ui::button(holder, "BtnHelp", ui::centred({170, 80}), "SHOW", ui::palette::sun,
                                        [demoRef = engine::Ref<DemoController>(demo)] {
                                            if (DemoController* d = demoRef.get()) d->ViewInfo();
                                        },
                                        28);
    ui::label(holder, "Badge", ui::centred({40, 40}, {-95, 30}), "?", 34, ui::palette::berry);
    demo.keyboardInfo = keyboardInfo.ref();
    demo.mobileInfo = mobileInfo.ref();
    // The button's own label, handed over so the controller can reach the text that starts as
    // "SHOW".
    demo.ButtonText = button.object().getComponentInChildren<engine::Text>();
    demo.InputController = std::move(isMobile);
    // This is the button "BtnHelp", not its holder "Help", which also carries the controller and
    // the badge.
    return &button.object();
}

} // namespace scenes
