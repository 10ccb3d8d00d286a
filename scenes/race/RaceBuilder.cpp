#include "scenes/race/RaceBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/racing/BoatSpeedup.h"
#include "game/racing/CountdownBeeps.h"
#include "game/racing/CountdownPlayerMarker.h"
#include "game/racing/FinishLine.h"
#include "game/racing/PlayerBehaviour.h"
#include "game/racing/PositoningMeshContols.h"
#include "game/racing/RacePace.h"
#include "game/racing/RaceReferee.h"
#include "game/racing/RacingGameplay.h"
#include "game/racing/Rankline_CheckpointLimiter.h"
#include "game/racing/Rankline_Lap.h"
#include "game/racing/Rankline_LapUI.h"
#include "game/racing/Rankline_Position.h"
#include "game/racing/Rankline_PositionSensor.h"
#include "game/racing/Rankline_PositionTexture.h"
#include "game/racing/Rankline_ScreenUI.h"
#include "game/racing/Rankline_Storage.h"
#include "game/racing/StartRace.h"
#include "kits/vehicles/AIDriver.h"
#include "kits/vehicles/NavigationAgent.h"
#include "kits/vehicles/VehicleController.h"
#include "scenes/race/RacePaint.h"
#include "scenes/common/SceneAudio.h"
#include "scenes/common/SceneUi.h"
#include "scenes/common/ToyShapes.h"

namespace scenes {

using engine::Object;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265f;
// How far inside the course's edge a buoy may stand (the line's steps cut a bend's corners).
constexpr float kBuoyTolerance = 0.25f;
// Metres between two arrows on the water.
constexpr float kArrowSpacing = 18.0f;

float yawOf(const Vec3& heading) { return std::atan2(heading.x, heading.z) * 180.0f / kPi; }
Vec3 rightOf(const Vec3& heading) { return {heading.z, 0, -heading.x}; }

Object& marker(engine::Host& host, engine::Transform& parent, const char* name, float height, engine::Color colour) {
    Object& m = toy::shape(host, &parent, name, engine::MeshFactory::sphere(0.5f, 4, 2), toy::paint(colour),
                           {0, height, 0});
    m.transform().setLocalScale({0.35f, 0.5f, 0.35f});
    return m;
}

// An invisible box trigger across the course, reporting to the lap counter.
void lapLine(engine::Host& host, Object& root, const char* name, const CourseLine& line, float share, float width,
             RacingGameplay& laps, FinishLine::FinishType type) {
    Object& o = host.createObject(name, &root.transform());
    Vec3 heading = line.headingAt(share);
    o.transform().setLocalPosition(line.at(share) + Vec3{0, 1, 0});
    o.transform().setLocalEulerAngles({0, yawOf(heading), 0});
    o.addComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {width, 4, 1.5f}, .isTrigger = true});
    auto& f = o.addComponent<FinishLine>();
    f.obj = &laps;
    f.colType = type;
}

void finishBanner(engine::Host& host, Object& root, const CourseLine& line, float width) {
    Vec3 heading = line.headingAt(0);
    Vec3 at = line.at(0);
    Object& banner = host.createObject("FinishBanner", &root.transform());
    banner.transform().setLocalPosition(at);
    banner.transform().setLocalEulerAngles({0, yawOf(heading), 0});
    const float half = width * 0.5f;
    for (float side : {-1.0f, 1.0f})
        toy::column(host, &banner.transform(), side < 0 ? "PoleL" : "PoleR", 0.25f, 5, {side * half, 2.5f, 0},
                    toy::colours::white, toy::Solid::None);
    for (int i = 0; i < 8; ++i) {
        float x = -half + width * (static_cast<float>(i) + 0.5f) / 8;
        toy::block(host, &banner.transform(), "Check", {width / 8, 0.8f, 0.2f}, {x, 4.6f, 0},
                   i % 2 ? toy::colours::ink : toy::colours::white, toy::Solid::None);
    }
}

