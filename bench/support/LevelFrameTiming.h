// Frame timing shared by the level benches: how long one call takes, the spread of a run of
// frame times, and an empty host's frame to set them against.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "tests/support/TestHost.h"

namespace benchsupport {

using Clock = std::chrono::steady_clock;

// Milliseconds one call of `work` takes.
template <class Work>
double timedMs(Work&& work) {
    const auto t0 = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct FrameSpread {
    double median, p90, p99, worst;
};

// The spread of a run of frame times; the run must not be empty.
inline FrameSpread spreadOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)],
            ms.back()};
}

// The median frame of a host with nothing in it.
inline double emptyFrameMs() {
    testsupport::TestHost host;
    std::vector<double> ms;
    for (int i = 0; i < 2000; ++i) ms.push_back(timedMs([&] { host.runFrame(testsupport::kFrame); }));
    return spreadOf(ms).median;
}

} // namespace benchsupport
