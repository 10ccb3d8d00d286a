// Where a frame's time goes, for the render benchmark: each phase's milliseconds, measured by
// waiting for the GL to finish at every phase boundary. That wait serialises the driver's work,
// so it is only on while profiling; otherwise every call is free.
#pragma once

#include <array>
#include <chrono>

#include "engine/desktop/GlApi.h"

namespace engine {

enum class FramePhase { Shadow, SkyAndClears, Opaque, Transparent, Resolve, Ui, Count };

inline constexpr std::array<const char*, static_cast<int>(FramePhase::Count)> framePhaseNames = {
    "shadow", "sky+clear", "opaque", "transp", "resolve", "ui"};

class FramePhases {
public:
    explicit FramePhases(const GlApi& gl) : gl_(gl) {}

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // The frame starts: the times go back to zero.
    void start();
    // What the GL did since the last boundary belongs to `phase`.
    void lap(FramePhase phase);
    double ms(FramePhase phase) const { return ms_[static_cast<int>(phase)]; }

private:
    const GlApi& gl_;
    bool enabled_ = false;
    std::chrono::steady_clock::time_point last_{};
    std::array<double, static_cast<int>(FramePhase::Count)> ms_{};
};

} // namespace engine
