/*
 * Synthesises the menu's music and click sound on first request and keeps each in a function-local
 * static, so later calls share the same clip.
 */
#include "scenes/SceneAudio.h"

#include "engine/audio/Synth.h"

namespace scenes::audio {

engine::AudioClipPtr menuMusic() {
    static const engine::AudioClipPtr clip = [] {
        using engine::Note;
        // A bouncy tune in C major, eight bars, with a walking bass; it loops without a seam.
        engine::MusicDesc desc;
        desc.tempo = 132;
        desc.volume = 0.35f;
        desc.melody = {{72, 1}, {76, 1}, {79, 1}, {76, 1}, {77, 1}, {74, 1}, {71, 2},
                       {72, 1}, {74, 1}, {76, 1}, {79, 1}, {81, 2}, {79, 2},
                       {77, 1}, {76, 1}, {74, 1}, {72, 1}, {74, 1}, {76, 1}, {74, 2},
                       {72, 1}, {71, 1}, {69, 1}, {71, 1}, {72, 4}};
        // Melody and bass must last equally long for the loop to meet: the melody has four rows of
        // 8 beats, the bass two of 16, so both come to 32.
        desc.bass = {{48, 2}, {55, 2}, {53, 2}, {55, 2}, {48, 2}, {52, 2}, {53, 2}, {55, 2},
                     {53, 2}, {52, 2}, {50, 2}, {55, 2}, {48, 2}, {55, 2}, {48, 4}};
        auto music = engine::Synth::music(desc);
        return music;
    }();
    return clip;
}

engine::AudioClipPtr buttonClick() {
    static const engine::AudioClipPtr clip = engine::Synth::click();
    return clip;
}

} // namespace scenes::audio
