// What moves the bytes of WebClient's requests: libcurl on the desktop (CurlTransport), the browser's
// Fetch API in a browser (engine/web). WebClient keeps the rules (which addresses, how many at once, the
// poll's budget, pictures); a transport keeps the WebLimits it was made with on every transfer it runs
// (timeouts, body cap, http and https only, redirects to http and https only) and never blocks.
// Everything is called on the main thread.
#pragma once

#include "engine/platform/WebLimits.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// An address taken apart the way the transport will read it.
struct WebAddress {
    // Lower case.
    std::string scheme;
    std::string host;
    // The address's own port, or the scheme's default.
    std::string port;
    // Percent-decoded: what a file: address names on disk.
    std::string path;
    // For log lines: no user name, password or query, and only a bounded head of a long address.
    std::string loggable;
};

struct TransferOrder {
    std::string url;
    // A file: address WebClient has found inside the local content folder; everything else is http(s).
    bool localFile = false;
    bool postJson = false;
    std::string body;
};

struct TransferOutcome {
    // The HTTP status; 0 when no answer came, and for local files.
    long status = 0;
    // Empty after a failed transfer.
    std::string body;
    // Why the transfer failed; empty when an answer (of any status) or the file arrived whole.
    std::string error;
    // The answer passed the body cap (WebClient words the error).
    bool overCap = false;
    // Ended by one of our own rules (too many redirects, a protocol not allowed): logged as an error,
    // not as a network's bad luck.
    bool refused = false;
};

class WebTransport {
public:
    using Id = std::uint64_t;

    virtual ~WebTransport() = default;

    // Nothing when the text is no address the transport can read.
    virtual std::optional<WebAddress> parse(std::string_view url) const = 0;
    // Sets a transfer up without starting it; the reason when it cannot be (the request is refused).
    virtual std::optional<std::string> prepare(Id id, const TransferOrder& order) = 0;
    // Starts a prepared transfer; false when it could not be started.
    virtual bool begin(Id id) = 0;
    // Forgets a transfer at any stage; a finished one is then never handed over.
    virtual void drop(Id id) = 0;
    // Moves the running transfers on as far as they go without waiting.
    virtual void perform() = 0;
    // The next finished transfer and how it ended; the transport forgets it.
    virtual std::optional<std::pair<Id, TransferOutcome>> takeFinished() = 0;
};

// The platform's own transport: CurlTransport on the desktop, the Fetch transport in a browser.
std::unique_ptr<WebTransport> makeWebTransport(const WebLimits& limits);

} // namespace engine
