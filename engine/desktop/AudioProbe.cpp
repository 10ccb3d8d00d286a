#include "engine/desktop/AudioProbe.h"

#include <chrono>

#include <SDL.h>

namespace engine {

AudioProbe::AudioProbe(const AudioDeviceDesc& desc) {
    if (!DesktopAudio::startSubsystem(desc, &problem_)) {
        finished_ = true;
        return;
    }
#ifdef __EMSCRIPTEN__
    // A page has one thread, and a browser makes its sound device at once.
    device_ = DesktopAudio::openDevice(desc, &problem_);
    finished_ = true;
    if (!device_) DesktopAudio::stopSubsystem();
#else
    opening_ = std::async(std::launch::async, [desc, this] {
        auto device = DesktopAudio::openDevice(desc, &workerProblem_);
        // SDL keeps per-thread state (its error text) that it frees only for threads it started itself.
        SDL_TLSCleanup();
        return device;
    });
#endif
}

AudioProbe::~AudioProbe() {
    finished(true);
    device_.reset();
}

bool AudioProbe::finished(bool wait) {
    if (finished_) return true;
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    device_ = opening_.get();
    finished_ = true;
    // A device owns the subsystem's start from now on; without one it is undone here.
    if (!device_) {
        problem_ = workerProblem_;
        DesktopAudio::stopSubsystem();
    }
    return true;
}

std::unique_ptr<DesktopAudio> AudioProbe::take() {
    return std::move(device_);
}

} // namespace engine
