/*
 * Copies the scene's headless voices onto a fixed pool of OpenAL sources once a frame. The
 * constructor opens a real or loopback device, makes the context and fills the pool. LateFrame
 * then frees the sources of ended voices, updates the rest and starts the new ones, with BufferOf
 * supplying each clip's samples. A source is either in free_ or in playing_, and a null context_
 * means silent running, so the methods that use OpenAL test it first and then make the context
 * current.
 */
#include "app/window/SoundOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/audio/AudioSystem.h"

namespace sunbed {

namespace {

#ifndef __EMSCRIPTEN__
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// Where there is no sound card, OpenAL Soft and the ALSA library that it loads print about ten lines
// of errors before our own "No sound device". Both stay quiet unless the user asks for OpenAL Soft's
// log with a level above 0 in ALSOFT_LOGLEVEL, which it reads at its first call.
void QuietSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // a level of the user's own stands
    // The setenv above gives getenv a value to return; a string_view cannot be built from a null
    // pointer.
    if (std::string_view(std::getenv("ALSOFT_LOGLEVEL")) != "0") return;
#ifndef __EMSCRIPTEN__
    // ALSA prints its errors itself, whatever OpenAL Soft's level. The library stays loaded with the
    // quiet handler for OpenAL Soft, which loads the same one.
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL))
        if (auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler")))
            setHandler(IgnoreAlsaError);
#endif
}

}  // namespace

// When no device opens, context_ stays null and the pool empty, and the object lives on as a
// silent system.
SoundOutput::SoundOutput(Scene& scene, Mode mode, const std::string& deviceName) : scene_(scene) {
    QuietSoundLibraries();
    const bool opened = mode == Mode::Loopback ? OpenLoopback() : OpenDevice(deviceName);
    if (!opened) {
        scene_.log.Write("No sound device: the game runs silently");
        return;
    }
    std::vector<ALuint> sources(kVoices, 0);
    alGenSources(static_cast<ALsizei>(kVoices), sources.data());
    for (ALuint s : sources) {
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);  // the pan is all the placement there is
        // Positions count from the listener, so the pan direction set each frame holds wherever
        // the listener is.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    // Reversed because sources are taken from the back: the first one generated is the first one
    // used.
    free_.assign(sources.rbegin(), sources.rend());
}

// The order matters: a buffer cannot be deleted while a source still holds it, so sources are
// stopped, emptied and deleted first. The context must be current for those calls, is released
// before it is destroyed, and the device closes last.
SoundOutput::~SoundOutput() {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    for (const Playing& p : playing_) free_.push_back(p.source);
    for (ALuint s : free_) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
    }
    alDeleteSources(static_cast<ALsizei>(free_.size()), free_.data());
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

bool SoundOutput::OpenDevice(const std::string& name) {
    device_ = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device_) return false;
    return CreateContext(nullptr);
}

bool SoundOutput::OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    // Mix needs this pointer as well as a context, so it gives plain silence on a real device.
    renderSamples_ =
        reinterpret_cast<void (*)(ALCdevice_struct*, void*, int)>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !renderSamples_) return false;
    device_ = open(nullptr);
    if (!device_) return false;
    // Plain stereo panning: a head-related filter would colour the levels that tests measure.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    return CreateContext(attributes);
}

// Takes over the open device_: on failure it closes it and clears both handles, so Active() is
// false and the destructor has nothing to release.
bool SoundOutput::CreateContext(const int* attributes) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    return true;
}

std::vector<float> SoundOutput::Mix(size_t frames) {
    // Two floats a frame: 512 frames give 1024 values, all zero unless the loopback device fills
    // them.
    std::vector<float> out(frames * 2, 0.0f);
    if (context_ && renderSamples_) {
        alcMakeContextCurrent(context_);
        renderSamples_(device_, out.data(), static_cast<int>(frames));
    }
    return out;
}

// Uploads a clip once and reuses the buffer until destruction. The key is the clip's address,
// which stays unique because the entry also holds the ClipRef.
unsigned SoundOutput::BufferOf(const ClipRef& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
    std::vector<int16_t> pcm(clip->Samples().size());
    // Converts to 16 bits, clamping first so that loud samples cannot overflow: 0.5 becomes 16384,
    // and 1.5 becomes 32767.
    std::transform(clip->Samples().begin(), clip->Samples().end(), pcm.begin(),
                   [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->SampleRate());
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

// Needs sorted ids for the binary search. Emptying the source before it returns to the pool leaves
// no old clip attached.
void SoundOutput::StopEnded(const std::vector<uint64_t>& sounding) {
    std::erase_if(playing_, [&](const Playing& p) {
        if (std::binary_search(sounding.begin(), sounding.end(), p.voice)) return false;
        alSourceStop(p.source);
        alSourcei(p.source, AL_BUFFER, 0);
        free_.push_back(p.source);
        return true;
    });
}

void SoundOutput::SetHeld(bool held) {
    // Without this test a repeated release would call alSourcePlay on playing sources, which
    // restarts them from the beginning.
    if (held == held_) return;
    held_ = held;
    if (!context_) return;
    alcMakeContextCurrent(context_);
    for (const Playing& p : playing_) held ? alSourcePause(p.source) : alSourcePlay(p.source);
}

void SoundOutput::LateFrame(float) {
    const AudioSystem* audio = scene_.System<AudioSystem>();
    // While held, nothing is started or freed; voices that ended meanwhile are cleared in the
    // first frame after release.
    if (!context_ || !audio || held_) return;
    alcMakeContextCurrent(context_);
    const std::vector<SoundingVoice> voices = audio->Voices();
    std::vector<uint64_t> sounding;
    for (const SoundingVoice& v : voices) sounding.push_back(v.id);
    std::sort(sounding.begin(), sounding.end());
    // Runs before the loop so that sources freed here can serve voices that start in this same
    // frame.
    StopEnded(sounding);

    for (const SoundingVoice& v : voices) {
        auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.voice == v.id; });
        const bool starting = it == playing_.end();
        // A skipped voice is not entered in playing_, so it is tried again each frame while it
        // still sounds.
        if (starting && free_.empty()) continue;  // every voice busy: this one stays unheard
        ALuint source = starting ? free_.back() : it->source;
        // The clamp also keeps the square root below from a negative argument. A pan of 0.6 gives
        // the position (0.6, 0, -0.8), always at distance 1.
        const float pan = std::clamp(v.pan, -1.0f, 1.0f);
        alSourcef(source, AL_GAIN, std::max(v.gain, 0.0f));
        alSourcef(source, AL_PITCH, std::clamp(v.pitch, 0.01f, 4.0f));
        // A pan in [-1, 1] is a direction on the front half circle around the listener.
        alSource3f(source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
        if (!starting) continue;
        free_.pop_back();
        playing_.push_back({v.id, source});
        alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(v.clip)));
        alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        // A voice that had to wait for a source joins at the point its headless voice has reached,
        // not at the clip's start.
        if (v.position > 0.0) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(v.position));
        alSourcePlay(source);
    }
}

// Uses the constructor's defaults: device mode with an empty name, hence the default device.
SoundOutput& InstallSoundOutput(Scene& scene) { return scene.AddSystem<SoundOutput>(scene); }

}  // namespace sunbed
