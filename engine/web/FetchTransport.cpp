/*
 * Carries web requests through the page's fetch code and reads local files directly, with one
 * interface for both. A transfer is checked and stored by prepare(), set going by begin(), and
 * leaves through takeFinished() or drop(). The page runs remote transfers by itself, while local
 * files are read in perform(). Entries in transfers_ decide whether a result is still wanted, and
 * the owner number keeps this object's fetches apart from those of other transports on the same
 * page.
 */
#include "engine/web/FetchTransport.h"

#include "engine/platform/JsonExcerpt.h"
#include "engine/web/PageText.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>
#include <filesystem>

namespace {
// Leaves [scheme, host, port with the default filled in, the explicit port, decoded path, raw path, whether it
// names a user or password] as JSON in the page text; 0 when the browser cannot read the address.
EM_JS(int, pp_fetch_parse, (const char* text), {
    var address;
    try {
        // The URL constructor throws on text it cannot read, including a relative address, since
        // no base is given.
        address = new URL(UTF8ToString(text));
    } catch (e) {
        return 0;
    }
    var scheme = address.protocol.slice(0, -1).toLowerCase();
    var port = address.port || (scheme === "http" ? "80" : scheme === "https" ? "443" : "");
    var path;
    try {
        // A broken escape such as "%zz" throws here, which makes the whole address unreadable.
        path = decodeURIComponent(address.pathname);
    } catch (e) {
        return 0;
    }
    Module["ppBrowser"].text = JSON.stringify([scheme, address.hostname, port, address.port, path, address.pathname,
                                                     address.username !== "" || address.password !== ""]);
    return 1;
});

// The id and the limits cross as doubles, which hold whole numbers exactly up to 2^53.
EM_JS(void, pp_fetch_start, (int owner, double id, const char* url, int postJson, const char* body, double connectMs,
                             double totalMs, double lowSpeedBytes, double lowSpeedSeconds, double maxBody), {
    Module["ppBrowser"].fetches.start(owner, id, UTF8ToString(url), postJson !== 0, UTF8ToString(body), {
        connectMs: connectMs,
        totalMs: totalMs,
        lowSpeedBytes: lowSpeedBytes,
        lowSpeedSeconds: lowSpeedSeconds,
        maxBody: maxBody
    });
});

EM_JS(void, pp_fetch_drop, (int owner, double id), { Module["ppBrowser"].fetches.drop(owner, id); });

EM_JS(void, pp_fetch_forget, (int owner), { Module["ppBrowser"].fetches.forget(owner); });

// Returns the id of an ended fetch, or 0 when there is none. Its result stays in `taken` for the
// helpers below, until pp_fetch_taken_error clears it.
EM_JS(double, pp_fetch_take, (int owner), { return Module["ppBrowser"].fetches.take(owner); });

EM_JS(int, pp_fetch_taken_status, (), { return Module["ppBrowser"].fetches.taken.status | 0; });

EM_JS(int, pp_fetch_taken_over_cap, (), { return Module["ppBrowser"].fetches.taken.overCap ? 1 : 0; });

EM_JS(int, pp_fetch_taken_body_bytes, (), {
    var body = Module["ppBrowser"].fetches.taken.body;
    return body ? body.length : 0;
});

EM_JS(void, pp_fetch_taken_body_copy, (char* out), {
    var body = Module["ppBrowser"].fetches.taken.body;
    if (body) HEAPU8.set(body, out);
});

// Must be the last of the `taken` helpers to run, because it releases the result they read from.
EM_JS(void, pp_fetch_taken_error, (), {
    var pp = Module["ppBrowser"];
    pp.text = pp.fetches.taken.error || "";
    pp.fetches.taken = null;
});

double milliseconds(double seconds) {
    return seconds * 1000.0;
}
} // namespace

namespace engine {

std::unique_ptr<WebTransport> makeWebTransport(const WebLimits& limits) {
    return std::make_unique<web::FetchTransport>(limits);
}

} // namespace engine

