// The bounds every web request runs under, so a slow, silent or hostile server cannot stall or flood us.
// Each limit has a documented range (forEachWebLimit); a value outside it would switch a guard off (a
// timeout that rounds to 0 ms means "no timeout" to libcurl) or overflow, so it is never used.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

struct WebLimits {
    // Covers the name lookup too (the threaded resolver honours it).
    double connectTimeoutSeconds = 10.0;
    double totalTimeoutSeconds = 30.0;
    // A transfer slower than this many bytes a second for lowSpeedSeconds is aborted.
    long lowSpeedBytesPerSecond = 64;
    long lowSpeedSeconds = 15;
    // Enforced while the body streams in, not only from the announced length.
    std::int64_t maxBodyBytes = 8 * 1024 * 1024;
    // Images whose header claims more pixels are refused before decoding.
    std::int64_t maxImagePixels = 2048 * 2048;
    long maxRedirects = 5;
    // Transfers that run at once, in all and to one host; the others wait their turn in order. A feed of
    // thousands of entries must not become thousands of connections polled in one frame.
    long maxConnections = 8;
    long maxConnectionsPerHost = 4;
    // One frame's poll hands over finished work until this much time is spent; the rest waits a frame.
    double pollBudgetSeconds = 0.004;
};

// Calls visit(key, member, minimum, maximum) for every limit, the bounds inclusive. The key is the
// limit's name in the settings file.
template <class Visit> void forEachWebLimit(Visit&& visit) {
    // At least 100 ms and at most an hour: shorter is no real request, longer is a stalled one.
    visit("connectTimeoutSeconds", &WebLimits::connectTimeoutSeconds, 0.1, 3600.0);
    visit("totalTimeoutSeconds", &WebLimits::totalTimeoutSeconds, 0.1, 3600.0);
    visit("lowSpeedBytesPerSecond", &WebLimits::lowSpeedBytesPerSecond, 1L, 1'000'000'000L);
    visit("lowSpeedSeconds", &WebLimits::lowSpeedSeconds, 1L, 3600L);
    // Bodies are kept in memory whole.
    visit("maxBodyBytes", &WebLimits::maxBodyBytes, std::int64_t{1}, std::int64_t{256} * 1024 * 1024);
    // 8192 x 8192 RGBA is 256 MiB of texture.
    visit("maxImagePixels", &WebLimits::maxImagePixels, std::int64_t{1}, std::int64_t{8192} * 8192);
    visit("maxRedirects", &WebLimits::maxRedirects, 1L, 20L);
    visit("maxConnections", &WebLimits::maxConnections, 1L, 256L);
    visit("maxConnectionsPerHost", &WebLimits::maxConnectionsPerHost, 1L, 64L);
    // At least a fraction of a millisecond, at most a whole second of frame.
    visit("pollBudgetSeconds", &WebLimits::pollBudgetSeconds, 0.0002, 1.0);
}

// `limits` with every value outside its range (NaN included) replaced by the default, each one logged as
// an error naming `source`.
WebLimits checkedWebLimits(const WebLimits& limits, std::string_view source);

} // namespace engine
