// Keeps what system libraries print straight to stderr while the window and the sound device
// start (the display server's, the GL driver's and the sound library's chatter) out of the
// player's terminal. Between begin() and end() the process's stderr goes into a pipe that a
// reader thread empties; the host's log keeps echoing to the real terminal meanwhile, so the
// game's own warnings and errors still show. end() puts stderr back and hands over the lines
// that were held, for the log (the game shows them with --verbose).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class QuietStderr {
public:
    // Null when stderr cannot be redirected (then nothing is held back).
    static std::unique_ptr<QuietStderr> begin();
    // Ends the quiet spell if end() was not called; the held lines are dropped.
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

    // Puts stderr back and returns the held lines in the order they came; later calls return none.
    std::vector<std::string> end();

private:
    QuietStderr(int savedStderr, int readEnd);
    void readAll();

    int savedStderr_;
    int readEnd_;
    bool ended_ = false;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::string held_;
    std::thread reader_;
};

} // namespace engine