namespace engine::web {

int FetchTransport::nextOwner_ = 0;

FetchTransport::FetchTransport(const WebLimits& limits) : limits_(limits), owner_(++nextOwner_) {}

// Tells the page to forget this owner, since nobody will collect its fetches any more.
FetchTransport::~FetchTransport() {
    pp_fetch_forget(owner_);
}

std::optional<WebAddress> FetchTransport::parse(std::string_view url) const {
    return read(url, nullptr);
}

// `credentials` may be null when the caller does not care; it is written only once the address has
// proved readable.
std::optional<WebAddress> FetchTransport::read(std::string_view url, bool* credentials) const {
    // The browser's reader strips tabs and line breaks and trims spaces; the desktop refuses such an
    // address, and so does this.
    for (char c : url) {
        // Plain char can be signed: byte 0xC3 would then be -61 and wrongly count as a control
        // character below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return std::nullopt;
    }
    // A string_view need not end in a zero byte, which UTF8ToString relies on, hence the copy.
    if (!pp_fetch_parse(std::string(url).c_str())) return std::nullopt;
    // With exceptions off, bad JSON gives a discarded value, which fails the array check below.
    const nlohmann::json pieces = nlohmann::json::parse(takePageText(), nullptr, false);
    if (!pieces.is_array() || pieces.size() != 7 || !pieces[6].is_boolean()) return std::nullopt;
    for (std::size_t i = 0; i < 6; ++i)
        if (!pieces[i].is_string()) return std::nullopt;
    WebAddress address;
    address.scheme = pieces[0].get<std::string>();
    address.host = pieces[1].get<std::string>();
    address.port = pieces[2].get<std::string>();
    address.path = pieces[4].get<std::string>();
    if (credentials) *credentials = pieces[6].get<bool>();
    // No user name, password or query in the log: those may hold keys.
    std::string shown = address.scheme + "://" + address.host;
    if (const auto explicitPort = pieces[3].get<std::string>(); !explicitPort.empty()) shown += ":" + explicitPort;
    address.loggable = textExcerpt(shown + pieces[5].get<std::string>(), 200);
    return address;
}

std::optional<std::string> FetchTransport::prepare(Id id, const TransferOrder& order) {
    bool credentials = false;
    std::optional<WebAddress> address = read(order.url, &credentials);
    if (!address) return std::string("the address is malformed");
    // The desktop sends them; a page's fetch refuses such an address outright.
    if (credentials) return std::string("a browser fetches no address with a user name or password in it");
    Transfer transfer{.order = order};
    // The decoded path is the one to open: "%20" in the address is a space in the file name.
    if (order.localFile) transfer.path = address->path;
    // Preparing an id again replaces its earlier entry, and the new one is not running yet.
    transfers_.insert_or_assign(id, std::move(transfer));
    return std::nullopt;
}

bool FetchTransport::begin(Id id) {
    auto found = transfers_.find(id);
    if (found == transfers_.end()) return false;
    Transfer& transfer = found->second;
    // A second begin() succeeds without starting the fetch twice.
    if (transfer.running) return true;
    transfer.running = true;
    // Nothing to start for a local file: the running flag is what perform() looks for.
    if (transfer.order.localFile) return true;
    pp_fetch_start(owner_, static_cast<double>(id), transfer.order.url.c_str(), transfer.order.postJson ? 1 : 0,
                   transfer.order.body.c_str(), milliseconds(limits_.connectTimeoutSeconds),
                   milliseconds(limits_.totalTimeoutSeconds), static_cast<double>(limits_.lowSpeedBytesPerSecond),
                   static_cast<double>(limits_.lowSpeedSeconds), static_cast<double>(limits_.maxBodyBytes));
    return true;
}

void FetchTransport::drop(Id id) {
    auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    // The page knows only remote transfers that have begun.
    if (found->second.running && !found->second.order.localFile) pp_fetch_drop(owner_, static_cast<double>(id));
    transfers_.erase(found);
    // A local file may already be read and queued; left there, takeFinished() would still report
    // the dropped id.
    std::erase_if(localFinished_, [id](const auto& finished) { return finished.first == id; });
}

TransferOutcome FetchTransport::readLocalFile(const std::string& path) const {
    TransferOutcome outcome;
    std::error_code error;
    // The error_code form reports a missing file without throwing.
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        outcome.error = "Couldn't open file " + path;
        return outcome;
    }
    // Checked before the buffer is allocated; a file of exactly the limit is accepted.
    if (size > static_cast<std::uintmax_t>(limits_.maxBodyBytes)) {
        outcome.overCap = true;
        return outcome;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Reading fewer bytes than the size found above counts as failure, as does a stream that did
    // not open.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        outcome.error = "Couldn't read file " + path;
        return outcome;
    }
    outcome.body = std::move(bytes);
    return outcome;
}

void FetchTransport::perform() {
    // A local file arrives within the poll that moves it on, as on the desktop.
    for (auto& [id, transfer] : transfers_) {
        if (!transfer.order.localFile || !transfer.running || transfer.read) continue;
        // The entry stays in transfers_ until its result is taken, so this flag stops the next
        // perform() from reading the file again.
        transfer.read = true;
        localFinished_.emplace_back(id, readLocalFile(transfer.path));
    }
}

std::optional<std::pair<WebTransport::Id, TransferOutcome>> FetchTransport::takeFinished() {
    // Local results go out first, one per call, in the order they were read.
    if (!localFinished_.empty()) {
        auto finished = std::move(localFinished_.front());
        localFinished_.pop_front();
        transfers_.erase(finished.first);
        return finished;
    }
    // Loops so that a result nobody wants does not end the search: a return of nothing means the
    // page has no more for this owner.
    for (;;) {
        const double taken = pp_fetch_take(owner_);
        if (taken == 0) return std::nullopt;
        const auto id = static_cast<Id>(taken);
        TransferOutcome outcome;
        outcome.status = pp_fetch_taken_status();
        outcome.overCap = pp_fetch_taken_over_cap() != 0;
        // The buffer must have its full size before the page copies into it.
        outcome.body.resize(static_cast<std::size_t>(pp_fetch_taken_body_bytes()));
        if (!outcome.body.empty()) pp_fetch_taken_body_copy(outcome.body.data());
        pp_fetch_taken_error();
        outcome.error = takePageText();
        // Being over the cap is reported by its flag alone, as readLocalFile() does.
        if (outcome.overCap) outcome.error.clear();
        // Dropped since it ended: nobody waits for it.
        if (transfers_.erase(id) == 0) continue;
        return std::make_pair(id, std::move(outcome));
    }
}

} // namespace engine::web
