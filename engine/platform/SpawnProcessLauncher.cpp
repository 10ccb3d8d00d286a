#include "engine/platform/SpawnProcessLauncher.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

SpawnProcessLauncher::~SpawnProcessLauncher() {
    // Children still running are left to finish on their own (a browser must outlive the game); the
    // ones already done are reaped so none lingers as a zombie while we shut down.
    reapFinished();
    poll();
    // A child still writing then gets a closed pipe, which a program that opens links survives.
    for (Output& output : outputs_) close(output.fd);
}

bool SpawnProcessLauncher::drain(Output& output) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(output.fd, buffer, sizeof buffer);
        if (got > 0) {
            output.partial.append(buffer, static_cast<std::size_t>(got));
            // A chatty child cannot fill our memory: an endless line is cut.
            if (output.partial.size() > 64 * 1024) output.partial.resize(64 * 1024);
            continue;
        }
        const bool open = got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        std::size_t start = 0;
        for (std::size_t end; (end = output.partial.find('\n', start)) != std::string::npos; start = end + 1)
            if (end > start) Log::info(output.program + ": " + output.partial.substr(start, end - start));
        output.partial.erase(0, start);
        if (!open && !output.partial.empty()) {
            Log::info(output.program + ": " + output.partial);
            output.partial.clear();
        }
        return open;
    }
}

void SpawnProcessLauncher::poll() {
    std::erase_if(outputs_, [](Output& output) {
        if (drain(output)) return false;
        close(output.fd);
        return true;
    });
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
    int pipeEnds[2] = {-1, -1};
    const bool piped = pipe2(pipeEnds, O_CLOEXEC) == 0;
    if (piped) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    } else {
        // Without a pipe it still must not talk on the player's terminal.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t child = 0;
    const int result = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (piped) close(pipeEnds[1]);
    if (result != 0) {
        if (piped) close(pipeEnds[0]);
        Log::error("cannot start \"" + arguments.front() + "\": " + std::strerror(result));
        return false;
    }
    if (piped) {
        fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
        outputs_.push_back({pipeEnds[0], arguments.front(), {}});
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
