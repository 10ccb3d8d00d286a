/*
 * Runs web requests without making the caller wait: an address is checked, its transfer prepared
 * and queued, and the request handed back is filled in later and marked done. Control moves on
 * through poll(), which hands over decoded pictures, starts waiting transfers within the
 * connection limits and takes finished ones from the transport. Text ends there; an image's bytes
 * go on to a worker thread, and a later poll collects the pixels. The queues and counters have no
 * lock, so calls on one client must not overlap; only the decode result and the inflated-byte
 * count are shared with the worker.
 */
#include "engine/platform/WebClient.h"

#include "engine/core/Log.h"
#include "engine/platform/ImageScaler.h"
#include "engine/platform/Settings.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {
// Resolves links and dot segments in both paths, then compares whole path elements: folder /a/b
// holds /a/b/c but not /a/bc or /a/b/../x. The folder itself is not inside itself, and a path that
// cannot be resolved counts as outside.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    const auto canonicalFolder = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    const auto canonicalFile = std::filesystem::weakly_canonical(file, error);
    if (error) return false;
    auto [folderEnd, fileAt] = std::mismatch(canonicalFolder.begin(), canonicalFolder.end(),
                                             canonicalFile.begin(), canonicalFile.end());
    // An empty last element means the folder was written with a trailing slash.
    const bool folderConsumed = folderEnd == canonicalFolder.end() || folderEnd->empty();
    return folderConsumed && fileAt != canonicalFile.end();
}
} // namespace

// Between calls, an id in `active` is either listed in `waiting` or has its `running` flag set and
// is counted in both the total and its host's count. release() relies on that flag to know which
// of the two to undo.
struct WebClient::Transfers {
    struct Transfer {
        std::shared_ptr<WebRequest> request;
        std::string loggableUrl;
        // Scheme, host and port: what the per-host connection limit counts.
        std::string hostKey;
        ImageFit fit;
        // False for a local file, which has no HTTP status to judge, so finishTransfer() skips the
        // 2xx check.
        bool web = true;
        bool running = false;
    };

    explicit Transfers(WebTransport& transport) : transport(transport) {}

    // Only a reference: the transport must outlive this object, whose destructor still calls
    // drop().
    WebTransport& transport;
    WebTransport::Id lastId = 0;
    // Every transfer, running or waiting.
    std::unordered_map<WebTransport::Id, std::unique_ptr<Transfer>> active;
    // Set up but not started, oldest first.
    std::deque<WebTransport::Id> waiting;
    std::size_t running = 0;
    std::unordered_map<std::string, long> runningPerHost;

    // Takes a transfer out (running or waiting) and hands back its record; the transport forgets it.
    std::unique_ptr<Transfer> release(WebTransport::Id id) {
        auto found = active.find(id);
        if (found == active.end()) return nullptr;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        active.erase(found);
        if (transfer->running) {
            --running;
            // An entry that falls to zero is erased, so the map holds hosts in use and does not
            // grow with each host ever contacted.
            if (--runningPerHost[transfer->hostKey] <= 0) runningPerHost.erase(transfer->hostKey);
        } else {
            waiting.erase(std::remove(waiting.begin(), waiting.end(), id), waiting.end());
        }
        transport.drop(id);
        return transfer;
    }

    // Callers may still hold their requests. Each unfinished one gets an error and is marked done,
    // or code waiting for that would wait forever.
    ~Transfers() {
        for (auto& [id, transfer] : active) {
            transport.drop(id);
            transfer->request->error_ = "cancelled: the web client shut down";
            transfer->request->done_ = true;
        }
    }
};

// Images whose bytes have arrived and whose pixels are being made on the worker thread.
struct WebClient::Decodes {
    // Written by the worker, read by the main thread once `ready` is seen.
    struct Result {
        std::atomic<bool> ready = false;
        // Set by the main thread when the request is cancelled or the client shuts down.
        std::atomic<bool> cancelled = false;
        TexturePtr texture;
        std::string error;
    };
    struct Pending {
        std::shared_ptr<WebRequest> request;
        std::string loggableUrl;
        // Shared with the job on the worker, so erasing the Pending entry leaves the job a valid
        // place to write to.
        std::shared_ptr<Result> result;
    };
    std::vector<Pending> pending;

