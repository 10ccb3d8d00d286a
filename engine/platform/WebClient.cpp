#include "engine/platform/WebClient.h"

#include "engine/core/Log.h"
#include "engine/platform/ImageScaler.h"
#include "engine/platform/JsonExcerpt.h"
#include "engine/platform/Settings.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {
constexpr const char* webProtocols = "http,https";
constexpr const char* userAgent = "PocketPilots/1.0";

struct UrlHandle {
    CURLU* url = curl_url();
    ~UrlHandle() { curl_url_cleanup(url); }
    UrlHandle() = default;
    UrlHandle(const UrlHandle&) = delete;
    UrlHandle& operator=(const UrlHandle&) = delete;

    std::string part(CURLUPart which, unsigned flags = 0) const {
        char* text = nullptr;
        if (curl_url_get(url, which, &text, flags) != CURLUE_OK) return {};
        std::string out(text);
        curl_free(text);
        return out;
    }
};

// Addresses in the log carry neither user names, passwords nor query strings: those may hold keys.
// Addresses come from outside (a feed's entries), so only a bounded head of a long one is logged.
std::string loggable(const UrlHandle& handle) {
    const std::string scheme = handle.part(CURLUPART_SCHEME);
    if (scheme == "file") return textExcerpt("file://" + handle.part(CURLUPART_PATH), 200);
    std::string text = scheme + "://" + handle.part(CURLUPART_HOST);
    if (auto port = handle.part(CURLUPART_PORT); !port.empty()) text += ":" + port;
    return textExcerpt(text + handle.part(CURLUPART_PATH), 200);
}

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

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        const curl_version_info_data* version = curl_version_info(CURLVERSION_NOW);
        if (!(version->features & CURL_VERSION_ASYNCHDNS))
            Log::warning("this libcurl resolves names synchronously: a slow name server can stall a frame");
    });
}
} // namespace

struct WebClient::Transfers {
    struct Transfer {
        std::shared_ptr<WebRequest> request;
        std::string loggableUrl;
        // Scheme, host and port: what the per-host connection limit counts.
        std::string hostKey;
        ImageFit fit;
        std::string body;
        std::int64_t maxBodyBytes = 0;
        bool overCap = false;
        bool web = true;
        bool running = false;
        curl_slist* headers = nullptr;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = curl_multi_init();
    // Every transfer, running or waiting.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    // Set up but not started, oldest first.
    std::deque<CURL*> waiting;
    std::size_t running = 0;
    std::unordered_map<std::string, long> runningPerHost;

    // Takes a transfer out (running or waiting) and hands back its record; the handle is cleaned up.
    std::unique_ptr<Transfer> release(CURL* easy) {
        auto found = active.find(easy);
        if (found == active.end()) return nullptr;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        active.erase(found);
        if (transfer->running) {
            curl_multi_remove_handle(multi, easy);
            --running;
            if (--runningPerHost[transfer->hostKey] <= 0) runningPerHost.erase(transfer->hostKey);
        } else {
            waiting.erase(std::remove(waiting.begin(), waiting.end(), easy), waiting.end());
        }
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
        transfer->headers = nullptr;
        return transfer;
    }