void speedPad(engine::Host& host, Object& root, int number, const CourseLine& line, const RaceLayout::Pad& pad) {
    Vec3 heading = line.headingAt(pad.at);
    Vec3 at = line.at(pad.at) + rightOf(heading) * pad.offset;
    Object& o = toy::block(host, &root.transform(), "Pad " + std::to_string(number), {2.6f, 0.12f, 3.2f},
                           at + Vec3{0, 0.02f, 0}, toy::colours::yellow, toy::Solid::None, {0, yawOf(heading), 0});
    // The trigger reaches above and below the pad so a bobbing boat or a bouncing car meets it.
    o.addComponent<engine::BoxCollider>(engine::BoxColliderDesc{.size = {1, 12, 1}, .isTrigger = true});
    o.addComponent<engine::AudioSource>(engine::AudioSourceDesc{.clip = audio::boostWhoosh(), .playOnAwake = false});
    o.addComponent<BoatSpeedup>();
    toy::block(host, &root.transform(), "PadArrow", {0.5f, 0.05f, 1.6f}, at + Vec3{0, 0.1f, 0}, toy::colours::orange,
               toy::Solid::None, {0, yawOf(heading), 0});
}

// Toy shapes are scaled to their size, so a prop's parts stand side by side under the level's
// root rather than under one another.
void prop(engine::Host& host, Object& root, const RaceProp& p, float height) {
    engine::Transform* parent = &root.transform();
    Vec3 at{p.at.x, height, p.at.y};
    switch (p.kind) {
    case RaceProp::Kind::Island:
        toy::column(host, parent, "Island", p.size, 1.2f, at + Vec3{0, 0.2f, 0}, toy::colours::yellow);
        toy::column(host, parent, "IslandGrass", p.size * 0.8f, 0.3f, at + Vec3{0, 0.9f, 0}, toy::colours::green,
                    toy::Solid::None);
        break;
    case RaceProp::Kind::Rock:
        toy::ball(host, parent, "Rock", p.size, at, toy::colours::grey);
        break;
    case RaceProp::Kind::Tree:
        toy::column(host, parent, "Trunk", 0.25f * p.size, 2.5f * p.size, at + Vec3{0, 1.6f * p.size, 0},
                    toy::colours::brown, toy::Solid::None);
        toy::ball(host, parent, "Leaves", 1.3f * p.size, at + Vec3{0, 3.4f * p.size, 0}, toy::colours::darkGreen,
                  toy::Solid::None);
        break;
    case RaceProp::Kind::Buoy:
        toy::ball(host, parent, "Buoy", 0.4f * p.size, at, toy::colours::red, toy::Solid::None);
        toy::column(host, parent, "BuoyBand", 0.42f * p.size, 0.15f * p.size, at + Vec3{0, 0.1f * p.size, 0},
                    toy::colours::white, toy::Solid::None);
        break;
    case RaceProp::Kind::Tyres:
        for (int i = 0; i < 3; ++i)
            toy::column(host, parent, "Tyre", 0.5f * p.size, 0.3f * p.size,
                        at + Vec3{0, 0.15f * p.size + 0.3f * p.size * static_cast<float>(i), 0}, toy::colours::ink);
        break;
    case RaceProp::Kind::Cone:
        toy::column(host, parent, "Cone", 0.2f * p.size, 0.6f * p.size, at + Vec3{0, 0.3f * p.size, 0},
                    toy::colours::orange, toy::Solid::None);
        break;
    }
}

// How far a point stands from the closed course line, on the ground.
float distanceToLine(const std::vector<Vec3>& points, Vec3 p) {
    p.y = 0;
    float best = 1e30f;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 a = points[i], b = points[(i + 1) % n];
        a.y = b.y = 0;
        const Vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::distance(p, a + ab * t));
    }
    return best;
}

// Buoys along both edges of the course, `halfWidth` from its line, so the way round is plain to
// see on open water. On a tight bend or where two stretches of the course run close, an edge
// buoy would land inside the course: such a buoy is left out.
void courseBuoys(engine::Host& host, Object& root, const CourseLine& line, float halfWidth) {
    const auto& points = line.points();
    const std::size_t n = points.size();
    Object& buoys = host.createObject("CourseBuoys", &root.transform());
    const engine::Color colours[] = {toy::colours::red, toy::colours::white, toy::colours::yellow};
    for (std::size_t i = 0; i < n; i += 2) {
        Vec3 along = points[(i + 1) % n] - points[(i + n - 1) % n];
        along.y = 0;
        if (glm::length(along) < 1e-3f) continue;
        Vec3 side = rightOf(glm::normalize(along)) * halfWidth;
        engine::Color colour = colours[(i / 2) % 3];
        for (const Vec3& at : {points[i] + side, points[i] - side})
            if (distanceToLine(points, at) >= halfWidth - kBuoyTolerance)
                toy::ball(host, &buoys.transform(), "Buoy", 0.45f, at, colour, toy::Solid::None);
    }
}

