/*
 * Copies the page's latest orientation into a local array and turns it into the input's
 * acceleration when its time stamp is new. Built without Emscripten, the method does nothing.
 */
#include "engine/web/DeviceTilt.h"

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/input/OrientationGravity.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::web {

void DeviceTilt::beginFrame(Host& host) {
#ifdef __EMSCRIPTEN__
    // One reading: its time stamp (negative: none yet), beta, gamma, the screen's angle.
    double reading[4] = {-1, 0, 0, 0};
    // HEAPF64 is indexed in doubles, so the byte address is divided by 8: address 4096 becomes
    // index 512.
    EM_ASM(
        {
            var o = window.ppPage && window.ppPage.orientation;
            if (!o) return;
            HEAPF64[($0 >> 3) + 0] = o.stamp;
            HEAPF64[($0 >> 3) + 1] = o.beta;
            HEAPF64[($0 >> 3) + 2] = o.gamma;
            HEAPF64[($0 >> 3) + 3] = o.screenAngle;
        },
        reading);
    // A repeated stamp is skipped, so an old reading does not overwrite the input's tilt every
    // frame.
    if (reading[0] < 0 || reading[0] == lastStamp_) return;
    lastStamp_ = reading[0];
    host.service<Input>().setAcceleration(gravityFromOrientation(static_cast<float>(reading[1]),
                                                                 static_cast<float>(reading[2]),
                                                                 static_cast<float>(reading[3])));
#else
    (void)host;
#endif
}

} // namespace engine::web
