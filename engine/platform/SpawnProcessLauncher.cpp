#include "engine/platform/SpawnProcessLauncher.h"

#include "engine/core/Log.h"

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

SpawnProcessLauncher::~SpawnProcessLauncher() {
    // Children still running are left to finish on their own (a browser must outlive the game); the
    // ones already done are reaped so none lingers as a zombie while we shut down.
    reapFinished();
}

bool SpawnProcessLauncher::launch(const std::vector<std::string>& arguments) {
    reapFinished();
    if (arguments.empty() || arguments.front().empty()) {
        Log::error("cannot start a program: no program given");
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The child gets no stdin of ours: an opener that prompts must not steal the terminal the game runs in.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int result = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        Log::error("cannot start \"" + arguments.front() + "\": " + std::strerror(result));
        return false;
    }
    children_.push_back(child);
    return true;
}

std::size_t SpawnProcessLauncher::runningCount() {
    reapFinished();
    return children_.size();
}

void SpawnProcessLauncher::reapFinished() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        return result == child || result < 0;
    });
}

} // namespace engine
