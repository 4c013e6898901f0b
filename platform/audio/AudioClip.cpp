/*
 * Turns sound names into shared clips and clips into WAV files. The library answers from its cache
 * first; otherwise it splits the name into recipe and variant, loads the recipe, synthesizes the
 * clip and stores it under the full name. Scene fields go through the same library, with its
 * errors rethrown at the field's position.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/Synth.h"
#include "platform/audio/SynthRecipe.h"
#include "platform/core/SceneError.h"

namespace sunbed {

// frames_ reads the size before samples is moved away, which relies on frames_ being declared
// before samples_ in the class. channels must not be 0.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(samples.size() / static_cast<size_t>(channels)),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, size_t frames, Maker make)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(frames), make_(std::move(make)) {}

const std::vector<float>& AudioClip::Samples() const {
    // A set make_ means the samples are still to be made. Resizing holds them to the promised
    // Frames(), and if the maker throws, make_ stays set for another try.
    if (make_) {
        samples_ = make_();
        samples_.resize(frames_ * static_cast<size_t>(channels_), 0.0f);
        make_ = nullptr;
    }
    return samples_;
}

namespace {

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// "pop/2" is variant 2 of the recipe "pop"; a name without a number is its first variant.
std::pair<std::string, int> SplitVariant(const std::string& name) {
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos || slash + 1 == name.size()) return {name, 1};
    const std::string number = name.substr(slash + 1);
    // "ui/pop/3" gives "ui/pop" and 3, while "ui/pop" stays whole as variant 1 because "pop" is
    // not a number. Four digits at most keep stoi within range.
    if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }) || number.size() > 4)
        return {name, 1};
    return {name.substr(0, slash), std::stoi(number)};
}

}  // namespace

bool WriteWav(const AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto channels = static_cast<uint32_t>(clip.Channels());
    const auto rate = static_cast<uint32_t>(clip.SampleRate());
    const auto dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // integer PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    PutLittleEndian(out, rate * channels * 2, 4);
    PutLittleEndian(out, channels * 2, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (float s : clip.Samples()) {
        // Clamping comes before the conversion, as a sample of 1.5 would scale to 49150 and not
        // fit in 16 bits.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(out, static_cast<uint16_t>(v), 2);
    }
    return static_cast<bool>(out);
}

AudioClipLibrary& AudioClipLibrary::Shared() {
    static AudioClipLibrary library;
    return library;
}

ClipRef AudioClipLibrary::Get(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    const auto [recipeName, variant] = SplitVariant(name);
    const std::string file = folder_ + "/" + recipeName + ".json";
    if (folder_.empty() || !std::filesystem::exists(file))
        throw SceneError(file, "", "no sound recipe named \"" + recipeName + "\"");
    const SynthRecipe recipe = SynthRecipe::LoadFile(file);
    if (variant < 1 || variant > static_cast<int>(recipe.variants.size()))
        throw SceneError(file, "/variants", "no variant " + std::to_string(variant) + " in \"" + recipeName + "\"");
    ClipRef clip = Synthesize(recipe, static_cast<size_t>(variant - 1), name);
    // Reached on success alone, so a name that failed is tried afresh next time. "pop" and "pop/1"
    // are cached as separate clips.
    clips_[name] = clip;
    return clip;
}

// Replaces a clip of the same name and takes precedence over a recipe, since Get searches clips_
// first.
void AudioClipLibrary::Add(ClipRef clip) { clips_[clip->Name()] = std::move(clip); }

void FieldTraits<ClipRef>::FromJson(ClipRef& clip, const Json& value, LoadContext&, const std::string& pointer) {
    clip = nullptr;
    if (value.is_null()) return;
    if (!value.is_string()) ThrowFieldError(pointer, "expected a sound name or null");
    try {
        clip = AudioClipLibrary::Shared().Get(value.get<std::string>());
    } catch (const SceneError& e) {
        ThrowFieldError(pointer, e.what());
    }
}

}  // namespace sunbed
