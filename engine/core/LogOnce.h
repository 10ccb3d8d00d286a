// A fault met on every frame or step (a set-up fault of a behaviour) said once: each text is logged the
// first time this LogOnce is given it only, so the log keeps room for everything else. Kept as a member,
// so each object still reports its own faults.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class LogOnce {
public:
    // True when this call logged it (the first time), false when it had been said already.
    bool error(std::string_view text) {
        if (std::find(said_.begin(), said_.end(), text) != said_.end()) return false;
        said_.emplace_back(text);
        Log::error(text);
        return true;
    }

private:
    std::vector<std::string> said_;
};

} // namespace engine
