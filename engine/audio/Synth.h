// The game's sounds made in code: clicks, chimes, whooshes, engine loops, jingles and looping
// music, noise bursts and explosions. Each is a pure function of its parameters (noise comes
// from a seeded generator), so the same call gives the same samples on every run. Clips are
// mono and peak at the requested volume.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

struct ClickDesc {
    float frequency = 1800.0f;
    float duration = 0.04f;
    float volume = 0.8f;
    int rate = 44100;
};

// A struck bell: a few inharmonic partials, the higher ones dying faster.
struct ChimeDesc {
    float frequency = 880.0f;
    float duration = 1.2f;
    float volume = 0.6f;
    int rate = 44100;
};

// Air rushing past: noise through a filter that opens and closes over the sound.
struct WhooshDesc {
    float duration = 0.6f;
    float lowCutoff = 250.0f;
    float highCutoff = 3500.0f;
    float volume = 0.7f;
    std::uint64_t seed = 1;
    int rate = 44100;
};

// A motor hum meant to loop: the length is rounded to whole cycles and the end crossfades
// into the start, so looping it has no seam. Pitch it up and down with the source's pitch.
struct EngineLoopDesc {
    float frequency = 55.0f;
    float duration = 1.0f;
    int harmonics = 6;
    // Share of rumbling noise in the mix, 0..1.
    float roughness = 0.15f;
    float volume = 0.6f;
    std::uint64_t seed = 1;
    int rate = 44100;
};

struct Note {
    // MIDI note number (69 is A 440 Hz); below 0 is a rest.
    int midi = 69;
    float beats = 1.0f;
};

struct MelodyDesc {
    std::vector<Note> notes;
    // Beats per minute.
    float tempo = 120.0f;
    Waveform waveform = Waveform::Triangle;
    float volume = 0.5f;
    int rate = 44100;
};

// A melody over a bass line; the clip is exactly as long as the longer part, and every note
// fades out inside its own beats, so the clip loops cleanly.
struct MusicDesc {
    std::vector<Note> melody;
    std::vector<Note> bass;
    float tempo = 110.0f;
    Waveform melodyWaveform = Waveform::Square;
    Waveform bassWaveform = Waveform::Triangle;
    float volume = 0.5f;
    int rate = 44100;
};

struct NoiseBurstDesc {
    float duration = 0.3f;
    // How fast the burst dies away, per second.
    float decay = 12.0f;
    float volume = 0.7f;
    std::uint64_t seed = 1;
    int rate = 44100;
};

// A thump under a roar of noise that darkens as it fades.
struct ExplosionDesc {
    float duration = 1.5f;
    float thumpFrequency = 55.0f;
    float volume = 0.9f;
    std::uint64_t seed = 1;
    int rate = 44100;
};

class Synth {
public:
    static AudioClipPtr click(const ClickDesc& desc = {});
    static AudioClipPtr chime(const ChimeDesc& desc = {});
    static AudioClipPtr whoosh(const WhooshDesc& desc = {});
    static AudioClipPtr engineLoop(const EngineLoopDesc& desc = {});
    // A jingle: one voice playing the notes once.
    static AudioClipPtr melody(const MelodyDesc& desc);
    static AudioClipPtr music(const MusicDesc& desc);
    static AudioClipPtr noiseBurst(const NoiseBurstDesc& desc = {});
    static AudioClipPtr explosion(const ExplosionDesc& desc = {});

    static float noteFrequency(int midi);
    // One cycle of the waveform at phase 0..1, in -1..1.
    static float wave(Waveform waveform, float phase);
};

} // namespace engine
