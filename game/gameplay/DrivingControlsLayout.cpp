/*
 * Compares the active state of each control with what the scheme calls for every frame, and
 * toggles it only when they differ, so an unchanged layout causes no setActive calls.
 */
#include "game/gameplay/DrivingControlsLayout.h"

void DrivingControlsLayout::lateUpdate() {
    const kits::vehicles::VehicleSettings* chosen = settings.get();
    // With no settings object the layout falls back to the steer buttons.
    const auto style = chosen ? chosen->style() : kits::vehicles::MobileControlStyle::Buttons;
    for (auto& button : steerButtons)
        if (engine::Object* b = button.get(); b && b->activeSelf() != (style == kits::vehicles::MobileControlStyle::Buttons))
            b->setActive(!b->activeSelf());
    if (engine::Object* w = wheel.get();
        w && w->activeSelf() != (style == kits::vehicles::MobileControlStyle::SteeringWheel))
        w->setActive(!w->activeSelf());
}
