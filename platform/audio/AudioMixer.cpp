/*
 * Adds up faders in decibels along the scene graph and converts levels to gain factors. Exposed
 * names are searched for on every call, so changes to the groups need no bookkeeping.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/scene/Object.h"

namespace sunbed {

float DecibelsToGain(float decibels) {
    // The negated test also sends NaN to silence. Above the floor, -20 dB gives 0.1 and 0 dB gives
    // 1.
    if (!(decibels > kMixerFloorDb)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixerGroup::Attenuation() const {
    const Object* parent = GetObject().Parent();
    // Starting at the parent keeps the group from finding itself. A fader at -6 under one at -10
    // yields -16.
    const AudioMixerGroup* above = parent ? parent->GetInParent<AudioMixerGroup>() : nullptr;
    return volume + (above ? above->Attenuation() : 0.0f);
}

std::vector<AudioMixerGroup*> AudioMixer::Exposing(const std::string& name) const {
    std::vector<AudioMixerGroup*> found;
    std::function<void(const Object&)> visit = [&](const Object& o) {
        for (AudioMixerGroup* g : o.GetAll<AudioMixerGroup>())
            if (std::find(g->exposed.begin(), g->exposed.end(), name) != g->exposed.end()) found.push_back(g);
        for (const auto& child : o.Children()) visit(*child);
    };
    visit(GetObject());
    return found;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    const std::vector<AudioMixerGroup*> groups = Exposing(name);
    // A level of 0 gives minus infinity decibels: the floor keeps every fader a number.
    const float level = std::isnan(decibels) ? kMixerFloorDb : std::clamp(decibels, kMixerFloorDb, kMixerCeilingDb);
    for (AudioMixerGroup* g : groups) g->volume = level;
    return !groups.empty();
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) const {
    const std::vector<AudioMixerGroup*> groups = Exposing(name);
    if (groups.empty()) return false;
    // With several groups under one name, the first in depth-first order answers.
    decibels = groups.front()->volume;
    return true;
}

}  // namespace sunbed
