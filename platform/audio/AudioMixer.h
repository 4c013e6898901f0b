#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace sunbed {

/// The quietest level a mixer fader takes, in decibels; it counts as silence.
inline constexpr float kMixerFloorDb = -80.0f;
/// The loudest level a mixer fader takes, in decibels.
inline constexpr float kMixerCeilingDb = 20.0f;

/// A gain factor for a level in decibels; the floor and anything below it are silence.
float DecibelsToGain(float decibels);

/// A mixer group: a fader in decibels that attenuates every source routed to it and every group
/// below it in the scene graph. Its fader can be exposed to the mixer under one or more names.
class AudioMixerGroup : public Component {
    SUNBED_COMPONENT(AudioMixerGroup)
public:
    float volume = 0.0f;               ///< the fader, in decibels
    std::vector<std::string> exposed;  ///< parameter names that set this fader

    void Reflect(Reflector& r) override {
        r.Field("volume", volume);
        r.Field("exposed", exposed);
    }
    /// This group's fader plus those of the groups above it, in decibels.
    float Attenuation() const;
};

/// The mixer: sets the faders of the groups below its object by their exposed parameter names.
class AudioMixer : public Component {
    SUNBED_COMPONENT(AudioMixer)
public:
    /// Sets every fader exposed under `name`, clamped to the mixer's range; false if none is.
    bool SetFloat(const std::string& name, float decibels);
    /// Reads the fader exposed under `name`; false if there is none.
    bool GetFloat(const std::string& name, float& decibels) const;

private:
    std::vector<AudioMixerGroup*> Exposing(const std::string& name) const;
};

}  // namespace sunbed
