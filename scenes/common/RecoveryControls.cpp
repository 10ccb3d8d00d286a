/*
 * Fits a vehicle with VehicleRecovery and gives it a reset button and a screen fade on the
 * gameplay screen. The screen has to be built first; a screen without controls or canvas goes
 * without the matching piece.
 */
#include "scenes/common/RecoveryControls.h"

#include "engine/controls/HoldButton.h"
#include "engine/ui/CanvasGroup.h"
#include "game/gameplay/VehicleRecovery.h"
#include "kits/vehicles/VehicleController.h"
#include "scenes/common/SceneUi.h"

namespace scenes {

VehicleRecovery& addVehicleRecovery(engine::Host& host, const GameplayScreen& screen, engine::Object& vehicle,
                                    const RecoveryFit& fit) {
    (void)host;
    auto& recovery = vehicle.addComponent<VehicleRecovery>();
    // Looked up once, so the vehicle should already carry its VehicleController when this is
    // called.
    recovery.vehicle = vehicle.getComponent<kits::vehicles::VehicleController>();
    recovery.standHeight = fit.standHeight;
    recovery.reach = fit.reach;
    recovery.backOff = fit.backOff;
    if (screen.controls) {
        // Above the brake and gas pedals, away from the steering thumb.
        engine::Object& reset = ui::panel(*screen.controls, VehicleRecovery::kResetButton,
                                          ui::centred({130, 70}, {540, -115}), ui::palette::sun);
        ui::label(reset, "Caption", engine::RectTransformDesc::stretched(), "Reset", 28, ui::palette::ink);
        // The button publishes under the same constant that names its panel, so there is one name
        // to change.
        reset.addComponent<engine::HoldButton>(
            engine::HoldButtonDesc{.buttonName = VehicleRecovery::kResetButton});
    }
    if (screen.canvas) {
        // Drawn over everything, catching no pointers, clear until a recovery dims it.
        engine::Object& fade = ui::panel(*screen.canvas, "RecoveryFade",
                                         engine::RectTransformDesc::stretched(), {0.05f, 0.08f, 0.15f, 1});
        // The panel's own colour is opaque; the group's alpha, 0 at the start, is what keeps it
        // unseen.
        recovery.fade = &fade.addComponent<engine::CanvasGroup>(
            engine::CanvasGroupDesc{.alpha = 0, .blocksRaycasts = false, .interactable = false});
    }
    return recovery;
}

} // namespace scenes
