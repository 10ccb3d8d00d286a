// The sound device as the Audio service's mixer: every block the host mixes (with the software
// mixer) is queued to an SDL audio device from the main thread, keeping a short queue. Without a
// device (a headless machine, CI) the Audio service keeps its null mixer and the game runs silent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/desktop/AudioQueuePolicy.h"

namespace engine {

class Host;

struct AudioDeviceDesc {
    int rate = 44100;
    // Forces an SDL audio driver ("dummy" in tests); empty lets SDL choose.
    std::string driver{};
};

class DesktopAudio : public Mixer {
public:
    // Null, with a logged warning, when no device opens.
    static std::unique_ptr<DesktopAudio> open(const AudioDeviceDesc& desc = {});
    // The same without logging, the reason for no device in `why`. Main thread only.
    static std::unique_ptr<DesktopAudio> openQuietly(const AudioDeviceDesc& desc, std::string* why);
    // The two halves of openQuietly, so the slow one (60-150 ms on some machines) can run while the
    // first frame is drawn (see AudioProbe). Starting SDL's audio, with the driver hint, touches SDL's
    // own state and must happen on the main thread; false, with the reason, when it does not start.
    static bool startSubsystem(const AudioDeviceDesc& desc, std::string* why);
    // Safe on a worker thread once the subsystem runs. A device that opens owns one start of the
    // subsystem (its destructor stops it); without one, the caller still has to stop it.
    static std::unique_ptr<DesktopAudio> openDevice(const AudioDeviceDesc& desc, std::string* why);
    // Main thread only: undoes one startSubsystem.
    static void stopSubsystem();
    // The line the log should say about a device that opened.
    std::string description() const;
    // Opens the device and makes it the host's mixer; false (the null mixer stays) without one.
    static bool install(Host& host, const AudioDeviceDesc& desc = {});
    ~DesktopAudio() override;
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    int rate() const override { return rate_; }
    int channels() const override { return 2; }
    // Mixes the block with the software mixer, then queues it (with any silence the queue wants).
    void mix(const MixInput& input, float* out, int frames, int channels, int rate) override;

    // Frames waiting at the device now.
    int queuedFrames() const;
    // Blocks the device took, and blocks left out because its queue was already long.
    int queuedBlocks() const { return queuedBlocks_; }
    int droppedBlocks() const { return droppedBlocks_; }
    const std::string& driver() const { return driver_; }

private:
    DesktopAudio(std::uint32_t device, int rate, std::string driver);
    void queueSilence(int frames);

    std::uint32_t device_;
    int rate_;
    std::string driver_;
    SoftwareMixer software_;
    AudioQueuePolicy policy_;
    std::vector<float> scratch_;
    int queuedBlocks_ = 0;
    int droppedBlocks_ = 0;
};

} // namespace engine
