#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Scene.h"

// OpenAL's handle types, without its headers in ours.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace sunbed {

/// Sounds the scene's audio through OpenAL Soft. Each frame it reads the headless audio state and
/// puts every sounding voice on a voice of a bounded pool, with the pitch, the gain (source volume
/// times its groups' attenuation) and the stereo pan; looping clips loop on the device, seamlessly.
/// Without a sound device it stays silent and says so in one log line. Held (the window minimised,
/// the page hidden), every voice stops where it is and none starts, until it is let go.
class SoundOutput : public SceneSystem {
public:
    enum class Mode {
        Device,    ///< the default (or named) sound device
        Loopback,  ///< no device: Mix renders on demand, faster than real time (for tests)
    };
    static constexpr size_t kVoices = 48;
    static constexpr int kLoopbackRate = 44100;

    explicit SoundOutput(Scene& scene, Mode mode = Mode::Device, const std::string& deviceName = "");
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    ~SoundOutput() override;

    /// A device is open and sounding.
    bool Active() const { return context_ != nullptr; }
    /// Holds the sound, or lets it go on from where it was held.
    void SetHeld(bool held);
    /// Loopback only: mixes the next `frames` sample frames, interleaved stereo.
    std::vector<float> Mix(size_t frames);

    void LateFrame(float delta) override;

private:
    struct Playing {
        uint64_t voice;   // the headless voice it sounds
        unsigned source;  // the OpenAL source
    };
    struct Buffer {
        ClipRef clip;  // keeps the clip that the buffer copies alive with it
        unsigned buffer;
    };

    bool OpenDevice(const std::string& name);
    bool OpenLoopback();
    bool CreateContext(const int* attributes);
    unsigned BufferOf(const ClipRef& clip);
    void StopEnded(const std::vector<uint64_t>& sounding);

    Scene& scene_;
    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    std::vector<unsigned> free_;  // idle sources of the pool
    std::vector<Playing> playing_;
    std::map<const AudioClip*, Buffer> buffers_;
    bool held_ = false;
    void (*renderSamples_)(ALCdevice_struct*, void*, int) = nullptr;
};

/// Adds the sound output of a windowed run; call it after InstallAudio.
SoundOutput& InstallSoundOutput(Scene& scene);

}  // namespace sunbed
