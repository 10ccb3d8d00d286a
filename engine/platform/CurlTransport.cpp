/*
 * Runs transfers without blocking on one libcurl multi handle: prepare builds and stores an easy
 * handle under an id, begin attaches it, perform moves the attached ones along, and takeFinished
 * returns one result at a time and drops its record. drop can end a transfer at any stage. State's
 * map owns the records, while libcurl holds raw pointers into them for the body, the error text
 * and the way back from a handle. A record must therefore stay at its address until release has
 * cleaned up its handle. Nothing here locks, and a multi handle must not be used from two threads
 * at once.
 */
#include "engine/platform/CurlTransport.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonExcerpt.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {
constexpr const char* webProtocols = "http,https";
constexpr const char* userAgent = "PocketPilots/1.0";

// Owns one parsed address; copying is deleted because two owners would free the same handle twice.
struct UrlHandle {
    CURLU* url = curl_url();
    ~UrlHandle() { curl_url_cleanup(url); }
    UrlHandle() = default;
    UrlHandle(const UrlHandle&) = delete;
    UrlHandle& operator=(const UrlHandle&) = delete;

    // A part the address does not have and a failed read both come back empty, so callers cannot
    // tell them apart.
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

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        const curl_version_info_data* version = curl_version_info(CURLVERSION_NOW);
        if (!(version->features & CURL_VERSION_ASYNCHDNS))
            Log::warning("this libcurl resolves names synchronously: a slow name server can stall a frame");
    });
}

// Every option is checked: one that does not take (an old libcurl, a value it refuses) would silently drop
// a limit, so the request is refused instead.
class EasyOptions {
public:
    explicit EasyOptions(CURL* easy) : easy_(easy) {}
    // The first failure sticks and later options are skipped, so reason() names the option that
    // caused it. curl_easy_setopt is variadic and receives T as it is: number options need an
    // exact long or curl_off_t, hence the 1L and the casts in prepare.
    template <class T> void set(CURLoption option, T value) {
        if (failed_ != CURLE_OK) return;
        const CURLcode code = curl_easy_setopt(easy_, option, value);
        if (code == CURLE_OK) return;
        failed_ = code;
        failedOption_ = option;
    }
    bool ok() const { return failed_ == CURLE_OK; }
    // Meaningful only after a failure. It uses the stored codes and not the easy handle, so it
    // still works once that handle is freed.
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

struct CurlTransport::State {
    struct Transfer {
        WebTransport::Id id = 0;
        CURL* easy = nullptr;
        std::string body;
        std::int64_t maxBodyBytes = 0;
        // Set by onBody and read by takeFinished, which otherwise sees only a general write error.
        bool overCap = false;
        // True once begin has attached the handle to the multi handle; release uses it to decide
        // whether to detach first.
        bool running = false;
        curl_slist* headers = nullptr;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = curl_multi_init();
    // Records live on the heap because prepare gives libcurl their address before they move into
    // this map.
    std::unordered_map<WebTransport::Id, std::unique_ptr<Transfer>> transfers;

    // The order matters: a handle leaves the multi handle before it is cleaned up, and the header
    // list goes last because libcurl keeps a pointer to it, not a copy.
    void release(Transfer& transfer) {
        if (transfer.running) curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
    }

