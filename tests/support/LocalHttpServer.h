// A real HTTP server on 127.0.0.1 for tests: binds a free port at once, takes handlers, answers after
// start(), and stops (joining its threads) when destroyed.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace testsupport {

class LocalHttpServer {
public:
    using Handler = httplib::Server::Handler;

    LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer();

    // Register before start(): the server's handler tables are not guarded once it answers.
    void get(const std::string& pattern, Handler handler);
    void post(const std::string& pattern, Handler handler);
    // Returns once the server accepts connections.
    void start();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path` (which starts with '/').
    std::string url(std::string_view path) const;

    // For handlers that stall on purpose: sleeps up to `limit`, returning false early once the server is
    // stopping, so a stalled handler never holds up the test's end.
    bool holdFor(std::chrono::milliseconds limit);
    bool stopping() const { return stopping_; }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable stopped_;
};

} // namespace testsupport
