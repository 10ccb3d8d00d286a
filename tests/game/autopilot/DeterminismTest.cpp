// The same level with the same inputs plays the same, bit for bit: the autopilot plays one level
// of each vehicle twice in this process and once more in a fresh process, and the result, the
// clock, the vehicle's final pose and the pose of every body in the scene must all agree.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/SceneNames.h"
#include "game/autopilot/Autopilot.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameTestHost.h"

using autopilot::Autopilot;
using autopilot::AutopilotOptions;
using autopilot::LevelRun;
using testsupport::GameTestHost;

namespace {

constexpr const char* kLevelVariable = "PP_FINGERPRINT_LEVEL";

// FNV-1a over raw bytes: any bit that differs changes it.
struct Hash {
    std::uint64_t value = 1469598103934665603ULL;
    template <class T> void add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) value = (value ^ b) * 1099511628211ULL;
    }
    void add(engine::Vec3 v) {
        add(v.x), add(v.y), add(v.z);
    }
    void add(engine::Quat q) {
        add(q.w), add(q.x), add(q.y), add(q.z);
    }
};

// Plays `level` from its scene to its result and describes how it ended, exactly.
std::string fingerprint(int level, AutopilotOptions options = {}) {
    GameTestHost host;
    scenes::registerGameScenes(host.scenes().registry());
    _PlayerPrefs::SetLevelNumber(level);
    _PlayerPrefs::SetCurrentLevelNumber(level);
    options.wholeGame = false;
    Autopilot& pilot = Autopilot::install(host, options);
    host.scenes().loadScene(game::sceneForLevel(level));
    host.advanceUntil([&] { return pilot.finished(); }, 420);
    if (pilot.runs().empty()) return "no result";
    const LevelRun& run = pilot.runs().back();
    Hash vehicle, bodies;
    vehicle.add(run.time);
    vehicle.add(run.position);
    vehicle.add(run.rotation);
    for (const engine::Rigidbody* body : host.findObjectsOfType<engine::Rigidbody>()) {
        bodies.add(body->object().transform().position());
        bodies.add(body->object().transform().rotation());
    }
    std::ostringstream out;
    out << "level " << run.level << (run.won ? " won" : " lost") << " place " << run.place << " stars " << run.stars
        << " frames " << run.frames << std::hex << " vehicle " << vehicle.value << " bodies " << bodies.value;
    return out.str();
}

// The same fingerprint from a fresh run of this test program.
std::string fingerprintInAnotherProcess(int level) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = std::string(kLevelVariable) + "=" + std::to_string(level) + " '" + self.string() +
                                "' --gtest_also_run_disabled_tests --gtest_filter=DeterminismTest.DISABLED_PrintsAFingerprint";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "could not start " + self.string();
    std::string found = "no fingerprint printed";
    std::array<char, 512> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe)) {
        const std::string text = line.data();
        if (text.rfind("fingerprint: ", 0) == 0) found = text.substr(13, text.find_last_not_of('\n') - 12);
    }
    pclose(pipe);
    return found;
}

const int kOneLevelPerVehicle[] = {1, 2, 3};

} // namespace

TEST(DeterminismTest, ALevelPlaysTheSameTwiceInOneProcess) {
    for (int level : kOneLevelPerVehicle) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string first = fingerprint(level);
        EXPECT_NE(first.find(" won "), std::string::npos) << first;
        EXPECT_EQ(fingerprint(level), first);
    }
}

TEST(DeterminismTest, ALevelPlaysTheSameInAnotherProcess) {
    for (int level : kOneLevelPerVehicle) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(fingerprintInAnotherProcess(level), fingerprint(level));
    }
}

// A child at the controls draws from its own generator only: the same seed plays the same run,
// another seed of the same kind of child (the seed's remainder by four) another run.
TEST(DeterminismTest, AChildPlaysTheSameRunForTheSameSeed) {
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto child = [](std::uint64_t seed) {
            AutopilotOptions options;
            options.player = autopilot::Player::Child;
            options.child = *autopilot::ChildSetting::forAge(7);
            options.seed = seed;
            return options;
        };
        const std::string first = fingerprint(level, child(4));
        EXPECT_EQ(fingerprint(level, child(4)), first);
        EXPECT_NE(fingerprint(level, child(8)), first);
        EXPECT_NE(fingerprint(level), first) << "the child plays otherwise than the autopilot";
    }
}

// Run by the test above in a child process; skipped in an ordinary run.
TEST(DeterminismTest, DISABLED_PrintsAFingerprint) {
    const char* level = std::getenv(kLevelVariable);
    ASSERT_NE(level, nullptr);
    std::printf("fingerprint: %s\n", fingerprint(std::atoi(level)).c_str());
}
