// What a path mover does at the end of an open path (a closed path simply goes round).
#pragma once

namespace kits::paths {

enum class PathEndMode {
    Loop,     // start again from the first point (a closed path goes round without a jump)
    PingPong, // turn round and go back, end to end
    Once      // stop at the end
};

} // namespace kits::paths
