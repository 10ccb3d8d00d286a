// The bounds every web request runs under, so a slow, silent or hostile server cannot stall or flood us.
#pragma once

#include <cstdint>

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
};

} // namespace engine