    ~Decodes() {
        for (auto& decode : pending) {
            decode.request->error_ = "cancelled: the web client shut down";
            decode.request->done_ = true;
        }
    }
};

WebClient::WebClient(WebLimits limits, std::filesystem::path localContentDirectory)
    : WebClient(limits, std::move(localContentDirectory), nullptr) {}

// A null transport means the one makeWebTransport() builds. The decoder and the transport are
// built from limits_, so that member must stay declared before them in the class, whatever order
// is written here.
WebClient::WebClient(WebLimits limits, std::filesystem::path localContentDirectory,
                     std::unique_ptr<WebTransport> transport)
    : limits_(checkedWebLimits(limits, "web limits")),
      localContentDirectory_(std::move(localContentDirectory)), decoder_(limits_.maxImagePixels),
      transport_(transport ? std::move(transport) : makeWebTransport(limits_)) {
    clock_ = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    transfers_ = std::make_unique<Transfers>(*transport_);
    decodes_ = std::make_unique<Decodes>();
}

WebClient::WebClient(const Settings& settings) : WebClient(settings.web, settings.localContentDirectory) {}

WebClient::~WebClient() {
    // A picture being decoded is abandoned rather than waited for: quitting must not wait on a hostile one.
    for (auto& decode : decodes_->pending)
        decode.result->cancelled.store(true, std::memory_order_relaxed);
}

std::shared_ptr<WebRequest> WebClient::getText(std::string_view url) {
    return start(WebRequest::Kind::Text, url, {});
}
std::shared_ptr<WebRequest> WebClient::getImage(std::string_view url, ImageFit fit) {
    return start(WebRequest::Kind::Image, url, {}, fit);
}
std::shared_ptr<WebRequest> WebClient::postJson(std::string_view url, std::string_view jsonBody) {
    return start(WebRequest::Kind::PostJson, url, jsonBody);
}

// An image moves from the first collection to the second when its bytes arrive, so it is counted
// once at either stage.
std::size_t WebClient::activeCount() const {
    return transfers_->active.size() + decodes_->pending.size();
}

std::size_t WebClient::transfersRunning() const {
    return transfers_->running;
}

std::size_t WebClient::transfersWaiting() const {
    return transfers_->waiting.size();
}

// Does nothing for a null or finished request, so a result already handed over is not overwritten
// by "cancelled".
void WebClient::cancel(const std::shared_ptr<WebRequest>& request) {
    if (!request || request->done_) return;
    for (auto& [id, transfer] : transfers_->active)
        if (transfer->request == request) {
            // This erases from the map being walked and destroys the record `transfer` refers to,
            // so the loop has to end right here.
            transfers_->release(id);
            break;
        }
    auto& pending = decodes_->pending;
    for (auto it = pending.begin(); it != pending.end(); ++it)
        if (it->request == request) {
            it->result->cancelled.store(true, std::memory_order_relaxed);
            pending.erase(it);
            break;
        }
    request->error_ = "cancelled";
    request->done_ = true;
    // A cancelled transfer that was running has freed a connection, which a waiting one can take
    // now instead of at the next poll.
    startWaiting();
}