    ~State() {
        // Every easy handle has to be gone before the multi handle is cleaned up.
        for (auto& [id, transfer] : transfers) release(*transfer);
        curl_multi_cleanup(multi);
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Checked as it streams in: a chunked answer announces no length for MAXFILESIZE to refuse.
        if (static_cast<std::int64_t>(transfer->body.size() + bytes) > transfer->maxBodyBytes) {
            // Returning fewer bytes than were offered makes libcurl abort the transfer. With a cap
            // of 100 and 90 bytes held, a piece of 10 is kept, while a piece of 20 is refused
            // whole and the body stays at 90.
            transfer->overCap = true;
            return 0;
        }
        transfer->body.append(data, bytes);
        return bytes;
    }
};

std::unique_ptr<WebTransport> makeWebTransport(const WebLimits& limits) {
    return std::make_unique<CurlTransport>(limits);
}

CurlTransport::CurlTransport(const WebLimits& limits) : limits_(limits) {
    initialiseCurlOnce();
    state_ = std::make_unique<State>();
    // WebClient already keeps to the limits; libcurl's own are the same, so its connection cache stays as small.
    curl_multi_setopt(state_->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, limits_.maxConnections);
    curl_multi_setopt(state_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, limits_.maxConnectionsPerHost);
    curl_multi_setopt(state_->multi, CURLMOPT_MAXCONNECTS, limits_.maxConnections);
}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
CurlTransport::~CurlTransport() = default;

std::optional<WebAddress> CurlTransport::parse(std::string_view url) const {
    UrlHandle handle;
    // With no flags set, an address without a scheme, or with one libcurl does not support, fails
    // to parse.
    if (curl_url_set(handle.url, CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) return std::nullopt;
    WebAddress address;
    address.scheme = handle.part(CURLUPART_SCHEME);
    address.host = handle.part(CURLUPART_HOST);
    // Fills in the scheme's port when none is written, so a plain https address gives "443"; the
    // loggable form shows only a written port.
    address.port = handle.part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    address.path = handle.part(CURLUPART_PATH, CURLU_URLDECODE);
    address.loggable = loggable(handle);
    return address;
}

// Returns nothing on success and a reason on failure, in which case no record is stored and the id
// stays unknown to begin.
std::optional<std::string> CurlTransport::prepare(Id id, const TransferOrder& order) {
    auto transfer = std::make_unique<State::Transfer>();
    transfer->id = id;
    transfer->maxBodyBytes = limits_.maxBodyBytes;
    CURL* easy = curl_easy_init();
    if (easy == nullptr) return std::string("out of transfer handles");
    transfer->easy = easy;
    EasyOptions options(easy);
    options.set(CURLOPT_URL, order.url.c_str());
    options.set(CURLOPT_PROTOCOLS_STR, order.localFile ? "file" : webProtocols);
    // Redirects get their own list, so a web answer can never lead to a local file, even for an
    // order that may read one.
    options.set(CURLOPT_REDIR_PROTOCOLS_STR, webProtocols);
    options.set(CURLOPT_FOLLOWLOCATION, 1L);
    options.set(CURLOPT_MAXREDIRS, limits_.maxRedirects);
    // The connect timeout also bounds the name lookup, which the threaded resolver can abandon.
    options.set(CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits_.connectTimeoutSeconds));
    options.set(CURLOPT_TIMEOUT_MS, milliseconds(limits_.totalTimeoutSeconds));
    // These two work as a pair: the transfer is aborted when its speed stays below the limit for
    // this many seconds.
    options.set(CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
    options.set(CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
    options.set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    options.set(CURLOPT_NOSIGNAL, 1L);
    // A proxy cannot reach this machine's own loopback; it must not be asked to.
    options.set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    options.set(CURLOPT_SSL_VERIFYPEER, 1L);
    options.set(CURLOPT_SSL_VERIFYHOST, 2L);
    options.set(CURLOPT_USERAGENT, userAgent);
    options.set(CURLOPT_WRITEFUNCTION, &State::onBody);
    options.set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
    options.set(CURLOPT_ERRORBUFFER, static_cast<char*>(transfer->errorText));
    options.set(CURLOPT_PRIVATE, static_cast<void*>(transfer.get()));
    if (order.postJson) {
        transfer->headers = curl_slist_append(nullptr, "Content-Type: application/json");
        options.set(CURLOPT_HTTPHEADER, transfer->headers);
        // The size must be set before the copy: libcurl then copies exactly that many bytes
        // instead of stopping at the first zero byte.
        options.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(order.body.size()));
        options.set(CURLOPT_COPYPOSTFIELDS, order.body.data());
    }
    if (!options.ok()) {
        // The record is not in the map yet, so neither drop nor State's destructor would free its
        // handle.
        state_->release(*transfer);
        return options.reason();
    }
    state_->transfers.insert_or_assign(id, std::move(transfer));
    return std::nullopt;
}

bool CurlTransport::begin(Id id) {
    auto found = state_->transfers.find(id);
    if (found == state_->transfers.end()) return false;
    State::Transfer& transfer = *found->second;
    // Starting twice is harmless; adding the same handle again would be an error in libcurl.
    if (transfer.running) return true;
    if (curl_multi_add_handle(state_->multi, transfer.easy) != CURLM_OK) return false;
    transfer.running = true;
    return true;
}

void CurlTransport::drop(Id id) {
    auto found = state_->transfers.find(id);
    if (found == state_->transfers.end()) return;
    state_->release(*found->second);
    state_->transfers.erase(found);
}

void CurlTransport::perform() {
    int running = 0;
    // The count of running transfers is not needed, as takeFinished learns of endings from the
    // message queue.
    curl_multi_perform(state_->multi, &running);
}

// Gives one result per call and nothing once the queue is empty, so a caller repeats it to collect
// them all.
std::optional<std::pair<WebTransport::Id, TransferOutcome>> CurlTransport::takeFinished() {
    for (;;) {
        int left = 0;
        CURLMsg* message = curl_multi_info_read(state_->multi, &left);
        if (message == nullptr) return std::nullopt;
        if (message->msg != CURLMSG_DONE) continue;
        // Copied out: the message does not outlive the handle's removal.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        void* record = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &record);
        auto* transfer = static_cast<State::Transfer*>(record);
        if (transfer == nullptr) continue;
        const Id id = transfer->id;
        TransferOutcome outcome;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.status);
        if (code != CURLE_OK) {
            // The cap is hit in two ways: onBody stops a body that grows too long, or libcurl
            // refuses an announced length.
            if (transfer->overCap || code == CURLE_FILESIZE_EXCEEDED) {
                outcome.overCap = true;
            } else {
                outcome.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
                // These two codes mean the transfer ran into the redirect or protocol rules set in
                // prepare, not a network fault.
                outcome.refused = code == CURLE_TOO_MANY_REDIRECTS || code == CURLE_UNSUPPORTED_PROTOCOL;
            }
        } else {
            // An HTTP error such as 404 also arrives here, with its body, because libcurl is not
            // told to fail on such statuses.
            outcome.body = std::move(transfer->body);
        }
        // Frees the record, so the id, body and error text are taken from it beforehand.
        drop(id);
        return std::make_pair(id, std::move(outcome));
    }
}

} // namespace engine
