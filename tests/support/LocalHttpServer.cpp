/*
 * Runs an httplib server on a background thread so tests can make real requests. The constructor
 * claims the port, handlers are registered next, and start() launches the thread and polls until
 * it listens. The destructor raises a flag that wakes handlers waiting in holdFor(), then stops
 * the server and joins.
 */
#include "tests/support/LocalHttpServer.h"

#include <stdexcept>

namespace testsupport {

LocalHttpServer::LocalHttpServer() {
    // Short keep-alive so connections a client left open do not delay the stop.
    server_.set_keep_alive_timeout(1);
    server_.set_read_timeout(std::chrono::seconds(2));
    server_.set_write_timeout(std::chrono::seconds(2));
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("LocalHttpServer: could not bind 127.0.0.1");
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Set under the lock, or a handler in holdFor() could test the flag, miss the notify and
        // sleep out its limit.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void LocalHttpServer::get(const std::string& pattern, Handler handler) {
    server_.Get(pattern, std::move(handler));
}
void LocalHttpServer::post(const std::string& pattern, Handler handler) {
    server_.Post(pattern, std::move(handler));
}

void LocalHttpServer::start() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("LocalHttpServer: did not start listening");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string LocalHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

bool LocalHttpServer::holdFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // The wait returns the predicate's value, so an undisturbed wait yields false, negated to
    // true.
    return !stopped_.wait_for(lock, limit, [this] { return stopping_.load(); });
}

} // namespace testsupport
