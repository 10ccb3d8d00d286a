/*
 * Keeps one run as a list of frames and steps a playhead through it. CaptureSteps appends a frame
 * after a fixed step when the vehicle has a body. In replay, fixedUpdate supplies the input of the
 * frame at the playhead, then ReplaySteps puts the body at that frame's pose and moves on.
 * Recording and playing exclude each other, each toggle stopping the other activity before
 * starting its own. The two flags also end the sequence loops, so a run can finish without a
 * toggle.
 */
#include "kits/vehicles/RunRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "kits/vehicles/VehicleController.h"

namespace kits::vehicles {

namespace {
// Maps -1..1 to -127..127, leaving -128 unused so both directions have the same scale. 0.5 becomes
// 63.5, rounds away from zero to 64 and reads back as about 0.504.
std::int8_t toSignedByte(float v) {
    return static_cast<std::int8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f));
}
std::uint8_t toUnsignedByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

DriveInput RunRecorder::Frame::input() const {
    return DriveInput{.throttle = throttle / 127.0f,
                      .brake = brake / 255.0f,
                      .steer = steer / 127.0f,
                      .handbrake = handbrake != 0};
}

RunRecorder::Frame RunRecorder::Frame::capture(const engine::Vec3& position, const engine::Quat& rotation,
                                               const engine::Vec3& velocity, const engine::Vec3& angularVelocity,
                                               const DriveInput& input) {
    // The values are positional and follow Frame's member order, where steer comes before brake;
    // DriveInput has them the other way round.
    return Frame{position,
                 rotation,
                 velocity,
                 angularVelocity,
                 toSignedByte(input.throttle),
                 toSignedByte(input.steer),
                 toUnsignedByte(input.brake),
                 static_cast<std::uint8_t>(input.handbrake ? 1 : 0)};
}

void RunRecorder::ToggleRecording() {
    if (recording_) {
        recording_ = false;
        stopSequence(capture_);
        return;
    }
    // With playing_ set this takes the stopping branch, which hands the vehicle back. It comes
    // before the clear because the replay reads frames_.
    if (playing_) TogglePlayback();
    frames_.clear();
    recording_ = true;
    capture_ = startSequence(CaptureSteps());
}

void RunRecorder::TogglePlayback() {
    VehicleController* v = vehicle.get();
    if (playing_) {
        playing_ = false;
        stopSequence(replay_);
        if (v) v->setExternalControl(false);
        return;
    }
    // Tested before recording is touched, so a press with no frames or no vehicle leaves a running
    // recording alone.
    if (frames_.empty() || !v) return;
    if (recording_) ToggleRecording();
    playing_ = true;
    playhead_ = 0;
    v->setExternalControl(true);
    placeAt(frames_.front());
    // Gives the first step its input even if the vehicle's fixedUpdate runs before the recorder's.
    v->setExternalInput(frames_.front().input());
    replay_ = startSequence(ReplaySteps());
}

void RunRecorder::fixedUpdate() {
    // The replay's input for this step reaches the vehicle before it drives.
    if (!playing_ || playhead_ >= frames_.size()) return;
    if (VehicleController* v = vehicle.get()) v->setExternalInput(frames_[playhead_].input());
}

engine::Sequence RunRecorder::CaptureSteps() {
    while (recording_) {
        co_await engine::nextFixedStep();
        VehicleController* v = vehicle.get();
        engine::Rigidbody* body = v ? v->body() : nullptr;
        // A step without a body stores nothing, so the replay closes up over that gap.
        if (!body) continue;
        frames_.push_back(Frame::capture(body->position(), body->rotation(), body->velocity(),
                                         body->angularVelocity(), v->currentInput()));
        // Clearing the flag ends the loop without a toggle. The test follows the push, so with a
        // limit of 60000 the 60000th frame is still kept.
        if (frames_.size() >= maxFrames) recording_ = false;
    }
}

engine::Sequence RunRecorder::ReplaySteps() {
    while (playing_) {
        co_await engine::nextFixedStep();
        if (playhead_ < frames_.size()) placeAt(frames_[playhead_]);
        // Advances only after the pose is set, so input and pose come from the same frame; three
        // frames use playheads 0, 1 and 2 and end at 3. External control stays on at the end,
        // otherwise the player's input would replace the brake.
        if (++playhead_ >= frames_.size()) {
            // The run is over: the vehicle stays where it ended, held by its brakes.
            if (VehicleController* v = vehicle.get()) v->setExternalInput(DriveInput{.brake = 1});
            playing_ = false;
        }
    }
}

void RunRecorder::placeAt(const Frame& frame) {
    VehicleController* v = vehicle.get();
    engine::Rigidbody* body = v ? v->body() : nullptr;
    if (!body) return;
    engine::Transform& t = body->object().transform();
    t.setPosition(frame.position);
    t.setRotation(frame.rotation);
    // Velocities are restored along with the pose; otherwise the body would go on from the new
    // place with its old motion.
    body->setVelocity(frame.velocity);
    body->setAngularVelocity(frame.angularVelocity);
}

} // namespace kits::vehicles
