// The sound device opens while the game starts, but SDL itself is only ever set up on the main
// thread: the worker does nothing but open the device.
#include "engine/desktop/AudioProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "tests/engine/desktop/SdlCallThreads.h"

using namespace engine;

namespace {

TEST(AudioProbeTest, StartsSdlOnTheMainThreadAndOpensTheDeviceOrSaysWhyNot) {
    struct Case {
        const char* driver;
        bool opens;
    };
    for (const Case& c : {Case{"dummy", true}, Case{"no-such-sound-system", false}}) {
        SCOPED_TRACE(c.driver);
        desktoptest::clearSdlSetUpCalls();
        {
            AudioProbe probe(AudioDeviceDesc{.driver = c.driver});
            ASSERT_TRUE(probe.finished(true));
            EXPECT_TRUE(probe.finished()) << "finished once, finished for good";
            std::unique_ptr<DesktopAudio> device = probe.take();
            EXPECT_EQ(device != nullptr, c.opens) << probe.problem();
            EXPECT_EQ(probe.problem().empty(), c.opens);
            if (device) {
                EXPECT_EQ(device->driver(), "dummy");
            }
        }
        EXPECT_FALSE(desktoptest::sdlSetUpCalls().empty()) << "the calls are seen";
        EXPECT_EQ(desktoptest::sdlSetUpCallsOffThread(std::this_thread::get_id()),
                  std::vector<std::string>{});
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "every start of the subsystem was undone";
    }
}

TEST(AudioProbeTest, ADeviceNobodyTookIsClosedWhenTheProbeGoes) {
    {
        AudioProbe probe(AudioDeviceDesc{.driver = "dummy"});
        // Going at once, while the worker may still be opening the device.
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

} // namespace
