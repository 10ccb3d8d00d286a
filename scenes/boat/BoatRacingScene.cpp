/*
 * Puts together the boat racing scene: the water and its shores first, then one player boat with
 * its HUD and camera, and last a race root for each level. The races share the same player racer
 * and HUD, while the course and the opponents come from each level's layout. The roots, the start
 * markers and the boat are handed to the Game_Controller in setUp, and the races and the boat are
 * left switched off.
 */
#include "scenes/boat/BoatRacingScene.h"

#include "scenes/common/EngineHum.h"
#include "scenes/common/SceneAudio.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "game/gameplay/Game_Controller.h"
#include "game/racing/RaceStartHold.h"
#include "kits/vehicles/BoatController.h"
#include "kits/vehicles/ChaseCamera.h"
#include "kits/vehicles/RunRecorder.h"
#include "kits/vehicles/ToyBoatBuilder.h"
#include "kits/vehicles/WaterSurface.h"
#include "scenes/boat/BoatRaceLayouts.h"
#include "scenes/common/Decoration.h"
#include "scenes/common/GameplayScreen.h"
#include "scenes/common/RecoveryControls.h"
#include "scenes/race/RaceBuilder.h"
#include "scenes/race/RacePaint.h"
#include "scenes/common/ToyShapes.h"

