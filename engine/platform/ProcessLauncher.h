// Starts an outside program from an argument list (never through a shell). Replaceable in tests.
#pragma once

#include <string>
#include <vector>

namespace engine {

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // arguments[0] is the program, looked up on PATH. Returns once it is started, not when it ends;
    // false when it could not be started (logged).
    virtual bool launch(const std::vector<std::string>& arguments) = 0;
    // Once a frame: what the started programs said so far goes to the log.
    virtual void poll() {}
};

} // namespace engine
