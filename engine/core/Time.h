// Game time (scaled by the time scale), real time, frame and fixed-step durations.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled duration of the current frame; inside a fixed step it reads the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : static_cast<float>(deltaTime_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    // Exponentially smoothed frame time, for readouts that must not flicker.
    float smoothDeltaTime() const { return static_cast<float>(smoothDeltaTime_); }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0.0001f ? s : 0.0001f; }

    // Game seconds since the host started; inside a fixed step, the fixed-step clock.
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : gameTime_); }
    double timeAsDouble() const { return gameTime_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float timeSinceLevelLoad() const { return static_cast<float>(gameTime_ - levelLoadTime_); }
    // Real seconds since the host started, ignoring the time scale.
    float realtimeSinceStartup() const { return static_cast<float>(realTime_); }
    double realTimeAsDouble() const { return realTime_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    std::uint64_t frameCount() const { return frameCount_; }
    std::uint64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // A frame longer than this (real seconds) advances game time by this much only, so one
    // slow frame cannot make the fixed steps spiral.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }
    int maxFixedStepsPerFrame() const { return maxFixedStepsPerFrame_; }
    void setMaxFixedStepsPerFrame(int n) { maxFixedStepsPerFrame_ = n < 1 ? 1 : n; }

private:
    friend class Host;
    friend class SceneManager;
    double deltaTime_ = 0;
    double unscaledDeltaTime_ = 0;
    double smoothDeltaTime_ = 1.0 / 60.0;
    double gameTime_ = 0;
    double fixedTime_ = 0;
    double realTime_ = 0;
    double levelLoadTime_ = 0;
    double fixedAccumulator_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int maxFixedStepsPerFrame_ = 16;
    std::uint64_t frameCount_ = 0;
    std::uint64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace engine