// Arrows floating on the water along the course line, pointing the way round: a child follows
// them from one to the next. Each is a chevron of two slats under its own object, which faces
// along the course (its forward is the way on).
void courseArrows(engine::Host& host, Object& root, const CourseLine& line, float every) {
    const auto& points = line.points();
    const int n = static_cast<int>(points.size());
    const int step = std::max(1, static_cast<int>(std::lround(every / std::max(line.length() / std::max(n, 1), 0.1f))));
    Object& arrows = host.createObject("CourseArrows", &root.transform());
    // The first arrows stand clear of the grid and the finish banner.
    for (int i = step; i + step / 2 < n; i += step) {
        const Vec3 heading = line.headingAtIndex(i);
        Object& arrow = host.createObject("Arrow", &arrows.transform());
        arrow.transform().setLocalPosition(points[static_cast<std::size_t>(i)] + Vec3{0, 0.04f, 0});
        arrow.transform().setLocalEulerAngles({0, yawOf(heading), 0});
        for (float side : {-1.0f, 1.0f})
            toy::block(host, &arrow.transform(), "Slat", {0.6f, 0.08f, 2.6f}, {side * 0.75f, 0, -0.75f},
                       toy::colours::orange, toy::Solid::None, {0, -side * 35.0f, 0});
    }
}

Object& introCamera(engine::Host& host, Object& root, int index, const Vec3& at, const Vec3& lookAt) {
    Object& c = host.createObject("IntroCamera " + std::to_string(index), &root.transform());
    c.transform().setPosition(at);
    c.transform().lookAt(lookAt);
    auto& camera = c.addComponent<engine::Camera>();
    camera.setDepth(1);
    camera.setClearFlags(engine::CameraClearFlags::Skybox);
    c.setActive(false);
    return c;
}

} // namespace

RaceHud buildRaceHud(Object& canvas) {
    using ui::centred;
    RaceHud hud;
    Object& root = ui::element(canvas, "RaceHud", engine::RectTransformDesc::stretched());
    engine::Text& count = ui::label(root, "Counter", centred({400, 300}, {0, 60}), "3", 220, {0, 1, 1, 1});
    hud.counter = &count.object();
    hud.counter->setActive(false);
    auto& beeps = root.addComponent<CountdownBeeps>();
    beeps.counter = &count;
    beeps.beep = &root.addComponent<engine::AudioSource>(
        engine::AudioSourceDesc{.clip = audio::countdownBeep(), .volume = 0.8f, .playOnAwake = false});
    Object& goSound = ui::element(root, "GoSound", engine::RectTransformDesc::stretched());
    beeps.go = &goSound.addComponent<engine::AudioSource>(
        engine::AudioSourceDesc{.clip = audio::countdownGo(), .volume = 0.9f, .playOnAwake = false});
    Object& laps = ui::panel(root, "LapsText", centred({200, 90}, {-520, 180}), ui::palette::paper);
    ui::label(laps, "Lap", centred({200, 30}, {0, 28}), "LAP", 22, ui::palette::berry);
    hud.lapCount = &ui::label(laps, "Count", centred({200, 60}, {0, -12}), "", 46, ui::palette::ink);
    hud.lapsText = &laps;
    laps.setActive(false);
    Object& place = ui::panel(root, "PositionText", centred({200, 130}, {520, 170}), ui::palette::paper);
    hud.place = &ui::label(place, "Place", centred({200, 80}, {0, 18}), "1st", 64, ui::palette::ink);
    hud.trackerLap = &ui::label(place, "TrackerLap", centred({200, 36}, {0, -42}), "", 26, ui::palette::berry);
    hud.positionText = &place;
    place.setActive(false);
    return hud;
}