void WebClient::startWaiting() {
    auto& t = *transfers_;
    // Only the head of the queue is looked at, so thousands waiting for one busy host cost a frame nothing;
    // a transfer to another host behind them starts as the queue moves on.
    constexpr std::size_t lookedAt = 64;
    // Counts only transfers held back by their host's limit; started ones do not use up the
    // allowance. With two connections per host, enough in total and A, A, A, B waiting, the first
    // two A start, the third is skipped and B starts.
    std::size_t skipped = 0;
    for (auto it = t.waiting.begin(); it != t.waiting.end() && skipped < lookedAt &&
                                      t.running < static_cast<std::size_t>(limits_.maxConnections);) {
        const WebTransport::Id id = *it;
        Transfers::Transfer& transfer = *t.active.at(id);
        long& onHost = t.runningPerHost[transfer.hostKey];
        if (onHost >= limits_.maxConnectionsPerHost) {
            ++skipped;
            ++it;
            continue;
        }
        // Taken off the queue before begin(), so on failure release() finds no entry there to
        // remove and the loop's position still holds.
        it = t.waiting.erase(it);
        if (!transport_->begin(id)) {
            // The lookup above made a zero entry for a new host. release() leaves the host counts
            // alone for a transfer that never ran, so the entry is removed here.
            if (onHost == 0) t.runningPerHost.erase(transfer.hostKey);
            std::unique_ptr<Transfers::Transfer> failed = t.release(id);
            failed->request->error_ = "the transfer could not be started";
            failed->request->done_ = true;
            Log::error("web request " + failed->loggableUrl + " refused: the transfer could not be started");
            continue;
        }
        // Set together with both counters and only after begin() succeeded, because release()
        // subtracts from them whenever this flag is set.
        transfer.running = true;
        ++onHost;
        ++t.running;
    }
}

// Measured from the start of the poll, so time spent handing over images and in perform() also
// counts against finished transfers.
bool WebClient::withinBudget(double pollStart) const {
    return clock_() - pollStart < limits_.pollBudgetSeconds;
}

// Never returns null: a refusal comes back as a request already done with its error set, so
// callers check one place for every failure.
std::shared_ptr<WebRequest> WebClient::start(WebRequest::Kind kind, std::string_view url,
                                             std::string_view body, ImageFit fit) {
    std::shared_ptr<WebRequest> request(new WebRequest(kind, std::string(url)));
    auto refuse = [&](const std::string& shown, const std::string& reason) {
        request->error_ = reason;
        request->done_ = true;
        Log::error("web request " + shown + " refused: " + reason);
        return request;
    };

    std::optional<WebAddress> address;
    if (url.find('\0') == std::string_view::npos) address = transport_->parse(request->url_);
    // The address itself is not logged here, since its loggable form exists only after parsing.
    if (!address) return refuse("(malformed address)", "the address is malformed");
    const std::string& shown = address->loggable;

    auto transfer = std::make_unique<Transfers::Transfer>();
    transfer->request = request;
    transfer->loggableUrl = shown;
    transfer->hostKey = address->scheme + "://" + address->host + ":" + address->port;
    transfer->fit = fit;
    TransferOrder order{.url = request->url_, .postJson = kind == WebRequest::Kind::PostJson, .body = std::string(body)};
    if (address->scheme == "file") {
        const std::string& host = address->host;
        const std::string& path = address->path;
        const bool local = !localContentDirectory_.empty() && (host.empty() || host == "localhost") &&
                           path.find('\0') == std::string::npos && isInside(path, localContentDirectory_);
        // With no local content folder configured, every file address is refused; a post to one is
        // refused even inside the folder.
        if (!local || kind == WebRequest::Kind::PostJson)
            return refuse(shown, "file addresses are fetched only from the local content folder");
        order.localFile = true;
        transfer->web = false;
    } else if (address->scheme != "http" && address->scheme != "https") {
        return refuse(shown, "only http and https addresses are fetched");
    }

    // Ids only count up, so a late report about a dropped transfer finds no record instead of
    // hitting a newer one.
    const WebTransport::Id id = ++transfers_->lastId;
    // Comes before the bookkeeping, so a refusal leaves no record or queue entry to undo.
    if (std::optional<std::string> reason = transport_->prepare(id, order)) return refuse(shown, *reason);
    transfers_->active.emplace(id, std::move(transfer));
    transfers_->waiting.push_back(id);
    startWaiting();
    return request;
}

