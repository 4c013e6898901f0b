#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace sunbed {

/// One sine component of a tone: a frequency ratio to the note, a level, and how much faster it decays.
struct SynthPartial {
    float ratio = 1.0f;
    float amplitude = 1.0f;
    float decayScale = 1.0f;  // bright partials of struck sounds die sooner
};

/// One sounding layer of a recipe: a tone or filtered noise under an envelope.
struct SynthVoice {
    enum class Source { Tone, Noise };
    Source source = Source::Tone;
    double at = 0.0;       ///< start, in seconds
    double length = -1.0;  ///< duration in seconds; negative: the whole clip (in a loop: endless)

    // Tone: frequency, an exponential glide to a ratio of it, and the partials.
    float frequency = 440.0f;
    float glideTo = 1.0f;
    float glideTime = 0.0f;
    std::vector<SynthPartial> partials{SynthPartial{}};

    // Noise: one-pole filters (0 = off); the low-pass opens by lowpassSwell Hz at the top of a swell.
    float lowpass = 0.0f;
    float highpass = 0.0f;
    float lowpassSwell = 0.0f;

    // Envelope: a smooth rise, an exponential decay (time constant; 0 holds), a smooth fall to silence.
    float attack = 0.002f;
    float release = 0.01f;
    float decay = 0.0f;

    float gain = 1.0f;
    float pan = 0.0f;  ///< -1 left to 1 right (stereo recipes)

    // A slow swell across the clip, like a breaking wave: whole cycles per clip so loops stay seamless.
    int swellCycles = 0;
    float swellDepth = 0.0f;
    float swellPhase = 0.0f;
};

/// A variation of a recipe: transposed, louder or softer, with its own noise.
struct SynthVariant {
    float transpose = 0.0f;  ///< semitones; noise filters move with it
    float gain = 0.0f;       ///< decibels, after normalising
    uint32_t seed = 1;
};

/// How to synthesize one sound: its length, layers and variants, read from a JSON file.
struct SynthRecipe {
    double length = 1.0;  ///< seconds; for a loop, the period
    bool loop = false;    ///< rendered so that the end runs on into the start without a seam
    int channels = 1;
    int sampleRate = 44100;
    float peak = -6.0f;  ///< the loudest sample is normalised to this level in dBFS
    std::vector<SynthVoice> voices;
    std::vector<SynthVariant> variants{SynthVariant{}};

    /// Reads a recipe; throws SceneError with the file, a JSON pointer and the reason on bad data.
    static SynthRecipe Parse(const Json& document, const std::string& file);
    static SynthRecipe LoadFile(const std::string& path);
};

/// The frequency of a note name such as "A4" (440 Hz), "C#5" or "Bb3"; negative if it is no note.
float NoteFrequency(const std::string& note);

}  // namespace sunbed
