// WebClient's transfers on libcurl's multi interface (the desktop): every option that carries a limit is
// checked as it is set, so an old libcurl that drops one refuses the transfer rather than running it
// unbounded.
#pragma once

#include "engine/platform/WebTransport.h"

#include <memory>

namespace engine {

class CurlTransport final : public WebTransport {
public:
    explicit CurlTransport(const WebLimits& limits);
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;
    ~CurlTransport() override;

    std::optional<WebAddress> parse(std::string_view url) const override;
    std::optional<std::string> prepare(Id id, const TransferOrder& order) override;
    bool begin(Id id) override;
    void drop(Id id) override;
    void perform() override;
    std::optional<std::pair<Id, TransferOutcome>> takeFinished() override;

private:
    struct State;
    WebLimits limits_;
    std::unique_ptr<State> state_;
};

} // namespace engine
