/*
 * Reduces the browser's online flag and connection type to a small code, which the probe's
 * callback asks for anew and maps to NetworkReachability each time it runs.
 */
#include "engine/web/BrowserReachability.h"

#include <emscripten.h>

namespace {
// 0: offline, 1: cellular, 2: anything else online.
EM_JS(int, pp_reachability, (), {
    if (typeof navigator === "undefined" || navigator.onLine === false) return 0;
    var connection = navigator.connection;
    return connection && connection.type === "cellular" ? 1 : 2;
});
} // namespace

namespace engine::web {

ReachabilityProbe browserReachability() {
    return ReachabilityProbe([] {
        switch (pp_reachability()) {
        case 0:
            return NetworkReachability::NotReachable;
        case 1:
            return NetworkReachability::ReachableViaCarrierDataNetwork;
        // An online browser that reports no connection type ends up here as well.
        default:
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    });
}

} // namespace engine::web
