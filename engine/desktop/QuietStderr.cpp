#include "engine/desktop/QuietStderr.h"

#include <cstdio>
#include <poll.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<QuietStderr> QuietStderr::begin() {
    std::fflush(stderr);
    int ends[2];
    if (pipe(ends) != 0) return nullptr;
    const int saved = dup(STDERR_FILENO);
    if (saved < 0 || dup2(ends[1], STDERR_FILENO) < 0) {
        if (saved >= 0) close(saved);
        close(ends[0]);
        close(ends[1]);
        return nullptr;
    }
    // Only stderr holds the writing end now: the reader sees the end of the pipe once it goes back.
    close(ends[1]);
    std::unique_ptr<QuietStderr> quiet(new QuietStderr(saved, ends[0]));
    if (FILE* terminal = fdopen(dup(saved), "w")) Log::setEchoStream(terminal);
    return quiet;
}

QuietStderr::QuietStderr(int savedStderr, int readEnd)
    : savedStderr_(savedStderr), readEnd_(readEnd), reader_([this] { readAll(); }) {}

QuietStderr::~QuietStderr() {
    end();
}

void QuietStderr::readAll() {
    char buffer[4096];
    for (;;) {
        // Polled, so the reader also stops when something else (a library's copy of stderr)
        // still holds the pipe open after stderr went back.
        pollfd ready{.fd = readEnd_, .events = POLLIN, .revents = 0};
        const int events = poll(&ready, 1, 50);
        if (events == 0) {
            if (stopping_) return;
            continue;
        }
        if (events < 0) return;
        const ssize_t n = read(readEnd_, buffer, sizeof buffer);
        if (n <= 0) return;
        std::lock_guard<std::mutex> lock(mutex_);
        // A library stuck in a loop must not fill the memory: the first lines are the telling ones.
        if (held_.size() < 64 * 1024) held_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::vector<std::string> QuietStderr::end() {
    if (ended_) return {};
    ended_ = true;
    std::fflush(stderr);
    FILE* echo = Log::echoStream();
    Log::setEchoStream(nullptr);
    if (echo) std::fclose(echo);
    dup2(savedStderr_, STDERR_FILENO);
    close(savedStderr_);
    stopping_ = true;
    reader_.join();
    close(readEnd_);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < held_.size()) {
        std::size_t stop = held_.find('\n', start);
        if (stop == std::string::npos) stop = held_.size();
        if (stop > start) lines.push_back(held_.substr(start, stop - start));
        start = stop + 1;
    }
    return lines;
}

} // namespace engine
