/*
 * Reduces the sleep timeout to a yes or no, so a change between two timeouts that both allow sleep
 * never reaches the page's script.
 */
#include "engine/web/ScreenWakeLock.h"

#include "engine/platform/AppServices.h"

#include <emscripten.h>

namespace {
EM_JS(void, pp_wake_lock_set, (int wanted), { Module["ppBrowser"].wakeLock.set(wanted !== 0); });
} // namespace

namespace engine::web {

void ScreenWakeLock::follow(int sleepTimeout) {
    const bool wanted = sleepTimeout == AppServices::NeverSleep;
    if (wanted == wanted_) return;
    wanted_ = wanted;
    pp_wake_lock_set(wanted ? 1 : 0);
}

} // namespace engine::web