namespace scenes {

using engine::Object;
using engine::Vec3;

namespace {

// Half the side of the square of open water: the shores' inner faces stand at -90 and 90 on both
// axes.
constexpr float kLakeHalf = 90;
constexpr float kBoatMarkerHeight = 0.65f;
constexpr int kRaceLevels[] = {3, 9, 12};

void buildLake(engine::Host& host) {
    auto lake = std::make_shared<engine::Material>("Standard", "Lake water");
    lake->setMainTexture(racepaint::waterTile());
    // A ripple tile every 10 m or so.
    lake->setMainTextureScale({22, 22});
    Object& water = toy::shape(host, nullptr, "Water", engine::MeshFactory::plane(2 * kLakeHalf + 40, 48), lake,
                               {0, 0, 0});
    auto& surface = water.addComponent<kits::vehicles::WaterSurface>();
    surface.mesh = water.getComponent<engine::MeshFilter>();
    // The lake bed, far under the hulls, and the shores that stop a boat at the edge.
    toy::block(host, nullptr, "LakeBed", {2 * kLakeHalf + 40, 1, 2 * kLakeHalf + 40}, {0, -4, 0},
               toy::colours::teal);
    Object& shore = host.createObject("Shore");
    // Each shore is 2 * 90 + 2 * 16 = 212 m long, so neighbours overlap at the corners and leave
    // no gap for a boat.
    const float w = 16, len = 2 * kLakeHalf + 2 * w;
    struct Side {
        const char* name;
        Vec3 at, size;
    };
    const Side sides[] = {{"ShoreNorth", {0, 0.4f, kLakeHalf + w / 2}, {len, 1.6f, w}},
                          {"ShoreSouth", {0, 0.4f, -kLakeHalf - w / 2}, {len, 1.6f, w}},
                          {"ShoreEast", {kLakeHalf + w / 2, 0.4f, 0}, {w, 1.6f, len}},
                          {"ShoreWest", {-kLakeHalf - w / 2, 0.4f, 0}, {w, 1.6f, len}}};
    for (const Side& s : sides) {
        toy::block(host, &shore.transform(), s.name, s.size, s.at, toy::colours::yellow);
        // Grass on the outer part of the shore, sand at the water's edge.
        Vec3 outward = glm::normalize(Vec3{s.at.x, 0, s.at.z});
        // outward is a unit vector along x or z, so the test against 0.5 finds the axis across the
        // shore. The grass keeps 0.6 of the 16 m there, 9.6 m, and moves out by 3.2 m: it covers
        // 96.4 to 106, flush with the shore's outer edge, and leaves 6.4 m of sand.
        Vec3 grassSize = s.size;
        (std::abs(outward.x) > 0.5f ? grassSize.x : grassSize.z) *= 0.6f;
        toy::block(host, &shore.transform(), "Grass", {grassSize.x, 0.3f, grassSize.z},
                   s.at + outward * (w * 0.2f) + Vec3{0, 0.9f, 0}, toy::colours::green, toy::Solid::None);
    }
    // Trees along the shores, a jetty and a lighthouse.
    for (int i = 0; i < 12; ++i) {
        // Twelve trees make eleven gaps, so t runs evenly from -80 to 80. Each step plants one
        // tree on the north shore and one on the west; 1.2 is the height of the shore's top.
        float t = -kLakeHalf + 10 + static_cast<float>(i) * (2 * kLakeHalf - 20) / 11;
        for (Vec3 at : {Vec3{t, 1.2f, kLakeHalf + 8}, Vec3{-kLakeHalf - 8, 1.2f, t}}) {
            toy::column(host, &shore.transform(), "Trunk", 0.35f, 3, at + Vec3{0, 1.5f, 0}, toy::colours::brown,
                        toy::Solid::None);
            toy::ball(host, &shore.transform(), "Leaves", 2.0f, at + Vec3{0, 3.6f, 0},
                      i % 3 ? toy::colours::darkGreen : toy::colours::green, toy::Solid::None);
        }
    }
    // The jetty reaches from z = -94 to -74, so 4 m of it rest on the south shore and 16 m stand
    // over the water.
    toy::block(host, &shore.transform(), "Jetty", {4, 0.4f, 20}, {60, 0.6f, -kLakeHalf + 6}, toy::colours::wood);
    for (float z : {-8.0f, 0.0f, 8.0f})
        for (float x : {58.2f, 61.8f})
            toy::column(host, &shore.transform(), "JettyPost", 0.2f, 2.4f, {x, -0.2f, -kLakeHalf + 6 + z},
                        toy::colours::brown, toy::Solid::None);
    const Vec3 lighthouse{kLakeHalf + 6, 0, kLakeHalf + 6};
    toy::column(host, &shore.transform(), "Lighthouse", 2.5f, 14, lighthouse + Vec3{0, 7, 0}, toy::colours::white);
    toy::column(host, &shore.transform(), "LighthouseStripe", 2.55f, 1.6f, lighthouse + Vec3{0, 8, 0},
                toy::colours::red, toy::Solid::None);
    toy::ball(host, &shore.transform(), "LighthouseLamp", 1.6f, lighthouse + Vec3{0, 14.8f, 0}, toy::colours::yellow,
              toy::Solid::None);
}

Object& opponentBoat(engine::Host& host, const RaceOpponent& op, int index, const Vec3& position,
                     const engine::Quat& rotation, engine::Transform& parent) {
    kits::vehicles::ToyBoatParams p;
    p.name = op.name;
    p.tag = "Enemy";
    p.position = position;
    p.rotation = rotation;
    p.color = op.color;
    p.cabinColor = toy::colours::white;
    // The seed follows the index, so opponents with different indices get different spray; index 0
    // gets seed 2.
    p.spraySeed = static_cast<std::uint64_t>(index + 2);
    return kits::vehicles::buildToyBoat(host, p, &parent);
}

} // namespace

void buildBoatRacing(engine::Host& host) {
    GameplayScreen screen = buildGameplayScreen(host, {.skyTint = {0.50f, 0.78f, 1.0f, 1}});
    buildLake(host);

    kits::vehicles::ToyBoatParams playerParams;
    playerParams.name = "Player Boat";
    playerParams.settings = screen.vehicleSettings;
    Object& boat = kits::vehicles::buildToyBoat(host, playerParams);
    auto* controller = boat.getComponent<kits::vehicles::BoatController>();
    addEngineHum(boat, audio::boatEngine());
    boat.addComponent<RaceStartHold>().vehicle = controller;
    RaceHud hud = buildRaceHud(*screen.hud);
    // One racer serves all three levels, so it takes a single lap count. No layout sets laps
    // itself, which makes level 3's value equal to the others'; a level with its own count would
    // need more than this.
    const int laps = boatRaceLayout(3).laps;
    PlayerRacer racer = equipPlayerRacer(host, boat, hud, laps, kBoatMarkerHeight, true);

    // The recorder sits on an object of its own, so switching the boat off below does not switch
    // the recorder off too.
    host.createObject("VehicleManager").addComponent<kits::vehicles::RunRecorder>().vehicle = controller;
    auto& chase = screen.camera->addComponent<kits::vehicles::ChaseCamera>();
    chase.target = boat;
    chase.distance = 3.2f;
    chase.height = 1.3f;

    Game_Controller& setUp = *screen.setUp;
    // Level n lives at index n - 1, so level 12 needs twelve slots. The loop below fills only 2, 8
    // and 11 of the roots and start markers.
    setUp.LPlay.resize(12);
    setUp.levelPositions.resize(12);
    setUp.cameraPositions.resize(12);
    // The factory holds host by reference, so host must outlive every copy of it.
    OpponentFactory makeBoat = [&host](const RaceOpponent& op, int index, const Vec3& position,
                                       const engine::Quat& rotation, engine::Transform& parent) -> Object& {
        return opponentBoat(host, op, index, position, rotation, parent);
    };
    for (int level : kRaceLevels) {
        Object& root = host.createObject("Level" + std::to_string(level));
        RaceParts parts = buildRace(host, boatRaceLayout(level), root, racer, hud, makeBoat, kBoatMarkerHeight);
        root.setActive(false);
        setUp.LPlay[static_cast<std::size_t>(level - 1)] = root;
        setUp.levelPositions[static_cast<std::size_t>(level - 1)] = parts.startMarker;
    }
    // The buoys mark a course about 20 m wide.
    addVehicleRecovery(host, screen, boat,
                       {.standHeight = boatRaceLayout(3).standHeight, .reach = boatRaceLayout(3).lineWidth / 2, .backOff = 4});
    boat.setActive(false);
    setUp.player = boat;
    // This comes last because it reads the roots and start markers that the loop has filled in.
    decorateBoatScene(host, setUp.LPlay, setUp.levelPositions);
}

} // namespace scenes
