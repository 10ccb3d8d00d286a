#include "scenes/car/CarRaceLayout.h"

#include "game/gameplay/Game_Controller.h"
#include "game/racing/RaceStartHold.h"
#include "kits/vehicles/RunRecorder.h"
#include "kits/vehicles/ToyCarBuilder.h"
#include "kits/vehicles/VehicleController.h"
#include "scenes/common/GameplayScreen.h"
#include "scenes/race/RaceBuilder.h"
#include "scenes/car/CarLevels.h"

namespace scenes {

namespace {

constexpr int kLevel = 6;
constexpr float kCarMarkerHeight = 0.55f;

RaceLayout circuit() {
    RaceLayout l;
    l.level = kLevel;
    // The asphalt oval of the race circuit, driven the way its start line faces (+x first).
    l.controlPoints = {{-20, -30}, {0, -30},  {25, -30},  {35, -24},  {38, -12},  {38, 12},  {35, 24}, {25, 30},
                       {0, 30},    {-25, 30}, {-35, 24}, {-38, 12}, {-38, -12}, {-35, -24}, {-28, -30}};
    l.height = 0;
    l.standHeight = 0.3f;
    l.lineWidth = 12;
    l.spacing = 5;
    // The level's own content already has its two speed pads on the straights.
    l.pads = {};
    l.opponents = {{"Zoom", 0.5f, 9.8f, 6.2f, {1.0f, 0.62f, 0.12f, 1}, -2.2f},
                   {"Vroom", 0.6f, 9.8f, 6.2f, {0.55f, 0.85f, 0.25f, 1}, 2.2f},
                   {"Dash", 0.7f, 9.8f, 6.2f, {0.62f, 0.40f, 0.90f, 1}, -1.2f}};
    // The fastest race (the game runs at 1.5 here): the narrowest band.
    l.pace = {.lead = 11, .stiffness = 0.04f, .followSeconds = 6, .slowest = 0.3f, .fastest = 1.0f};
    // The car scene's own start of level 6; the opponents line up ahead of it.
    if (const levels::CarLevel* table = levels::carLevel(kLevel)) l.playerStart = table->start.position;
    l.gridRow = 1.6f;
    return l;
}

engine::Object& opponentCar(engine::Host& host, const RaceOpponent& op, const engine::Vec3& position,
                            const engine::Quat& rotation, engine::Transform& parent) {
    kits::vehicles::ToyCarParams p;
    p.name = op.name;
    p.tag = "Enemy";
    p.position = position;
    p.rotation = rotation;
    p.color = op.color;
    return kits::vehicles::buildToyCar(host, p, &parent);
}

} // namespace

const RaceLayout& carRaceLayout() {
    static const RaceLayout layout = circuit();
    return layout;
}

void addCarRace(engine::Host& host, const GameplayScreen& screen, engine::Object& playerCar) {
    Game_Controller& setUp = *screen.setUp;
    engine::Object* root = setUp.LPlay[kLevel - 1].get();
    if (!root) return;
    if (engine::Transform* goal = root->transform().find("Goal")) goal->object().setActive(false);

    auto* controller = playerCar.getComponent<kits::vehicles::VehicleController>();
    playerCar.addComponent<RaceStartHold>().vehicle = controller;
    host.createObject("VehicleManager").addComponent<kits::vehicles::RunRecorder>().vehicle = controller;
    RaceHud hud = buildRaceHud(*screen.hud);
    PlayerRacer racer = equipPlayerRacer(host, playerCar, hud, carRaceLayout().laps, kCarMarkerHeight, false);
    // The car's chase camera sits close: a smaller badge keeps the road ahead in view.
    racer.placePlane->transform().setLocalScale({0.65f, 0.65f, 0.65f});
    for (engine::Component* part : racer.trackerParts) setUp.raceComponents.emplace_back(part);

    OpponentFactory makeCar = [&host](const RaceOpponent& op, int, const engine::Vec3& position,
                                      const engine::Quat& rotation, engine::Transform& parent) -> engine::Object& {
        return opponentCar(host, op, position, rotation, parent);
    };
    buildRace(host, carRaceLayout(), *root, racer, hud, makeCar, kCarMarkerHeight);
}

} // namespace scenes