PlayerRacer equipPlayerRacer(engine::Host& host, Object& vehicle, const RaceHud& hud, int laps, float markerHeight,
                             bool trackerEnabled) {
    PlayerRacer p;
    p.vehicle = &vehicle;
    p.racer = &vehicle.addComponent<PlayerBehaviour>();
    p.racer->playerName = "You";
    p.position = &vehicle.addComponent<Rankline_Position>();
    p.lap = &vehicle.addComponent<Rankline_Lap>();
    p.lap->lastLap = laps;
    auto& place = vehicle.addComponent<Rankline_ScreenUI>();
    place.index = Rankline_ScreenUI::type::Text;
    place.textUI = hud.place;
    auto& lapUi = vehicle.addComponent<Rankline_LapUI>();
    lapUi.textObj = hud.trackerLap;
    Object& plane = toy::shape(host, &vehicle.transform(), "PlacePlane", racepaint::badgeQuad(0.42f),
                               std::make_shared<engine::Material>("Unlit", "Place Plane"), {0, markerHeight, 0});
    auto& texture = vehicle.addComponent<Rankline_PositionTexture>();
    texture.planeRenderer = plane.getComponent<engine::MeshRenderer>();
    texture.raceTextures = racepaint::placeBadges();
    vehicle.addComponent<Rankline_CheckpointLimiter>();
    p.placePlane = &plane;
    // "That one is yours": a bright pin over the player's vehicle during the countdown.
    Object& pin = host.createObject("YouMarker", &vehicle.transform());
    pin.transform().setLocalPosition({0, markerHeight + 0.35f, 0});
    toy::ball(host, &pin.transform(), "Head", 0.22f, {0, 0.25f, 0}, ui::palette::sun, toy::Solid::None);
    toy::column(host, &pin.transform(), "Stem", 0.06f, 0.3f, {0, -0.05f, 0}, ui::palette::berry, toy::Solid::None);
    pin.setActive(false);
    auto& youMarker = vehicle.addComponent<CountdownPlayerMarker>();
    youMarker.counter = hud.counter;
    youMarker.marker = pin;
    // The place plane shows only where the tracker runs (the car scene's race level, every boat race).
    p.trackerParts = {p.position, p.lap, &place, &lapUi, &texture, plane.getComponent<engine::MeshRenderer>()};
    for (engine::Component* part : p.trackerParts) part->setEnabled(trackerEnabled);
    (void)host;
    return p;
}

