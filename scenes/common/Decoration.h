// Decoration the scenes place with one call each: the operator figure holding the remote
// control by the course, the wandering fairy, a bird flock, and props that spin or float.
// Every builder returns the root it made; destroying the root removes all of it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/effects/DemoController.h"
#include "kits/birds/FlockSettings.h"

namespace scenes {

struct OperatorFigureDesc {
    engine::Vec3 position{0, 0, 0};
    // Degrees about the vertical; 0 faces +z.
    float yaw = 0;
    // Hands on the remote and feet on the ground (off: the limbs follow the idle animation).
    bool ikActive = true;
    // Put down on the solid under it when it first shows (see StandOnGround).
    bool standOnGround = false;
    engine::Transform* parent = nullptr;
};
// "OperatorFigure": a humanoid rig (Hips/Spine/Chest/..., upper, lower and end bones for each
// limb) with an idle animation, holding "RemoteControl" (grips "RightHandGrip" and
// "LeftHandGrip"), feet on "RightFootSpot" and "LeftFootSpot".
engine::Object& addOperatorFigure(engine::Host& host, const OperatorFigureDesc& desc = {});

struct FairyDesc {
    engine::Vec3 position{0, 3, 0};
    // The box of world points it wanders to (its targets add 1 to 4 m on each axis).
    engine::Vec3 boxMin{-6, 2, -6};
    engine::Vec3 boxMax{6, 5, 6};
    float speed = 3;
    std::uint64_t seed = 7;
    engine::Transform* parent = nullptr;
};
// "Fairy": a small winged character with "walk" and "idle" clips and a character controller.
engine::Object& addFairy(engine::Host& host, const FairyDesc& desc = {});

// "_livingBirdsController" with a flock flying by `settings`.
engine::Object& addBirdFlock(engine::Host& host, const kits::birds::FlockSettings& settings = {},
                             engine::Transform* parent = nullptr);

enum class SpinAxis { x, y, z };
// A toy propeller or windmill that spins about its own axis for ever.
engine::Object& addSpinningProp(engine::Host& host, engine::Vec3 position, SpinAxis axis = SpinAxis::y,
                                float degreesPerSecond = 90, engine::Transform* parent = nullptr);
// A balloon that bobs up and down by `height` every `seconds`.
engine::Object& addFloatingProp(engine::Host& host, engine::Vec3 position, float height = 0.5f, float seconds = 1.5f,
                                engine::Transform* parent = nullptr);

// Everything a course needs to feel alive, in one call: the operator figure where the player
// starts, birds over the course that perch on the given props and scatter from the player's
// vehicle, and, when a box is given, the fairy wandering in it.
struct CourseLifeDesc {
    OperatorFigureDesc operatorFigure{};
    engine::Vec3 birdAreaCentre{0, 8, 0};
    engine::Vec3 birdAreaSize{40, 8, 40};
    float groundHeight = 0;
    int birdCount = 20;
    // World points on props where birds may land.
    std::vector<engine::Vec3> perches{};
    std::optional<FairyDesc> fairy{};
    std::uint64_t seed = 1;
};
// Returns the root "CourseLife" holding the perches; the figure, flock and fairy are roots of
// their own (found by their names).
engine::Object& addCourseLife(engine::Host& host, const CourseLifeDesc& desc);

// The gameplay scenes' decoration, one call each after their levels are built. `levelRoots`
// and `startMarkers` are the set-up controller's lists (index N-1 for level N; empty entries
// are skipped). Each level present gets, under its root so it shows with its level, the
// operator figure by the start looking back at the vehicle, a balloon and a pinwheel beside
// it, birds over the course where the level is outdoors and the fairy where one fits. The boat
// levels' figure stands on the course's island when there is one.
using LevelObjects = std::vector<engine::Ref<engine::Object>>;
void decorateCarScene(engine::Host& host, const LevelObjects& levelRoots, const LevelObjects& startMarkers);
void decorateBoatScene(engine::Host& host, const LevelObjects& levelRoots, const LevelObjects& startMarkers);

// The helicopter's help: `button` shows the panel of the current input source (`mobileInfo`
// for the on-screen controls, `keyboardInfo` for the keys) and hides it again, its caption
// saying what the next press does ("SHOW" / "CLOSE").
void addHelpToggle(engine::Button& button, engine::Object& keyboardInfo, engine::Object& mobileInfo,
                   DemoController::MobileReader isMobile);

// The helicopter's pitch-and-roll gauge "FlightGauge" on `canvas`, left of the view between the
// hit points and the radar: a horizon bar that tilts against the roll, a marker that climbs with
// the pitch, and both angles in whole degrees. It follows whatever is tagged "Player".
engine::Object& addFlightGauge(engine::Object& canvas);

// The helicopter scene's call: its levels as above, and the flight gauge on `canvas`.
void decorateHeliScene(engine::Host& host, const LevelObjects& levelRoots, const LevelObjects& startMarkers,
                       engine::Object& canvas);

} // namespace scenes