// Walks the images in the order their bytes arrived but passes over those not ready, so a slow
// picture does not hold up the ones behind it.
void WebClient::collectDecodedImages(double pollStart) {
    auto& pending = decodes_->pending;
    bool handedOver = false;
    for (auto it = pending.begin(); it != pending.end();) {
        // At least one a poll, so a slow frame still makes progress.
        if (handedOver && !withinBudget(pollStart)) return;
        // The acquire pairs with the worker's release store: once true is seen, the texture and
        // error written before it are visible too.
        if (!it->result->ready.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        WebRequest& request = *it->request;
        request.texture_ = std::move(it->result->texture);
        request.error_ = std::move(it->result->error);
        if (!request.error_.empty())
            Log::error("web request " + it->loggableUrl + " failed: " + request.error_);
        request.done_ = true;
        handedOver = true;
        it = pending.erase(it);
    }
}

void WebClient::poll() {
    const double pollStart = clock_();
    // Before the transfers, so a picture decoded since the last frame is handed over now, not one later.
    collectDecodedImages(pollStart);
    // Decodes alone give the transport nothing to do.
    if (transfers_->active.empty()) return;
    startWaiting();
    transport_->perform();

    // Finished transfers not handed over within the budget stay with the transport for the next poll.
    for (bool first = true; first || withinBudget(pollStart); first = false) {
        std::optional<std::pair<WebTransport::Id, TransferOutcome>> finished = transport_->takeFinished();
        if (!finished) break;
        finishTransfer(finished->first, std::move(finished->second));
    }
    // Fills the connections that the transfers finished above have just freed, without losing a
    // frame.
    startWaiting();
}

// Releasing first frees the connection whatever the outcome; no record means the transfer was
// cancelled, and its outcome is ignored. The branches run from strongest to weakest: an oversized
// answer, a transport error, a bad status, and only then the content.
void WebClient::finishTransfer(WebTransport::Id id, TransferOutcome outcome) {
    std::unique_ptr<Transfers::Transfer> transfer = transfers_->release(id);
    if (!transfer) return;

    WebRequest& request = *transfer->request;
    request.statusCode_ = outcome.status;
    bool refused = false;
    if (outcome.overCap) {
        request.error_ = "the answer is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
        refused = true;
        // Cleared so that part of an answer cannot end up in the request's text.
        outcome.body.clear();
    } else if (!outcome.error.empty()) {
        request.error_ = std::move(outcome.error);
        refused = outcome.refused;
        outcome.body.clear();
    } else if (transfer->web && (outcome.status < 200 || outcome.status > 299)) {
        // The body is kept here: a 404 gives the error "HTTP status 404" and still passes the
        // server's page on as text. An image request with such a status is not decoded.
        request.error_ = "HTTP status " + std::to_string(outcome.status);
    } else if (request.kind_ == WebRequest::Kind::Image) {
        // The job has its own copy of the decoder and owns the bytes; it never touches the
        // request, whose fields are filled in by collectDecodedImages().
        auto decoded = std::make_shared<Decodes::Result>();
        decodes_->pending.push_back({transfer->request, transfer->loggableUrl, decoded});
        // The worker goes before the counter (it is the client's last member), so the job may count into it.
        worker_.submit(
            [decoder = decoder_, decoded, fit = transfer->fit, bytes = std::move(outcome.body),
             inflated = &bytesInflated_] {
                DecodeControl control{.cancelled = &decoded->cancelled};
                TexturePtr texture = decoder.decode(bytes, &decoded->error, &control);
                inflated->fetch_add(control.bytesInflated, std::memory_order_relaxed);
                // Shrunk here, off the main thread; the full-size picture goes with this job.
                decoded->texture = ImageScaler::fitWithin(texture, fit.maxWidth, fit.maxHeight);
                // Must stay the last write, since the main thread may move the texture and error
                // away as soon as it sees this.
                decoded->ready.store(true, std::memory_order_release);
            },
            [decoded](const std::string& reason) {
                decoded->texture = nullptr;
                decoded->error = "the image could not be decoded (" + reason + ")";
                // Needed on failure as well, or the request would stay pending and never be done.
                decoded->ready.store(true, std::memory_order_release);
            });
        return;
    }
    request.text_ = std::move(outcome.body);
    if (!request.error_.empty()) {
        const std::string line = "web request " + transfer->loggableUrl + " failed: " + request.error_;
        // Answers over the size cap and those the transport marks as refused are logged as errors;
        // other transport failures and bad statuses are only warnings.
        refused ? Log::error(line) : Log::warning(line);
    }
    request.done_ = true;
}

} // namespace engine