RaceParts buildRace(engine::Host& host, const RaceLayout& layout, Object& root, const PlayerRacer& player,
                    const RaceHud& hud, const OpponentFactory& makeOpponent, float markerHeight) {
    RaceParts parts;
    parts.line = CourseLine(layout.controlPoints, layout.height, layout.spacing);
    const CourseLine& line = parts.line;
    const auto& points = line.points();
    const int n = static_cast<int>(points.size());

    // Tracker: one sensor per course point, numbered from 1 at the start/finish line.
    Object& storageObject = host.createObject(Rankline_Storage::kObjectName, &root.transform());
    auto& storage = storageObject.addComponent<Rankline_Storage>();
    parts.storage = &storage;
    for (int i = 0; i < n; ++i) {
        Object& s = host.createObject("Sensor " + std::to_string(i + 1), &storageObject.transform());
        s.transform().setLocalPosition(points[static_cast<std::size_t>(i)]);
        auto& sensor = s.addComponent<Rankline_PositionSensor>();
        sensor.thisPosition = static_cast<float>(i + 1);
        sensor.isFirst = i == 0;
        sensor.isLast = i == n - 1;
        // The chain closes on itself: the first sensor's previous is the last, and back.
        sensor.lastPosition = static_cast<float>(i == 0 ? n : i);
        sensor.nextPosition = static_cast<float>(i == n - 1 ? 1 : i + 2);
        storage.allPositionSensors.emplace_back(sensor);
    }
    // The racers' trackers may run before the storage's own start on the race's first frame
    // (the player's vehicle is older than the course): its number range is ready from here.
    storage.computeNumberRange();
    storage.positionScript.emplace_back(player.position);

    // The game's lap guard and its lines: finish line, reseter, midline, post-finish.
    Object& lapObject = host.createObject("RacingGameplay", &root.transform());
    auto& laps = lapObject.addComponent<RacingGameplay>();
    laps.totalLaps = layout.laps;
    laps.lapText = hud.lapCount;
    parts.laps = &laps;
    lapLine(host, root, "FinishLine", line, 0, layout.lineWidth, laps, FinishLine::FinishType::finishLine);
    lapLine(host, root, "Reseter", line, layout.reseterAt, layout.lineWidth, laps, FinishLine::FinishType::reseter);
    lapLine(host, root, "Midline", line, layout.midlineAt, layout.lineWidth, laps, FinishLine::FinishType::midline);
    lapLine(host, root, "PostFinish", line, layout.postFinishAt, layout.lineWidth, laps,
            FinishLine::FinishType::postFinish);
    finishBanner(host, root, line, layout.lineWidth);

    int padNumber = 1;
    for (const auto& pad : layout.pads) speedPad(host, root, padNumber++, line, pad);
    for (const auto& p : layout.props) prop(host, root, p, layout.height);
    if (layout.buoyLanes) {
        courseBuoys(host, root, line, layout.lineWidth * 0.5f);
        courseArrows(host, root, line, kArrowSpacing);
    }

    // The grid past the line: the opponents two rows abreast, each already in the lane it will
    // drive, and the player alone behind them in the middle, where no opponent's lane runs, so
    // the player has a clear way ahead off the start.
    const Vec3 heading = line.headingAt(0);
    const Vec3 right = rightOf(heading);
    const int starters = static_cast<int>(layout.opponents.size()) + 1;
    const int opponentRows = starters / 2;
    const Vec3 back = points.front() + heading * 3.0f + Vec3{0, layout.standHeight, 0};
    auto slot = [&](int i) {
        if (i == starters - 1) return layout.playerStart ? *layout.playerStart : back;
        const Vec3 side = right * layout.opponents[static_cast<std::size_t>(i)].lane;
        if (layout.playerStart) return *layout.playerStart + heading * (layout.gridRow * static_cast<float>(1 + i / 2)) + side;
        return back + heading * (layout.gridRow * static_cast<float>(opponentRows - i / 2)) + side;
    };
    const Vec3 front = starters > 1 ? slot(0) - right * layout.opponents.front().lane : slot(0);
    const engine::Quat facing = engine::math::euler({0, yawOf(heading), 0});

    auto& markers = host.createObject("PositionMarkers", &root.transform()).addComponent<PositoningMeshContols>();
    markers.meshes.emplace_back(*player.placePlane);

    StartRace& start = host.createObject("StartRace", &root.transform()).addComponent<StartRace>();
    parts.start = &start;
    for (int i = 0; i < starters - 1; ++i) {
        const RaceOpponent& op = layout.opponents[static_cast<std::size_t>(i)];
        Object& v = makeOpponent(op, i, slot(i), facing, root.transform());
        auto* controller = v.getComponent<kits::vehicles::VehicleController>();
        // Opponents never answer the player's keys: they are driven from outside from the start.
        if (controller) controller->setExternalControl(true);
        auto& agent = host.createObject("NavigationAgent", &v.transform()).addComponent<kits::vehicles::NavigationAgent>();
        agent.waypoints = points;
        auto& driver = v.addComponent<kits::vehicles::AIDriver>();
        driver.skill = op.skill;
        driver.topSpeed = op.topSpeed;
        driver.cornerSpeed = op.cornerSpeed;
        driver.laneOffset = op.lane;
        driver.setEnabled(false);
        v.addComponent<PlayerBehaviour>().playerName = op.name;
        auto& pos = v.addComponent<Rankline_Position>();
        v.addComponent<Rankline_Lap>().lastLap = layout.laps;
        v.addComponent<Rankline_CheckpointLimiter>();
        storage.positionScript.emplace_back(pos);
        markers.meshes.emplace_back(marker(host, v.transform(), "Marker", markerHeight, op.color));
        start.aiCars.emplace_back(v);
        parts.opponents.push_back(&v);
    }

    auto& pace = host.createObject("RacePace", &root.transform()).addComponent<RacePace>();
    pace.band = layout.pace;
    pace.player = player.position;
    pace.storage = &storage;
    for (Object* v : parts.opponents) pace.opponents.emplace_back(v->getComponent<kits::vehicles::AIDriver>());
    auto& referee = host.createObject("RaceReferee", &root.transform()).addComponent<RaceReferee>();
    referee.player = player.position;
    referee.storage = &storage;
    referee.decidedDelay = layout.decidedDelay;
    parts.referee = &referee;

    Object& startMarker = host.createObject("StartMarker", &root.transform());
    startMarker.transform().setLocalPosition(slot(starters - 1));
    startMarker.transform().setLocalEulerAngles({0, yawOf(heading), 0});
    parts.startMarker = &startMarker;

    // Intro views: the grid from above and behind (clear of the banner), from its side, and from
    // ahead; close enough that the toy vehicles fill a good part of the picture on a small screen.
    const Vec3 grid = (front + slot(starters - 1)) * 0.5f;
    start.cameras.emplace_back(
        introCamera(host, root, 0, grid - heading * 4.0f + Vec3{0, 7.0f, 0} + right * 2.0f, grid + heading * 1.0f));
    start.cameras.emplace_back(introCamera(host, root, 1, grid + right * 5.5f + Vec3{0, 1.8f, 0}, grid));
    start.cameras.emplace_back(introCamera(host, root, 2, grid + heading * 6.5f + Vec3{0, 1.5f, 0} - right * 1.5f, grid));
    start.counter = hud.counter;
    start.lapsText = hud.lapsText;
    start.positionText = hud.positionText;
    return parts;
}

} // namespace scenes
