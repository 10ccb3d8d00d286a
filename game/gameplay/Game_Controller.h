// The level set-up of a gameplay scene: switches on the current level's environment variant
// and its own content, places the vehicle (and in the helicopter levels the camera) at the
// level's markers, switches on the race read-outs in the car race, holds the control scheme the
// player picks in the control-settings popup, and turns the sky slowly.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "kits/vehicles/VehicleSettings.h"

class GamePlayScript;

class Game_Controller : public engine::Behaviour {
public:
    using Objects = std::vector<engine::Ref<engine::Object>>;

    // Index N-1 for level N; only the levels that use this scene need entries.
    Objects LPlay;
    // Where the vehicle starts in level N (the marker's local position and rotation angles).
    Objects levelPositions;
    // The scene's environment variants, hidden until set up.
    Objects environments;
    // Camera markers of levels 2, 5, 8 and 11.
    Objects cameraPositions;
    engine::Ref<engine::Object> mainCamera;
    engine::Ref<engine::Object> player;
    static inline engine::Ref<Game_Controller> Static;
    engine::Ref<kits::vehicles::VehicleSettings> vehicleSettings;
    // The player's race read-outs switched on in level 6 (the position tracker's components on
    // the player's vehicle; the racing content fills this list).
    std::vector<engine::Ref<engine::Component>> raceComponents;

    // The control-scheme buttons of the settings popup.
    void TouchScreenControls();
    void SteeringControls();
    void TiltControls();

    // The two halves of the set-up: at creation and before the first frame.
    void StartGame();
    void SetInitial();

protected:
    // Registers, sets up the level's environment and camera, and starts on touch buttons. The
    // gameplay screen must have registered itself already (it is created first).
    void awake() override;
    void start() override;
    void fixedUpdate() override;

private:
    void PositonPlayer(engine::Object& obj, const engine::Vec3& pos, const engine::Vec3& rot);
    void ChooseScheme(kits::vehicles::MobileControlStyle style, void (GamePlayScript::*highlight)());
    void SwitchEnvironment(int index);
    void SetMainCamera(bool active);
    void CameraToMarker(int level);
};
