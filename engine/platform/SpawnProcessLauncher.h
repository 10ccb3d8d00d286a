// The desktop's ProcessLauncher: posix_spawnp with the argument list as given, reaping finished children.
// What a child writes (a browser starting talks a lot) goes to the game's log, never to the player's
// terminal: its output and errors run into a pipe that poll() empties into log lines.
#pragma once

#include "engine/platform/ProcessLauncher.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

class SpawnProcessLauncher final : public ProcessLauncher {
public:
    SpawnProcessLauncher() = default;
    SpawnProcessLauncher(const SpawnProcessLauncher&) = delete;
    SpawnProcessLauncher& operator=(const SpawnProcessLauncher&) = delete;
    ~SpawnProcessLauncher() override;

    bool launch(const std::vector<std::string>& arguments) override;
    void poll() override;
    // Children started and not yet seen to end.
    std::size_t runningCount();

private:
    void reapFinished();
    struct Output {
        int fd = -1;
        std::string program;
        std::string partial;
    };
    // Reads what is there without waiting; logs whole lines (and the rest once the pipe closes).
    static bool drain(Output& output);
    std::vector<pid_t> children_;
    std::vector<Output> outputs_;
};

} // namespace engine
