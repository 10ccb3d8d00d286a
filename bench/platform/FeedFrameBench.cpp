// What a hostile promotion feed costs the frame. A feed of 3,000 entries asks for 3,000 icons at once:
// baseline, the longest poll() (in the main thread's CPU time) with the connection limits opened as wide as the settings allow and the
// poll's budget a whole second; measured, the same with the shipped limits. And what a decompression bomb
// costs the worker: baseline, an honest 8 x 8 icon; measured, 8 x 8 pixels with 64 MiB of zeros behind.
#include "engine/core/Log.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/WebClient.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestImages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int feedEntries = 3000;

testsupport::LocalHttpServer& iconServer() {
    static const std::unique_ptr<testsupport::LocalHttpServer> server = [] {
        auto s = std::make_unique<testsupport::LocalHttpServer>();
        s->get(R"(/icons/(\d+)\.png)", [](const httplib::Request&, httplib::Response& res) {
            static const std::string icon = platformtest::makePng(8, 8, platformtest::pattern(8, 8));
            res.set_content(icon, "image/png");
        });
        s->start();
        return s;
    }();
    return *server;
}

// The main thread's own CPU time: on a shared machine a poll may lose the processor mid-way, and that is
// not the poll's cost.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double longestPoll(const engine::WebLimits& limits) {
    engine::WebClient client(limits);
    std::vector<std::shared_ptr<engine::WebRequest>> requests;
    for (int i = 0; i < feedEntries; ++i)
        requests.push_back(client.getImage(iconServer().url("/icons/" + std::to_string(i) + ".png")));
    double longest = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (client.activeCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        const double started = threadSeconds();
        client.poll();
        longest = std::max(longest, threadSeconds() - started);
    }
    return longest;
}

void BaselineFeedLongestPollAllAtOnce(benchmark::State& state) {
    engine::Log::setEcho(false);
    engine::WebLimits wide;
    wide.maxConnections = 256;
    wide.maxConnectionsPerHost = 64;
    wide.pollBudgetSeconds = 1.0;
    for (auto _ : state) state.SetIterationTime(longestPoll(wide));
}
BENCHMARK(BaselineFeedLongestPollAllAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void FeedLongestPollWithinTheLimits(benchmark::State& state) {
    engine::Log::setEcho(false);
    for (auto _ : state) state.SetIterationTime(longestPoll(engine::WebLimits{}));
}
BENCHMARK(FeedLongestPollWithinTheLimits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BaselineHonestIconDecode(benchmark::State& state) {
    const std::string png = platformtest::makePng(8, 8, platformtest::pattern(8, 8));
    const engine::ImageDecoder decoder;
    for (auto _ : state) benchmark::DoNotOptimize(decoder.decode(png));
}
BENCHMARK(BaselineHonestIconDecode)->Unit(benchmark::kMicrosecond);

void BombRefusal(benchmark::State& state) {
    const std::string bomb = platformtest::pngInflatingTo(8, 8, 64ull << 20);
    const engine::ImageDecoder decoder;
    for (auto _ : state) benchmark::DoNotOptimize(decoder.decode(bomb));
}
BENCHMARK(BombRefusal)->Unit(benchmark::kMicrosecond);

} // namespace
