/*
 * Assembles the car scene in one pass and hands its parts to the set-up controller, which comes
 * from the gameplay screen, so that screen is built first. The level table then fills two parallel
 * lists, content roots and start markers, both indexed by level number minus one. The player car
 * follows with its hum, skins, recovery and course guidance, and the level 6 race is attached last
 * because it needs both the filled list and the finished car.
 */
#include "scenes/car/CarScene.h"

#include "scenes/common/EngineHum.h"
#include "scenes/common/SceneAudio.h"

#include "engine/render/MeshRenderer.h"
#include "game/SceneNames.h"
#include "engine/render/TextureFactory.h"
#include "game/effects/ChangeTexture.h"
#include "game/gameplay/CourseWayAhead.h"
#include "game/gameplay/EnemyHit.h"
#include "game/gameplay/Game_Controller.h"
#include "game/gameplay/VehicleRecovery.h"
#include "game/progress/_PlayerPrefs.h"
#include "kits/vehicles/ChaseCamera.h"
#include "kits/vehicles/ToyCarBuilder.h"
#include "kits/vehicles/VehicleController.h"
#include "scenes/car/CarRaceLayout.h"
#include "scenes/common/Decoration.h"
#include "scenes/common/GameplayScreen.h"
#include "scenes/common/RecoveryControls.h"
#include "scenes/common/ToyShapes.h"
#include "scenes/car/CarEnvironments.h"
#include "scenes/car/CarLevelBuilder.h"
#include "scenes/car/CarLevels.h"

namespace scenes {

namespace {

namespace colours = toy::colours;

// Fills the columns from fromX up to but not including toX over the full height. Nothing is
// clipped here, so the caller keeps the range inside the texture.
void paintStripe(engine::Texture& t, int fromX, int toX, engine::Rgba8 colour) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = fromX; x < toX; ++x) t.setPixel(x, y, colour);
}

} // namespace

// The textures are made once, on the first call. Later calls copy only the list, so a pixel
// changed through one copy shows for every holder of that skin.
std::vector<engine::TexturePtr> carSkins() {
    static const std::vector<engine::TexturePtr> skins = [] {
        using engine::TextureFactory;
        auto red = TextureFactory::gradient(32, 32, {1.0f, 0.80f, 0.2f, 1}, colours::red);
        auto blue = TextureFactory::solid(32, 32, colours::blue);
        paintStripe(*blue, 12, 20, TextureFactory::toRgba8(colours::white));
        auto checks = TextureFactory::checker(32, 32, 8, colours::green, colours::yellow);
        auto dots = TextureFactory::solid(32, 32, colours::orange);
        // Dots start at 4, 14 and 24 on both axes, giving nine squares of 4 by 4; the furthest
        // pixel is 27, inside the 32 wide texture.
        for (int y = 4; y < 32; y += 10)
            for (int x = 4; x < 32; x += 10)
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx)
                        dots->setPixel(x + dx, y + dy, TextureFactory::toRgba8(colours::cream));
        return std::vector<engine::TexturePtr>{red, blue, checks, dots};
    }();
    return skins;
}

void buildCarScene(engine::Host& host) {
    GameplayScreen screen = buildGameplayScreen(host, GameplayScreenParams{.skyTint = {0.58f, 0.82f, 0.98f, 1}});
    Game_Controller& setUp = *screen.setUp;

    // The order of the returned list becomes the environment index in the controller.
    for (engine::Object* environment : levels::buildCarEnvironments(host)) setUp.environments.emplace_back(environment);

    setUp.LPlay.resize(game::kLevelCount);
    setUp.levelPositions.resize(game::kLevelCount);
    engine::Object& markers = host.createObject("LevelPositions");
    for (const levels::CarLevel& level : levels::carLevels()) {
        // Level 10 goes to slot 9, so kLevelCount must be at least 10. Slots for levels missing
        // from the table, such as 2 and 3, keep their default value.
        const auto index = static_cast<std::size_t>(level.level - 1);
        setUp.LPlay[index] = levels::buildCarLevel(host, level);
        setUp.levelPositions[index] = levels::buildStartMarker(host, markers.transform(), level);
    }
    decorateCarScene(host, setUp.LPlay, setUp.levelPositions);

    kits::vehicles::ToyCarParams params;
    params.name = "PlayerCar";
    params.tag = "Player";
    params.color = engine::Color::white();
    params.settings = screen.vehicleSettings;
    engine::Object& car = kits::vehicles::buildToyCar(host, params);
    car.addComponent<EnemyHit>();
    addEngineHum(car, audio::carEngine());
    auto& paint = car.addComponent<ChangeTexture>();
    paint.textures = carSkins();
    // Without a "Body" child that has a renderer, paint.mat is left as it was.
    if (engine::Transform* body = car.transform().find("Body"))
        if (auto* renderer = body->object().getComponent<engine::MeshRenderer>()) paint.mat = renderer->sharedMaterial();
    // Seeded per level: each level shows its own skin, the same one every time it is played.
    paint.seed = 0x70c4a5u + static_cast<std::uint64_t>(_PlayerPrefs::GetCurrentLevelNumber());
    // The road is 3 m wide: a car further off it than a wobble takes it is off the way.
    VehicleRecovery& recovery =
        addVehicleRecovery(host, screen, car, {.standHeight = levels::kCarStandHeight, .reach = 7, .backOff = 10});
    auto& wayAhead = car.addComponent<CourseWayAhead>();
    wayAhead.vehicle = car.getComponent<kits::vehicles::VehicleController>();
    wayAhead.recovery = &recovery;
    car.setActive(false);
    setUp.player = car;
    // Looks up slot 5 of LPlay and adds nothing if that is empty, so it has to follow the level
    // loop.
    addCarRace(host, screen, car);
    screen.paintButton->onClick().subscribe(paint, [&paint] { paint.ChangeVahicleTexture(); });

    // Added after the set-up controller, so it snaps behind the car once the car is placed.
    auto& chase = screen.camera->addComponent<kits::vehicles::ChaseCamera>();
    chase.target = car;
}

} // namespace scenes
