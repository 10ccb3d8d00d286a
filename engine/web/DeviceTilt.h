// The browser's device orientation as the input's tilt: each frame the latest orientation the
// page saw (page.js keeps it in `ppPage.orientation`: beta, gamma and the screen's angle) becomes
// Input::acceleration, so the tilt control style steers on a phone or a tablet. Until the device
// has reported an orientation (a desktop browser never does) the input's tilt is left alone, so a
// pad's tilt still works there.
#pragma once

#include "engine/core/HostService.h"

namespace engine::web {

class DeviceTilt : public HostService {
public:
    void beginFrame(Host& host) override;

private:
    double lastStamp_ = -1;
};

} // namespace engine::web
