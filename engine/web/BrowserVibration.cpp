#include "engine/web/BrowserVibration.h"

#include "engine/platform/AppServices.h"

#include <emscripten.h>

namespace {
EM_JS(void, pp_vibrate, (int milliseconds), {
    try {
        if (navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
    }
});
} // namespace

namespace engine::web {

void BrowserVibration::follow(const AppServices& app) {
    const int count = app.vibrationCount();
    if (count == countSeen_) return;
    // Several in one frame are one buzz: the device cannot tell them apart.
    countSeen_ = count;
    pp_vibrate(buzzMilliseconds);
}

} // namespace engine::web
