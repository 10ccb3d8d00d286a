// A headless host for tests: frames of a fixed length, so every run is identical.
#pragma once

#include <cmath>
#include <functional>

#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace testsupport {

inline constexpr double kFrame = 1.0 / 60.0;

class TestHost : public engine::Host {
public:
    explicit TestHost(bool echoLog = false) {
        engine::Log::setEcho(echoLog);
        engine::Log::clear();
    }

    void advanceFrames(int frames, double frameSeconds = kFrame) {
        for (int i = 0; i < frames; ++i) runFrame(frameSeconds);
    }
    // Runs whole frames until `seconds` of real time have passed (rounded up to a frame).
    void advanceSeconds(double seconds, double frameSeconds = kFrame) {
        int frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9));
        advanceFrames(frames, frameSeconds);
    }
    // Runs frames until `done` holds or `maxSeconds` pass; returns whether it held.
    bool advanceUntil(const std::function<bool()>& done, double maxSeconds, double frameSeconds = kFrame) {
        double elapsed = 0;
        while (!done()) {
            if (elapsed >= maxSeconds) return false;
            runFrame(frameSeconds);
            elapsed += frameSeconds;
        }
        return true;
    }
};

} // namespace testsupport
