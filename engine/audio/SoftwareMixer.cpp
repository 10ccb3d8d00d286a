/*
 * Adds every voice into one block, resampling its clip to the output rate by linear interpolation
 * and scaling left and right by gains worked out once per block. The sample loop only reads a
 * voice's position; advance() moves it afterwards, and by the same duration for voices that made
 * no sound. The block is cleared first because voices are summed into it.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 SoftwareMixer::gains(const Voice& voice, const MixInput& input) {
    const float base = voice.volume * input.volume;
    const float blend = std::clamp(voice.spatialBlend, 0.0f, 1.0f);
    if (blend <= 0) return {base, base};
    const Vec3 toVoice = voice.worldPosition - input.listenerPosition;
    const float distance = glm::length(toVoice);
    // Inverse-distance fall-off from minDistance, silent beyond maxDistance.
    float attenuation = voice.minDistance / std::max(distance, std::max(voice.minDistance, 1e-4f));
    if (distance > voice.maxDistance) attenuation = 0;
    float pan = 0; // -1 left .. 1 right
    if (distance > 1e-4f) pan = glm::dot(toVoice / distance, input.listenerRotation * Vec3{1, 0, 0});
    pan *= blend;
    // At blend 1, minDistance 1 and distance 4 the attenuation is 0.25, and a voice directly to
    // the right gets 0 on the left and 0.25 on the right. At blend 0.5 the gain is 0.625 and the
    // pan 0.5, giving 0.3125 and 0.625.
    const float gain = base * (1.0f - blend + blend * attenuation);
    // Balance rather than a constant-power law: a centred sound plays at full level on both
    // sides, exactly as an unplaced one does.
    return {gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

void SoftwareMixer::mix(const MixInput& input, float* out, int frames, int channels, int rate) {
    if (frames <= 0 || channels <= 0 || rate <= 0) return;
    std::fill_n(out, static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), 0.0f);
    for (Voice* v : input.voices) {
        // An empty clip has to stop here, since its last index below would wrap around.
        if (!v->clip || v->finished || v->clip->frames() == 0) {
            v->advance(static_cast<double>(frames) / rate);
            continue;
        }
        const AudioClip& clip = *v->clip;
        const auto clipFrames = static_cast<double>(clip.frames());
        const std::size_t last = clip.frames() - 1;
        // Clip frames per output frame: a 44100 Hz clip at pitch 1 moves 0.91875 for each frame at
        // 48000 Hz.
        const double step = static_cast<double>(clip.frequency()) * v->pitch / rate;
        const Vec2 g = gains(*v, input);
        const bool stereoClip = clip.channels() >= 2;
        for (int i = 0; i < frames; ++i) {
            // Computed from the start of the block, not summed, so the position matches advance().
            double pos = v->position + step * i;
            if (pos >= clipFrames) {
                if (!v->loop) break;
                pos = std::fmod(pos, clipFrames);
            }
            const auto i0 = static_cast<std::size_t>(pos);
            // Past the last frame a loop blends into its first one, while a single play holds the
            // last value.
            const std::size_t i1 = i0 < last ? i0 + 1 : (v->loop ? 0 : last);
            const auto f = static_cast<float>(pos - static_cast<double>(i0));
            const float left = clip.sample(i0, 0) + (clip.sample(i1, 0) - clip.sample(i0, 0)) * f;
            const float right =
                stereoClip ? clip.sample(i0, 1) + (clip.sample(i1, 1) - clip.sample(i0, 1)) * f : left;
            float* frame = out + static_cast<std::size_t>(i) * static_cast<std::size_t>(channels);
            if (channels == 1) {
                frame[0] += 0.5f * (left * g.x + right * g.y);
            } else {
                frame[0] += left * g.x;
                // Further channels keep the silence they were filled with.
                frame[1] += right * g.y;
            }
        }
        v->advance(static_cast<double>(frames) / rate);
    }
}

} // namespace engine
