/*
 * Synthesises the game's music, jingles, chimes and engine loops, each from a short description of
 * notes or tone settings. Every function keeps its clip in a function-local static, so the
 * synthesis runs on the first call and later calls return the same clip. No clip depends on
 * another, so the functions can be called in any order.
 */
#include "scenes/common/SceneAudio.h"

#include "engine/audio/Synth.h"

namespace scenes::audio {

engine::AudioClipPtr menuMusic() {
    static const engine::AudioClipPtr clip = [] {
        using engine::Note;
        // A bouncy tune in C major, eight bars, with a walking bass; it loops without a seam.
        engine::MusicDesc desc;
        desc.tempo = 132;
        desc.volume = 0.35f;
        // Pairs of pitch and length. Each row adds up to 8 beats, so the four rows make 32, or
        // eight bars of four. A change has to keep this total equal to the bass's, or the two
        // parts no longer end together.
        desc.melody = {{72, 1}, {76, 1}, {79, 1}, {76, 1}, {77, 1}, {74, 1}, {71, 2},
                       {72, 1}, {74, 1}, {76, 1}, {79, 1}, {81, 2}, {79, 2},
                       {77, 1}, {76, 1}, {74, 1}, {72, 1}, {74, 1}, {76, 1}, {74, 2},
                       {72, 1}, {71, 1}, {69, 1}, {71, 1}, {72, 4}};
        // 16 beats in each row, 32 in all, to match the melody.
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

engine::AudioClipPtr gameplayMusic() {
    static const engine::AudioClipPtr clip = [] {
        // A lighter, faster tune in G for driving, four bars that loop.
        engine::MusicDesc desc;
        desc.tempo = 144;
        desc.volume = 0.35f;
        // Two rows of 8 beats against a bass of 6 x 2 + 4 = 16, so both parts end together after
        // four bars.
        desc.melody = {{67, 1}, {71, 1}, {74, 1}, {71, 1}, {72, 1}, {76, 1}, {74, 2},
                       {71, 1}, {72, 1}, {74, 1}, {76, 1}, {74, 1}, {71, 1}, {67, 2}};
        desc.bass = {{43, 2}, {50, 2}, {48, 2}, {50, 2}, {43, 2}, {47, 2}, {50, 4}};
        return engine::Synth::music(desc);
    }();
    return clip;
}

// Three short notes climb to a long one an octave above the first (72 to 84), 3 beats in all.
engine::AudioClipPtr winJingle() {
    static const engine::AudioClipPtr clip = engine::Synth::melody(engine::MelodyDesc{
        .notes = {{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {84, 1.5f}}, .tempo = 160, .volume = 0.6f});
    return clip;
}

// The opposite gesture to the win jingle: the pitch falls from 67 to 60, slower and on a square
// wave.
engine::AudioClipPtr loseJingle() {
    static const engine::AudioClipPtr clip = engine::Synth::melody(engine::MelodyDesc{
        .notes = {{67, 0.5f}, {63, 0.5f}, {60, 1.5f}}, .tempo = 120, .waveform = engine::Waveform::Square, .volume = 0.5f});
    return clip;
}

engine::AudioClipPtr ringChime() {
    static const engine::AudioClipPtr clip = engine::Synth::chime(engine::ChimeDesc{.frequency = 1320, .duration = 0.6f});
    return clip;
}

engine::AudioClipPtr boostWhoosh() {
    static const engine::AudioClipPtr clip = engine::Synth::whoosh(engine::WhooshDesc{.duration = 0.5f, .volume = 0.6f});
    return clip;
}

engine::AudioClipPtr carEngine() {
    static const engine::AudioClipPtr clip = engine::Synth::engineLoop(
        engine::EngineLoopDesc{.frequency = 72, .harmonics = 5, .roughness = 0.12f, .volume = 0.5f, .seed = 7});
    return clip;
}

engine::AudioClipPtr boatEngine() {
    static const engine::AudioClipPtr clip = engine::Synth::engineLoop(
        engine::EngineLoopDesc{.frequency = 46, .harmonics = 7, .roughness = 0.3f, .volume = 0.55f, .seed = 11});
    return clip;
}

engine::AudioClipPtr countdownBeep() {
    static const engine::AudioClipPtr clip =
        engine::Synth::chime(engine::ChimeDesc{.frequency = 660, .duration = 0.25f, .volume = 0.6f});
    return clip;
}

// 990 against the beep's 660 is a ratio of 3:2, a fifth higher.
engine::AudioClipPtr countdownGo() {
    static const engine::AudioClipPtr clip =
        engine::Synth::chime(engine::ChimeDesc{.frequency = 990, .duration = 0.7f, .volume = 0.7f});
    return clip;
}

} // namespace scenes::audio
