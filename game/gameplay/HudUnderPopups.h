// Keeps a level's heads-up display under the gameplay screen's popups and loading panels: while any
// of them is shown (pause, fail, result, rate, control settings, loading) the HUD's canvas groups are
// clear and let taps through, so no readout, alarm or gauge draws over a popup. Checked after every
// update of the frame, so a popup and the hidden HUD show in the same frame.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

class HudUnderPopups : public engine::Behaviour {
public:
    // The groups over the HUD's parts (set in the scene).
    std::vector<engine::Ref<engine::CanvasGroup>> hud;
    // Views the HUD draws in a corner of the screen (the radar): switched off while covered.
    std::vector<engine::Ref<engine::Camera>> views;

protected:
    void lateUpdate() override;

private:
    bool covered_ = false;
};
