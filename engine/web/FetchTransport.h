// WebClient's transfers in a browser: the Fetch API with an AbortController per transfer, under the same
// WebLimits as the desktop's (connect and total timeouts, the low-speed limit, the body cap checked as it
// streams in, http and https only, no cookies sent). A file: address (WebClient lets through only those
// inside the local content folder) is read from the module's file system, where the page put the content.
// A page cannot see its connection being made: the connect timeout bounds the wait for the answer's
// start instead. The browser follows redirects itself: to http and https only, and at most its own
// number of them (20), not maxRedirects.
#pragma once

#include "engine/platform/WebTransport.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace engine::web {

class FetchTransport final : public WebTransport {
public:
    explicit FetchTransport(const WebLimits& limits);
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;
    ~FetchTransport() override;

    std::optional<WebAddress> parse(std::string_view url) const override;
    std::optional<std::string> prepare(Id id, const TransferOrder& order) override;
    bool begin(Id id) override;
    void drop(Id id) override;
    void perform() override;
    std::optional<std::pair<Id, TransferOutcome>> takeFinished() override;

private:
    struct Transfer {
        TransferOrder order;
        // The file a local transfer reads.
        std::string path;
        bool running = false;
        bool read = false;
    };
    std::optional<WebAddress> read(std::string_view url, bool* credentials) const;
    TransferOutcome readLocalFile(const std::string& path) const;

    // Names this transport's transfers to the page's script, which serves every transport of the page.
    static int nextOwner_;
    WebLimits limits_;
    int owner_;
    std::unordered_map<Id, Transfer> transfers_;
    std::deque<std::pair<Id, TransferOutcome>> localFinished_;
};

} // namespace engine::web
