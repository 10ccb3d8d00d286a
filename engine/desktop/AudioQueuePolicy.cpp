#include "engine/desktop/AudioQueuePolicy.h"

#include <algorithm>

namespace engine {

AudioQueuePolicy AudioQueuePolicy::forRate(int rate) {
    return {rate * 60 / 1000, rate * 20 / 1000, rate * 250 / 1000};
}

AudioQueuePlan AudioQueuePolicy::plan(int queuedFrames, int blockFrames) const {
    AudioQueuePlan p;
    blockFrames = std::max(blockFrames, 0);
    if (queuedFrames + blockFrames > highFrames) {
        p.queueBlock = false;
        return p;
    }
    // Refilled to the target counting the block, so the queue settles there frame after frame.
    if (queuedFrames < lowFrames) p.silenceFrames = std::max(0, targetFrames - queuedFrames - blockFrames);
    return p;
}

} // namespace engine
