// Opens the sound device while the game starts: SDL's audio subsystem and its driver hint are set
// up at once on the constructing thread, which must be the main one (SDL's own state belongs to
// it), and only the slow opening of the device runs on a worker, so the first frame does not wait.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/desktop/DesktopAudio.h"

namespace engine {

class AudioProbe {
public:
    explicit AudioProbe(const AudioDeviceDesc& desc);
    // Waits for the worker; a device nobody took is closed here, on the main thread.
    ~AudioProbe();
    AudioProbe(const AudioProbe&) = delete;
    AudioProbe& operator=(const AudioProbe&) = delete;

    // True once the probe has finished (with `wait`, blocks until then). Main thread only.
    bool finished(bool wait = false);
    // Once finished: the device, handed over once; null when there is none (see problem()).
    std::unique_ptr<DesktopAudio> take();
    // Why there is no device, once finished without one.
    const std::string& problem() const { return problem_; }

private:
    std::future<std::unique_ptr<DesktopAudio>> opening_;
    std::unique_ptr<DesktopAudio> device_;
    std::string problem_;
    // Written only by the worker, and read only once the future says it is done.
    std::string workerProblem_;
    bool finished_ = false;
};

} // namespace engine
