/*
 * Posts queued events to the collector, with at most one request under way. write queues and tries
 * at once; update notes the time, collects a finished request and retries when due. trySend and
 * collectFinished call each other: a success or permanent refusal removes the batch and sends the
 * next, while any other failure keeps the events and waits retrySeconds.
 */
#include "kits/analytics/HttpCollectorSink.h"

#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/WebClient.h"
#include "kits/analytics/EventJson.h"

#include <algorithm>
#include <cctype>

namespace kits::analytics {
namespace {

// A refusal the collector will repeat however often we ask: retrying would wedge the queue behind it.
bool permanentRefusal(long status) {
    // 408 (timeout) and 429 (too many requests) may pass later, so they are retried like a 503,
    // while a 404 drops the batch.
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

} // namespace

HttpCollectorSink::HttpCollectorSink(engine::WebClient& web, const engine::AppServices& app,
                                     HttpCollectorConfig config)
    : web_(web), app_(app), config_(std::move(config)), queue_("collector", config_.queueCapacity) {
    // With 0, `count - 1` in trySend would wrap around.
    config_.maxEventsPerPost = std::max<std::size_t>(config_.maxEventsPerPost, 1);
    if (std::string reason; !isCollectorAddress(config_.url, &reason)) {
        usable_ = false;
        engine::Log::error("analytics collector: address refused (" + reason + "); nothing will be sent");
    }
}

HttpCollectorSink::~HttpCollectorSink() {
    // Events leave the queue only once their outcome is collected, so this count includes a batch
    // still under way.
    if (!queue_.empty())
        engine::Log::warning("analytics collector: " + std::to_string(queue_.size()) +
                             " events were not delivered before shutdown");
}

bool HttpCollectorSink::isCollectorAddress(std::string_view url, std::string* reason) {
    const auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    const auto lowered = [](std::string_view text) {
        std::string out(text);
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return refuse("it is not an http or https address");
    const std::string scheme = lowered(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") return refuse("it is not an http or https address");

    const std::string_view rest = url.substr(schemeEnd + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Looks only at the part before the path, so an '@' in a path or query is no reason to refuse.
    if (authority.find('@') != std::string_view::npos) return refuse("it carries a user name or password");
    std::string_view host = authority;
    // A bracketed IPv6 host contains colons itself, so it is cut after the bracket: "[::1]:8080"
    // gives "[::1]", "localhost:8080" gives "localhost".
    if (host.starts_with('['))
        host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    if (host.empty()) return refuse("it names no host");
    if (scheme == "https") return true;

    const std::string name = lowered(host);
    // Compares the whole host, so a longer name that merely starts with localhost does not pass.
    if (name == "127.0.0.1" || name == "localhost" || name == "[::1]") return true;
    return refuse("plain http is only used for a collector on this machine; use https");
}

void HttpCollectorSink::write(const std::vector<AnalyticsEvent>& events) {
    if (!usable_) return;
    queue_.push(events);
    trySend();
}

void HttpCollectorSink::update(double realSeconds) {
    // Set first, because a failure collected below computes its next attempt from it.
    now_ = realSeconds;
    collectFinished();
    if (!inFlight_ && !queue_.empty() && now_ >= nextAttempt_) trySend();
}

bool HttpCollectorSink::online() const {
    return app_.internetReachability() != engine::NetworkReachability::NotReachable;
}

void HttpCollectorSink::collectFinished() {
    if (!inFlight_ || !inFlight_->done()) return;
    // Moved out before the outcome is handled, since trySend returns at once while inFlight_ is
    // set; the local keeps the request alive for its status and error.
    const std::shared_ptr<engine::WebRequest> finished = std::move(inFlight_);
    inFlight_.reset();
    if (finished->succeeded()) {
        queue_.removeThrough(inFlightThrough_);
        trySend();
    } else if (permanentRefusal(finished->statusCode())) {
        engine::Log::error("analytics collector refused " + std::to_string(inFlightCount_) + " events (" +
                           finished->error() + "); they are dropped from its queue");
        queue_.removeThrough(inFlightThrough_);
        trySend();
    } else {
        engine::Log::warning("analytics collector: delivery failed (" + finished->error() + "); " +
                             std::to_string(queue_.size()) + " events kept for a later try");
        nextAttempt_ = now_ + config_.retrySeconds;
    }
}

void HttpCollectorSink::trySend() {
    // Does not look at nextAttempt_: that wait holds back update, while a new write tries right
    // away.
    if (inFlight_ || queue_.empty()) return;
    if (!online()) {
        // Logged once per offline spell; the flag is cleared when a send finds the network again.
        if (!offlineReported_)
            engine::Log::info("analytics collector: offline; " + std::to_string(queue_.size()) +
                              " events kept until the network is back");
        offlineReported_ = true;
        nextAttempt_ = now_ + config_.retrySeconds;
        return;
    }
    offlineReported_ = false;

    nlohmann::json events = nlohmann::json::array();
    // With 120 events queued and a limit of 50, successive posts carry 50, 50 and 20.
    const std::size_t count = std::min(queue_.size(), config_.maxEventsPerPost);
    for (std::size_t i = 0; i < count; ++i)
        events.push_back(EventJson::toJson(queue_.entries()[i].event));
    const nlohmann::json body = {{"app", config_.appIdentifier}, {"events", std::move(events)}};

    // Remembers where the batch ends, as the queue may grow or drop its oldest events before the
    // answer comes.
    inFlightThrough_ = queue_.entries()[count - 1].sequence;
    inFlightCount_ = count;
    inFlight_ = web_.postJson(config_.url, EventJson::dump(body));
    // A refused address comes back already done; collect it now so its retry waits like any failure.
    collectFinished();
}

} // namespace kits::analytics
