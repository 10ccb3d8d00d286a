// Records a vehicle's run, one frame per physics step (the input that drove the step and the
// pose and body velocities after it), and plays it back: the vehicle is put at the first
// recorded pose, taken under external control and moved through the run step by step.
// A frame is 56 bytes; at 50 steps a second that is 168 KB a minute, 1.7 MB for a ten-minute
// race. Recording stops by itself at `maxFrames` (20 minutes by default) so a forgotten
// recorder cannot grow without bound; the run from go is what is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kits/vehicles/DriveInput.h"

namespace kits::vehicles {

class VehicleController;

class RunRecorder : public engine::Behaviour {
public:
    struct Frame {
        engine::Vec3 position;
        engine::Quat rotation;
        engine::Vec3 velocity;
        engine::Vec3 angularVelocity;
        // Throttle and steer in -127..127, brake in 0..255: the input at a byte per channel.
        std::int8_t throttle;
        std::int8_t steer;
        std::uint8_t brake;
        std::uint8_t handbrake;

        DriveInput input() const;
        static Frame capture(const engine::Vec3& position, const engine::Quat& rotation, const engine::Vec3& velocity,
                             const engine::Vec3& angularVelocity, const DriveInput& input);
    };
    static constexpr std::size_t kFrameBytes = sizeof(Frame);

    // The vehicle whose run is recorded and replayed (the player's).
    engine::Ref<VehicleController> vehicle;
    // 20 minutes of 50 Hz physics steps.
    std::size_t maxFrames = 60000;

    // Idle: clears any earlier recording and starts recording. Recording: stops.
    void ToggleRecording();
    // With a recording and not playing: stops any recording, puts the vehicle at the first
    // recorded pose under external control and replays the run. Playing: stops the replay and
    // gives the vehicle back.
    void TogglePlayback();

    bool recording() const { return recording_; }
    bool playing() const { return playing_; }
    const std::vector<Frame>& frames() const { return frames_; }
    std::size_t playbackFrame() const { return playhead_; }
    std::size_t memoryBytes() const { return frames_.capacity() * sizeof(Frame); }

protected:
    void fixedUpdate() override;

private:
    engine::Sequence CaptureSteps();
    engine::Sequence ReplaySteps();
    void placeAt(const Frame& frame);

    std::vector<Frame> frames_;
    std::size_t playhead_ = 0;
    bool recording_ = false;
    bool playing_ = false;
    engine::SequenceHandle capture_;
    engine::SequenceHandle replay_;
};

} // namespace kits::vehicles
