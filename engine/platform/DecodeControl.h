// What a caller holds over one picture's decoding on a worker thread: a flag to abandon it (the game is
// quitting, the request was cancelled) and a count of the work done, so a bound on it can be checked.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

struct DecodeControl {
    // Set from any thread; the decoder looks at it between pieces of work and gives up with "cancelled".
    const std::atomic<bool>* cancelled = nullptr;
    // Bytes of compressed image data inflated so far (PNG), counted by the decoder.
    std::uint64_t bytesInflated = 0;

    bool isCancelled() const { return cancelled != nullptr && cancelled->load(std::memory_order_relaxed); }
};

} // namespace engine