    ~Transfers() {
        for (auto& [easy, transfer] : active) {
            if (transfer->running) curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(transfer->headers);
            transfer->request->error_ = "cancelled: the web client shut down";
            transfer->request->done_ = true;
        }
        curl_multi_cleanup(multi);
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Checked as it streams in: a chunked answer announces no length for MAXFILESIZE to refuse.
        if (static_cast<std::int64_t>(transfer->body.size() + bytes) > transfer->maxBodyBytes) {
            transfer->overCap = true;
            return 0;
        }
        transfer->body.append(data, bytes);
        return bytes;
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

namespace {
// Every option is checked: one that does not take (an old libcurl, a value it refuses) would silently drop
// a limit, so the request is refused instead.
class EasyOptions {
public:
    explicit EasyOptions(CURL* easy) : easy_(easy) {}
    template <class T> void set(CURLoption option, T value) {
        if (failed_ != CURLE_OK) return;
        const CURLcode code = curl_easy_setopt(easy_, option, value);
        if (code == CURLE_OK) return;
        failed_ = code;
        failedOption_ = option;
    }
    bool ok() const { return failed_ == CURLE_OK; }
    std::string reason() const {
        return "the transfer could not be set up (option " + std::to_string(static_cast<int>(failedOption_)) +
               ": " + curl_easy_strerror(failed_) + ")";
    }

private:
    CURL* easy_;
    CURLcode failed_ = CURLE_OK;
    CURLoption failedOption_ = CURLOPT_URL;
};

// The limits are range-checked, so this stays within 100 ms to an hour and never rounds to 0 ("no limit").
long milliseconds(double seconds) {
    return std::lround(seconds * 1000.0);
}
} // namespace

WebClient::WebClient(WebLimits limits, std::filesystem::path localContentDirectory)
    : limits_(checkedWebLimits(limits, "web limits")),
      localContentDirectory_(std::move(localContentDirectory)), decoder_(limits_.maxImagePixels) {
    initialiseCurlOnce();
    clock_ = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    transfers_ = std::make_unique<Transfers>();
    decodes_ = std::make_unique<Decodes>();
    // Ours already keeps to the limits; libcurl's own are the same, so its connection cache stays as small.
    curl_multi_setopt(transfers_->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, limits_.maxConnections);
    curl_multi_setopt(transfers_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, limits_.maxConnectionsPerHost);
    curl_multi_setopt(transfers_->multi, CURLMOPT_MAXCONNECTS, limits_.maxConnections);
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

std::size_t WebClient::activeCount() const {
    return transfers_->active.size() + decodes_->pending.size();
}

std::size_t WebClient::transfersRunning() const {
    return transfers_->running;
}

std::size_t WebClient::transfersWaiting() const {
    return transfers_->waiting.size();
}

void WebClient::cancel(const std::shared_ptr<WebRequest>& request) {
    if (!request || request->done_) return;
    for (auto& [easy, transfer] : transfers_->active)
        if (transfer->request == request) {
            transfers_->release(easy);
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
    startWaiting();
}

void WebClient::startWaiting() {
    auto& t = *transfers_;
    // Only the head of the queue is looked at, so thousands waiting for one busy host cost a frame nothing;
    // a transfer to another host behind them starts as the queue moves on.
    constexpr std::size_t lookedAt = 64;
    std::size_t skipped = 0;
    for (auto it = t.waiting.begin(); it != t.waiting.end() && skipped < lookedAt &&
                                      t.running < static_cast<std::size_t>(limits_.maxConnections);) {
        CURL* easy = *it;
        Transfers::Transfer& transfer = *t.active.at(easy);
        long& onHost = t.runningPerHost[transfer.hostKey];
        if (onHost >= limits_.maxConnectionsPerHost) {
            ++skipped;
            ++it;
            continue;
        }
        it = t.waiting.erase(it);
        if (curl_multi_add_handle(t.multi, easy) != CURLM_OK) {
            if (onHost == 0) t.runningPerHost.erase(transfer.hostKey);
            std::unique_ptr<Transfers::Transfer> failed = t.release(easy);
            failed->request->error_ = "the transfer could not be started";
            failed->request->done_ = true;
            Log::error("web request " + failed->loggableUrl + " refused: the transfer could not be started");
            continue;
        }
        transfer.running = true;
        ++onHost;
        ++t.running;
    }
}

bool WebClient::withinBudget(double pollStart) const {
    return clock_() - pollStart < limits_.pollBudgetSeconds;
}

std::shared_ptr<WebRequest> WebClient::start(WebRequest::Kind kind, std::string_view url,
                                             std::string_view body, ImageFit fit) {
    std::shared_ptr<WebRequest> request(new WebRequest(kind, std::string(url)));
    auto refuse = [&](const std::string& shown, const std::string& reason) {
        request->error_ = reason;
        request->done_ = true;
        Log::error("web request " + shown + " refused: " + reason);
        return request;
    };

    UrlHandle handle;
    if (url.find('\0') != std::string_view::npos ||
        curl_url_set(handle.url, CURLUPART_URL, request->url_.c_str(), 0) != CURLUE_OK)
        return refuse("(malformed address)", "the address is malformed");
    const std::string shown = loggable(handle);
    const std::string scheme = handle.part(CURLUPART_SCHEME);

    auto transfer = std::make_unique<Transfers::Transfer>();
    transfer->request = request;
    transfer->loggableUrl = shown;
    transfer->hostKey =
        scheme + "://" + handle.part(CURLUPART_HOST) + ":" + handle.part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    transfer->fit = fit;
    transfer->maxBodyBytes = limits_.maxBodyBytes;
    const char* protocols = webProtocols;
    if (scheme == "file") {
        const std::string host = handle.part(CURLUPART_HOST);
        const std::string path = handle.part(CURLUPART_PATH, CURLU_URLDECODE);
        const bool local = !localContentDirectory_.empty() && (host.empty() || host == "localhost") &&
                           path.find('\0') == std::string::npos && isInside(path, localContentDirectory_);
        if (!local || kind == WebRequest::Kind::PostJson)
            return refuse(shown, "file addresses are fetched only from the local content folder");
        protocols = "file";
        transfer->web = false;
    } else if (scheme != "http" && scheme != "https") {
        return refuse(shown, "only http and https addresses are fetched");
    }

    CURL* easy = curl_easy_init();
    if (easy == nullptr) return refuse(shown, "out of transfer handles");
    EasyOptions options(easy);
    options.set(CURLOPT_URL, request->url_.c_str());
    options.set(CURLOPT_PROTOCOLS_STR, protocols);
    options.set(CURLOPT_REDIR_PROTOCOLS_STR, webProtocols);
    options.set(CURLOPT_FOLLOWLOCATION, 1L);
    options.set(CURLOPT_MAXREDIRS, limits_.maxRedirects);
    // The connect timeout also bounds the name lookup, which the threaded resolver can abandon.
    options.set(CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits_.connectTimeoutSeconds));
    options.set(CURLOPT_TIMEOUT_MS, milliseconds(limits_.totalTimeoutSeconds));
    options.set(CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
    options.set(CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
    options.set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
    options.set(CURLOPT_NOSIGNAL, 1L);
    // A proxy cannot reach this machine's own loopback; it must not be asked to.
    options.set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    options.set(CURLOPT_SSL_VERIFYPEER, 1L);
    options.set(CURLOPT_SSL_VERIFYHOST, 2L);
    options.set(CURLOPT_USERAGENT, userAgent);
    options.set(CURLOPT_WRITEFUNCTION, &Transfers::onBody);
    options.set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
    options.set(CURLOPT_ERRORBUFFER, static_cast<char*>(transfer->errorText));
    options.set(CURLOPT_PRIVATE, static_cast<void*>(transfer.get()));
    if (kind == WebRequest::Kind::PostJson) {
        transfer->headers = curl_slist_append(nullptr, "Content-Type: application/json");
        options.set(CURLOPT_HTTPHEADER, transfer->headers);
        options.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        options.set(CURLOPT_COPYPOSTFIELDS, body.data());
    }
    if (!options.ok()) {
        curl_slist_free_all(transfer->headers);
        curl_easy_cleanup(easy);
        return refuse(shown, options.reason());
    }

    transfers_->active.emplace(easy, std::move(transfer));
    transfers_->waiting.push_back(easy);
    startWaiting();
    return request;
}

void WebClient::collectDecodedImages(double pollStart) {
    auto& pending = decodes_->pending;
    bool handedOver = false;
    for (auto it = pending.begin(); it != pending.end();) {
        // At least one a poll, so a slow frame still makes progress.
        if (handedOver && !withinBudget(pollStart)) return;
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
    if (transfers_->active.empty()) return;
    startWaiting();
    int running = 0;
    curl_multi_perform(transfers_->multi, &running);

    // Finished transfers not handed over within the budget stay in libcurl's queue for the next poll.
    for (bool first = true; first || withinBudget(pollStart); first = false) {
        int left = 0;
        CURLMsg* message = curl_multi_info_read(transfers_->multi, &left);
        if (message == nullptr) break;
        if (message->msg != CURLMSG_DONE) continue;
        // Copied out: the message does not outlive the handle's removal.
        finishTransfer(message->easy_handle, static_cast<int>(message->data.result));
    }
    startWaiting();
}

void WebClient::finishTransfer(void* handle, int result) {
    CURL* easy = static_cast<CURL*>(handle);
    const auto code = static_cast<CURLcode>(result);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    std::unique_ptr<Transfers::Transfer> transfer = transfers_->release(easy);
    if (!transfer) return;

    WebRequest& request = *transfer->request;
    request.statusCode_ = status;
    bool refused = false;
    if (code != CURLE_OK) {
        if (transfer->overCap || code == CURLE_FILESIZE_EXCEEDED) {
            request.error_ = "the answer is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
            refused = true;
        } else {
            request.error_ = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
            refused = code == CURLE_TOO_MANY_REDIRECTS || code == CURLE_UNSUPPORTED_PROTOCOL;
        }
        transfer->body.clear();
    } else if (transfer->web && (status < 200 || status > 299)) {
        request.error_ = "HTTP status " + std::to_string(status);
    } else if (request.kind_ == WebRequest::Kind::Image) {
        auto decoded = std::make_shared<Decodes::Result>();
        decodes_->pending.push_back({transfer->request, transfer->loggableUrl, decoded});
        // The worker goes before the counter (it is the client's last member), so the job may count into it.
        worker_.submit(
            [decoder = decoder_, decoded, fit = transfer->fit, bytes = std::move(transfer->body),
             inflated = &bytesInflated_] {
                DecodeControl control{.cancelled = &decoded->cancelled};
                TexturePtr texture = decoder.decode(bytes, &decoded->error, &control);
                inflated->fetch_add(control.bytesInflated, std::memory_order_relaxed);
                // Shrunk here, off the main thread; the full-size picture goes with this job.
                decoded->texture = ImageScaler::fitWithin(texture, fit.maxWidth, fit.maxHeight);
                decoded->ready.store(true, std::memory_order_release);
            },
            [decoded](const std::string& reason) {
                decoded->texture = nullptr;
                decoded->error = "the image could not be decoded (" + reason + ")";
                decoded->ready.store(true, std::memory_order_release);
            });
        return;
    }
    request.text_ = std::move(transfer->body);
    if (!request.error_.empty()) {
        const std::string line = "web request " + transfer->loggableUrl + " failed: " + request.error_;
        refused ? Log::error(line) : Log::warning(line);
    }
    request.done_ = true;
}

} // namespace engine
