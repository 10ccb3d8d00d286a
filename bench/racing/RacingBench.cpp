// Races at run time: a whole headless frame of each race level with every racer driving (the
// player flat out on the keys, the opponents on their AI drivers), the race position tracker's
// update per racer against the same frame without trackers, and what the run recorder keeps per
// minute of a race. Prints a table after the Google Benchmark output (target: frame median
// <= 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingProcessLauncher.h"
#include "game/SceneNames.h"
#include "game/gameplay/Game_Controller.h"
#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"
#include "game/racing/Rankline_Lap.h"
#include "game/racing/Rankline_Position.h"
#include "game/racing/Rankline_PositionSensor.h"
#include "game/racing/Rankline_Storage.h"
#include "game/racing/StartRace.h"
#include "game/services/MobAdsNetwork.h"
#include "kits/ads/ScriptedAdNetwork.h"
#include "kits/analytics/AnalyticsService.h"
#include "kits/vehicles/BoatController.h"
#include "kits/vehicles/RunRecorder.h"
#include "kits/vehicles/ToyBoatBuilder.h"
#include "kits/vehicles/WaterSurface.h"
#include "scenes/GameScenes.h"

using Clock = std::chrono::steady_clock;

namespace {

// Simulated time handed to runFrame throughout these benchmarks. The step is fixed however long a
// frame takes for real, so 600 calls are ten seconds of game time and 3,600 are a minute.
constexpr double kFrame = 1.0 / 60.0;

// One line of the closing table. The unit is a bare pointer that the row doesn't own, so it must
// outlive the run, as string literals do; a plain count passes an empty one.
struct Row {
    std::string what;
    double value;
    const char* unit;
};
// The rows live in a function-local static because each benchmark's locals are gone by the time
// main prints. Rows are only ever appended, so repeating a benchmark adds its rows again.
std::vector<Row>& table() {
    static std::vector<Row> rows;
    return rows;
}

// A headless host with the platform the game expects (memory preferences, scripted ads).
struct GameHost : engine::Host {
    // Discards the shared instances before setting the services, so that a level measured after
    // another doesn't start with its predecessor's state. Reachability is forced to NotReachable,
    // which keeps the result independent of the machine's network.
    GameHost() {
        engine::Log::setEcho(false);
        GameManager::DiscardInstance();
        MobAdsNetwork::DiscardSharedAds();
        engine::Settings settings;
        settings.forcedReachability = engine::NetworkReachability::NotReachable;
        setService<engine::PlatformServices>(std::make_unique<engine::PlatformServices>(
            settings, std::make_unique<engine::MemoryPreferences>(),
            std::make_unique<engine::RecordingProcessLauncher>()));
        setService<kits::ads::AdNetwork>(std::make_unique<kits::ads::ScriptedAdNetwork>());
        service<kits::analytics::AnalyticsService>();
    }
    // A destructor's body runs before its base class is destroyed, so both instances go while the
    // host is still whole.
    ~GameHost() {
        GameManager::DiscardInstance();
        MobAdsNetwork::DiscardSharedAds();
    }
};

// Takes a copy, so sorting leaves the caller's samples in order. An even count gives the upper of
// the two middle values (1, 2, 3, 4 gives 3), and no samples give 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The player's boat or car flat out, steering at the course ahead.
void steerPlayer(engine::Host& host) {
    auto& input = host.service<engine::Input>();
    engine::Object* storageObject = host.find(Rankline_Storage::kObjectName);
    engine::Object* player = Game_Controller::Static->player.get();
    if (!storageObject || !player) return;
    const auto& sensors = storageObject->getComponent<Rankline_Storage>()->allPositionSensors;
    engine::Vec3 p = player->transform().position();
    std::size_t nearest = 0;
    float best = 1e30f;
    for (std::size_t i = 0; i < sensors.size(); ++i) {
        float d = glm::distance(sensors[i]->transform().position(), p);
        if (d < best) best = d, nearest = i;
    }
    // Aims two sensors past the nearest one, so the racer steers for the road ahead and not for a
    // point beside it. The modulo closes the course: with 70 sensors, nearest 69 leads to index 1.
    engine::Vec3 to = sensors[(nearest + 2) % sensors.size()]->transform().position() - p;
    engine::Vec3 f = player->transform().forward();
    // The vertical part of the cross product of heading and target: positive means the target is
    // to the right. Facing (0, 0, 1) with the target at (5, 0, 10) gives 5, so the right key goes
    // down. Within 0.3 either way both keys are released, which stops the steering from flickering
    // on a straight.
    float side = f.z * to.x - f.x * to.z;
    input.setKey(engine::Key::UpArrow, true);
    input.setKey(engine::Key::RightArrow, side > 0.3f);
    input.setKey(engine::Key::LeftArrow, side < -0.3f);
}

void BM_RaceFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    GameHost host;
    _PlayerPrefs::SetCurrentLevelNumber(level);
    scenes::registerGameScenes(host.scenes().registry());
    host.scenes().loadScene(game::sceneForLevel(level));
    // Through the countdown and well into the race, every racer under way.
    for (int i = 0; i < 60 * 10; ++i) {
        steerPlayer(host);
        host.runFrame(kFrame);
    }
    std::vector<double> frames;
    for (auto _ : state) {
        steerPlayer(host);
        // The clock starts after the steering, so the search through the sensors isn't part of the
        // median. Google Benchmark's own time column does include it.
        auto t0 = Clock::now();
        host.runFrame(kFrame);
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    const double m = median(frames);
    state.counters["median_us"] = m;
    table().push_back({"level " + std::to_string(level) + " frame, all racers driving (median)", m, "us"});
}
// The fixed 1,500 iterations time 25 seconds of game time per level, after the ten untimed ones.
BENCHMARK(BM_RaceFrame)->Arg(3)->Arg(6)->Arg(9)->Arg(12)->Iterations(1500)->Unit(benchmark::kMicrosecond);

// A bare course of 70 sensors and 8 racers moving round it every frame, with and without the
// tracker's position and lap components on them.
struct TrackerCourse {
    engine::Host host;
    std::vector<engine::Object*> racers;
    int frame = 0;
    explicit TrackerCourse(bool tracked) {
        engine::Log::setEcho(false);
        engine::Object& store = host.createObject(Rankline_Storage::kObjectName);
        auto& storage = store.addComponent<Rankline_Storage>();
        const int n = 70;
        for (int i = 0; i < n; ++i) {
            engine::Object& o = host.createObject("Sensor");
            float a = 6.2831853f * static_cast<float>(i) / n;
            o.transform().setPosition({60 * std::cos(a), 0, 40 * std::sin(a)});
            auto& s = o.addComponent<Rankline_PositionSensor>();
            // Positions count from 1, so sensor i has neighbours i and i + 2. The ends aren't
            // wrapped: the first names 0 as its last position and the final one names 71 as its
            // next, and the two flags mark them.
            s.thisPosition = static_cast<float>(i + 1);
            s.isFirst = i == 0;
            s.isLast = i == n - 1;
            s.lastPosition = static_cast<float>(i);
            s.nextPosition = static_cast<float>(i + 2);
            storage.allPositionSensors.emplace_back(s);
        }
        for (int r = 0; r < 8; ++r) {
            engine::Object& o = host.createObject("Racer");
            // Untracked racers are still created and moved, so the two kinds of course differ only
            // by these components.
            if (tracked) {
                storage.positionScript.emplace_back(o.addComponent<Rankline_Position>());
                o.addComponent<Rankline_Lap>().lastLap = 1000;
            }
            racers.push_back(&o);
        }
        // One untimed frame keeps the new objects' first-frame work out of the samples.
        host.runFrame(kFrame);
    }
    void frameStep() {
        ++frame;
        for (std::size_t r = 0; r < racers.size(); ++r) {
            // Each racer is 5% of the base speed faster than the one before, so the field spreads
            // out. Over 400 frames racer 0 turns 4 radians and racer 7 turns 5.4, both short of a
            // full lap.
            float a = 0.01f * static_cast<float>(frame) * (1 + 0.05f * static_cast<float>(r));
            racers[r]->transform().setPosition({60 * std::cos(a), 0, 40 * std::sin(a)});
        }
        host.runFrame(kFrame);
    }
};

// Builds a fresh course per call, so both variants start from the same positions. Moving the
// racers is timed too, but it costs the same in both and drops out of the difference.
double trackerFrameMedian(bool tracked, int frames) {
    TrackerCourse course(tracked);
    std::vector<double> t;
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        course.frameStep();
        t.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    return median(t);
}

void BM_TrackerPerRacer(benchmark::State& state) {
    double with = 0, without = 0;
    for (auto _ : state) {
        without = trackerFrameMedian(false, 400);
        with = trackerFrameMedian(true, 400);
    }
    // Uses the medians of the last iteration only, shared among the 8 racers: 20 us without and 60
    // us with trackers would give 5 us each and a ratio of 3. Noise can push a tiny difference
    // below zero.
    const double perRacer = (with - without) / 8;
    state.counters["per_racer_us"] = perRacer;
    table().push_back({"tracker update per racer (70 sensors, 8 racers)", perRacer, "us"});
    table().push_back({"  frame with trackers / without", with / std::max(without, 1e-9), "x"});
}
BENCHMARK(BM_TrackerPerRacer)->Iterations(3)->Unit(benchmark::kMicrosecond);

void BM_RecorderMinute(benchmark::State& state) {
    std::size_t bytes = 0, frames = 0;
    for (auto _ : state) {
        engine::Host host;
        host.createObject("Water").addComponent<kits::vehicles::WaterSurface>();
        kits::vehicles::ToyBoatParams p;
        auto* boat = kits::vehicles::buildToyBoat(host, p).getComponent<kits::vehicles::BoatController>();
        boat->setExternalControl(true);
        boat->setExternalInput({.throttle = 1, .steer = 0.3f});
        auto& recorder = host.createObject("VehicleManager").addComponent<kits::vehicles::RunRecorder>();
        recorder.vehicle = boat;
        host.runFrame(kFrame);
        // A toggle, so it is called exactly once on each fresh host, after the vehicle is set and
        // a first frame has run.
        recorder.ToggleRecording();
        for (int i = 0; i < 60 * 60; ++i) host.runFrame(kFrame);
        bytes = recorder.memoryBytes();
        frames = recorder.frames().size();
    }
    state.counters["bytes_per_minute"] = static_cast<double>(bytes);
    table().push_back({"recorder: frames per minute of game time", static_cast<double>(frames), ""});
    table().push_back({"recorder: memory per minute (capacity)", static_cast<double>(bytes) / 1024.0, "KiB"});
    // Worked out, not measured: 1,680,000 bytes, printed as 1.60 MiB. The 56 and 50 are written in
    // by hand and must follow any change to the recorded frame's size or the step rate.
    table().push_back({"recorder: a 10-minute race (56 B x 50 steps/s x 600 s)",
                       56.0 * 50 * 600 / (1024.0 * 1024.0), "MiB"});
}
BENCHMARK(BM_RecorderMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// Written out instead of using BENCHMARK_MAIN because the table can only be printed once the
// benchmarks have filled it. With a filter on the command line, only the benchmarks that ran have
// rows.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-58s %12s\n", "racing", "value");
    for (const Row& r : table()) std::printf("%-58s %10.2f %s\n", r.what.c_str(), r.value, r.unit);
    return 0;
}
