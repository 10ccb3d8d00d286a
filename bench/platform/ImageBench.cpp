// What a full-size icon costs the frame. Baseline: decoding it inside the frame, as the web client once
// did. Measured: the longest single poll() while the same picture is fetched and decoded on the worker
// thread; the ratio of the two is what the player feels as a stall.
#include "engine/core/Log.h"
#include "engine/platform/ImageDecoder.h"
#include "engine/platform/WebClient.h"
#include "tests/support/TestImages.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int side = 2048;

// Smooth gradients with noise: compresses like a real icon, not like a flat fill.
const std::string& fullSizeIcon() {
    static const std::string png = [] {
        std::vector<engine::Rgba8> pixels(static_cast<std::size_t>(side) * side);
        std::mt19937 random(7);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const auto noise = static_cast<std::uint8_t>(random() % 16);
                pixels[static_cast<std::size_t>(y) * side + x] = {static_cast<std::uint8_t>(x / 8 + noise),
                                                                  static_cast<std::uint8_t>(y / 8 + noise),
                                                                  static_cast<std::uint8_t>((x + y) / 16), 255};
            }
        return platformtest::makePng(side, side, pixels);
    }();
    return png;
}

void BaselineIconDecodedInTheFrame(benchmark::State& state) {
    const engine::ImageDecoder decoder(std::int64_t{side} * side);
    for (auto _ : state)
        benchmark::DoNotOptimize(decoder.decode(fullSizeIcon()));
}
BENCHMARK(BaselineIconDecodedInTheFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void IconLongestPollWhileDecoding(benchmark::State& state) {
    engine::Log::setEcho(false);
    const auto folder = std::filesystem::temp_directory_path() / ("pp-bench-icon-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "icon.png", std::ios::binary) << fullSizeIcon();
    engine::WebLimits limits;
    limits.maxBodyBytes = 64 * 1024 * 1024;
    engine::WebClient client(limits, folder);
    const std::string url = "file://" + (folder / "icon.png").string();
    for (auto _ : state) {
        auto request = client.getImage(url);
        double longest = 0;
        while (!request->done()) {
            const auto started = std::chrono::steady_clock::now();
            client.poll();
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            // A frame's worth of other work between polls.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!request->succeeded()) state.SkipWithError(request->error().c_str());
        state.SetIterationTime(longest);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(IconLongestPollWhileDecoding)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
