#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace sunbed {

/// A sound: interleaved PCM samples in [-1, 1] at a fixed rate, one or two channels. A clip can
/// be made on first use of its samples, so runs that mix nothing never pay for making them.
class AudioClip {
public:
    using Maker = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    /// A clip of `frames` sample frames whose samples `make` returns when they are first needed.
    AudioClip(std::string name, int sampleRate, int channels, size_t frames, Maker make);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    const std::vector<float>& Samples() const;
    /// Sample frames (one sample per channel each).
    size_t Frames() const { return frames_; }
    /// The length in seconds at pitch 1.
    double Length() const { return static_cast<double>(frames_) / sampleRate_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    size_t frames_;
    mutable Maker make_;  // cleared once the samples exist
    mutable std::vector<float> samples_;
};

/// Clips are immutable and shared by every source that plays them.
using ClipRef = std::shared_ptr<const AudioClip>;

/// Writes a clip as a 16-bit PCM WAV file; false if the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::string& path);

/// The clips that scene data names. A name is a recipe file of the sound folder without ".json",
/// optionally followed by "/N" for its N-th variant (from 1); a recipe is synthesized on first use.
class AudioClipLibrary {
public:
    /// One library for the process: clips are read-only data, like files.
    static AudioClipLibrary& Shared();

    void SetRecipeFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& RecipeFolder() const { return folder_; }
    /// The clip of that name; throws SceneError when no recipe has it or the recipe is faulty.
    ClipRef Get(const std::string& name);
    /// Makes a clip made in code available by its name.
    void Add(ClipRef clip);

private:
    std::string folder_;
    std::map<std::string, ClipRef> clips_;
};

/// A clip is written in scene files by its library name, or null for none.
template <>
struct FieldTraits<ClipRef> {
    static constexpr bool holdsRefs = false;
    static void ToJson(const ClipRef& clip, Json& out) {
        if (clip)
            ScalarToJson(clip->Name(), out);
        else
            SetNull(out);
    }
    static void FromJson(ClipRef& clip, const Json& value, LoadContext&, const std::string& pointer);
    static void Remap(ClipRef&, const RefRemap&) {}
};

}  // namespace sunbed
