// How much sound to keep waiting at the device. The host mixes one block a frame, as long as the
// frame's real time, and the device plays at its own pace; a little silence up front (and after
// a stall drained the queue) absorbs frame-time jitter, and a queue grown too long drops a block
// so the sound never lags behind the picture.
#pragma once

namespace engine {

struct AudioQueuePlan {
    // Silence to queue before the block.
    int silenceFrames = 0;
    bool queueBlock = true;
};

struct AudioQueuePolicy {
    // Frames (per channel) of sound kept waiting normally, when a refill is due, and at most.
    int targetFrames = 0;
    int lowFrames = 0;
    int highFrames = 0;

    // 60 ms normally, refilled under 20 ms, never past 250 ms.
    static AudioQueuePolicy forRate(int rate);
    AudioQueuePlan plan(int queuedFrames, int blockFrames) const;
};

} // namespace engine
