/*
 * Plays the game's sound by queueing mixed blocks to an SDL device. A block passes through the
 * software mixer first; then the queue policy, given the frames still waiting, decides whether
 * silence goes ahead of it and whether the block itself is queued. Opening takes two steps, the
 * subsystem and then the device. Each successful subsystem start needs exactly one stop: the
 * object's destructor makes it once a device exists, the caller otherwise.
 */
#include "engine/desktop/DesktopAudio.h"

#include <algorithm>

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// One stereo frame is two 4-byte floats, 8 bytes, so 8192 bytes waiting at the device count as
// 1024 frames.
constexpr int bytesPerFrame = 2 * static_cast<int>(sizeof(float));

std::unique_ptr<DesktopAudio> silent(const std::string& why) {
    Log::warning("DesktopAudio: no sound device (" + why + "); the game runs silent");
    return nullptr;
}

} // namespace

std::unique_ptr<DesktopAudio> DesktopAudio::open(const AudioDeviceDesc& desc) {
    std::string why;
    auto audio = openQuietly(desc, &why);
    if (!audio) return silent(why);
    Log::info(audio->description());
    return audio;
}

std::string DesktopAudio::description() const {
    return "DesktopAudio: " + std::to_string(rate_) + " Hz stereo (" + driver_ + ")";
}

std::unique_ptr<DesktopAudio> DesktopAudio::openQuietly(const AudioDeviceDesc& desc, std::string* why) {
    if (!startSubsystem(desc, why)) return nullptr;
    auto audio = openDevice(desc, why);
    // Without a device no destructor will undo the start made above, so it is undone here.
    if (!audio) stopSubsystem();
    return audio;
}

bool DesktopAudio::startSubsystem(const AudioDeviceDesc& desc, std::string* why) {
    // An asked-for driver wins over the environment's; otherwise the environment (or SDL) chooses.
    if (desc.driver.empty())
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    else
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, desc.driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    if (why) *why = SDL_GetError();
    return false;
}

void DesktopAudio::stopSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<DesktopAudio> DesktopAudio::openDevice(const AudioDeviceDesc& desc, std::string* why) {
    SDL_AudioSpec want{};
    want.freq = desc.rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    // No callback: blocks are queued from the main thread, where everything in the engine runs.
    want.callback = nullptr;
    SDL_AudioSpec have{};
    // The final 0 allows no changes to the format: SDL converts for the hardware itself, so the
    // stereo float layout that bytesPerFrame relies on holds.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::unique_ptr<DesktopAudio> audio(new DesktopAudio(device, have.freq, driver ? driver : ""));
    // SDL opens a device paused; until this call nothing queued would be heard.
    SDL_PauseAudioDevice(device, 0);
    return audio;
}

bool DesktopAudio::install(Host& host, const AudioDeviceDesc& desc) {
    auto device = open(desc);
    if (!device) return false;
    host.service<Audio>().setMixer(std::move(device));
    return true;
}

DesktopAudio::DesktopAudio(std::uint32_t device, int rate, std::string driver)
    : device_(device), rate_(rate), driver_(std::move(driver)), software_(rate, 2),
      policy_(AudioQueuePolicy::forRate(rate)) {}

DesktopAudio::~DesktopAudio() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int DesktopAudio::queuedFrames() const {
    return static_cast<int>(SDL_GetQueuedAudioSize(device_) / bytesPerFrame);
}

// Shares scratch_ with mix, which refills it with the block afterwards. That works because
// SDL_QueueAudio copies the samples before it returns.
void DesktopAudio::queueSilence(int frames) {
    scratch_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    SDL_QueueAudio(device_, scratch_.data(), static_cast<Uint32>(scratch_.size() * sizeof(float)));
}

void DesktopAudio::mix(const MixInput& input, float* out, int frames, int channels, int rate) {
    // The voices move on whether or not the block is heard, so playback stays in time.
    software_.mix(input, out, frames, channels, rate);
    // A block in another layout than the device's is still mixed into `out` but not queued, and
    // neither counter moves.
    if (frames <= 0 || channels != 2 || rate != rate_) return;
    const AudioQueuePlan plan = policy_.plan(queuedFrames(), frames);
    if (plan.silenceFrames > 0) queueSilence(plan.silenceFrames);
    if (!plan.queueBlock) {
        ++droppedBlocks_;
        return;
    }
    // Sounds that add up past full scale are clipped here rather than wrapped by the device.
    scratch_.assign(out, out + static_cast<std::size_t>(frames) * 2);
    // Clips the copy only, so a sample of 1.3 reaches the device as 1.0 while the caller's `out`
    // keeps 1.3.
    for (float& s : scratch_)
        s = std::clamp(s, -1.0f, 1.0f);
    if (SDL_QueueAudio(device_, scratch_.data(), static_cast<Uint32>(scratch_.size() * sizeof(float))) == 0)
        ++queuedBlocks_;
}

} // namespace engine
