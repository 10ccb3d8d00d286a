// The game's five scenes by name, and which gameplay scene each level is played in.
// Shared by the menus (game/) and the scene builders (scenes/).
#pragma once

namespace game {

inline constexpr const char* kMainMenuScene = "0_MainMenu";
inline constexpr const char* kLevelSelectionScene = "1_LevelSelection";
inline constexpr const char* kHeliScene = "RC Heli OI";
inline constexpr const char* kBoatScene = "Boat Racing";
inline constexpr const char* kCarScene = "RC Car OI";

enum class LevelVehicle { Car, Helicopter, Boat };

inline constexpr int kLevelCount = 12;

// Levels 1, 4, 6, 7, 10 drive the car, 2, 5, 8, 11 fly the helicopter, 3, 9, 12 steer the boat.
constexpr LevelVehicle vehicleForLevel(int level) {
    switch (level) {
    case 1:
    case 4:
    case 6:
    case 7:
    case 10: return LevelVehicle::Car;
    case 2:
    case 5:
    case 8:
    case 11: return LevelVehicle::Helicopter;
    default: return LevelVehicle::Boat;
    }
}

constexpr const char* sceneForLevel(int level) {
    switch (vehicleForLevel(level)) {
    case LevelVehicle::Car: return kCarScene;
    case LevelVehicle::Helicopter: return kHeliScene;
    case LevelVehicle::Boat: break;
    }
    return kBoatScene;
}

// Races are decided by finishing position: levels 3, 6, 9 and 12.
constexpr bool isRaceLevel(int level) { return level == 3 || level == 6 || level == 9 || level == 12; }

} // namespace game
