// Web requests, advanced by poll() once a frame on the main thread: nothing blocks. The bytes move
// through the platform's WebTransport (libcurl on the desktop, the Fetch API in a browser). Every request
// is bounded by the WebLimits and fetches only http and https (file: only inside the local content
// folder); redirects go to http and https only. Only so many transfers run at once, in all and per host;
// the rest wait in the order asked. Images are decoded (and shrunk, when asked) on the engine's worker
// thread and handed over by a later poll, so a large picture never stalls a frame; one poll hands over
// finished work only within its time budget. Requests and their handles are only ever touched on the
// main thread.
#pragma once

#include "engine/platform/BackgroundWorker.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/WebLimits.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebTransport.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace engine {

struct Settings;

// The size an image request is kept at: larger pictures are shrunk to fit, in proportion. 0: as sent.
struct ImageFit {
    int maxWidth = 0;
    int maxHeight = 0;
};

class WebClient {
public:
    // Seconds on a steady clock; tests set their own to check the poll's budget.
    using Clock = std::function<double()>;

    // `localContentDirectory` empty: no file: address is fetched at all.
    explicit WebClient(WebLimits limits = {}, std::filesystem::path localContentDirectory = {});
    explicit WebClient(const Settings& settings);
    // The same over a transport of the caller's (made with the same limits).
    WebClient(WebLimits limits, std::filesystem::path localContentDirectory, std::unique_ptr<WebTransport> transport);
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;
    // Requests still running end as failed ("cancelled"), so no handle waits forever.
    ~WebClient();

    // A refused address gives a handle that is already done, with the reason in error().
    std::shared_ptr<WebRequest> getText(std::string_view url);
    std::shared_ptr<WebRequest> getImage(std::string_view url, ImageFit fit = {});
    std::shared_ptr<WebRequest> postJson(std::string_view url, std::string_view jsonBody);

    // Moves every transfer on as far as it can go without waiting, and completes the finished ones; an
    // image completes at the first poll after its decoding ended.
    void poll();
    // Transfers running or waiting for a connection, and images being decoded.
    std::size_t activeCount() const;
    // Transfers running now: never more than the connection limit.
    std::size_t transfersRunning() const;
    std::size_t transfersWaiting() const;
    // Ends a request at once as failed ("cancelled"): its transfer stops, its decoding is abandoned.
    void cancel(const std::shared_ptr<WebRequest>& request);

    void setClock(Clock clock) { clock_ = std::move(clock); }
    // Bytes of compressed image data its decodes have inflated so far: what bounds a hostile picture's cost.
    std::uint64_t bytesInflated() const { return bytesInflated_.load(std::memory_order_relaxed); }

    const WebLimits& limits() const { return limits_; }

private:
    struct Transfers;
    struct Decodes;

    std::shared_ptr<WebRequest> start(WebRequest::Kind kind, std::string_view url, std::string_view body,
                                      ImageFit fit = {});
    // Starts waiting transfers while the limits allow, oldest first.
    void startWaiting();
    // False once the poll begun at `pollStart` has spent its budget.
    bool withinBudget(double pollStart) const;
    void collectDecodedImages(double pollStart);
    void finishTransfer(WebTransport::Id id, TransferOutcome outcome);

    WebLimits limits_;
    Clock clock_;
    std::filesystem::path localContentDirectory_;
    ImageDecoder decoder_;
    std::unique_ptr<WebTransport> transport_;
    std::unique_ptr<Transfers> transfers_;
    std::unique_ptr<Decodes> decodes_;
    std::atomic<std::uint64_t> bytesInflated_ = 0;
    // Last, so it goes first: no job runs once the rest of the client is being taken down.
    BackgroundWorker worker_;
};

} // namespace engine
