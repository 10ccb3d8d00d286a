// The desktop's ProcessLauncher: posix_spawnp with the argument list as given, reaping finished children.
#pragma once

#include "engine/platform/ProcessLauncher.h"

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
    // Children started and not yet seen to end.
    std::size_t runningCount();

private:
    void reapFinished();
    std::vector<pid_t> children_;
};

} // namespace engine
