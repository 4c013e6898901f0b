#include "audio/VolumeSettings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace sunbed {

namespace {

// A stored 12 becomes 0 and -200 becomes -80, while text in place of a number gives nothing.
std::optional<float> Level(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    // Clamped as a double: a huge number cast to float first would be undefined.
    const double level = it->get<double>();
    if (!std::isfinite(level)) return std::nullopt;
    return static_cast<float>(std::clamp(level, -80.0, 0.0));
}

// A switch is on unless the file says false: a file from before the switch existed reads as on.
bool Switch(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() || !it->is_boolean() || it->get<bool>();
}

}  // namespace

std::optional<VolumeSettings> VolumeSettings::Load(const UserData& data) {
    const std::optional<std::string> text = data.Read(kFileName);
    return text ? Parse(*text) : std::nullopt;
}

std::optional<VolumeSettings> VolumeSettings::Parse(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const std::optional<float> sfx = Level(j, "sfxVolume");
    const std::optional<float> music = Level(j, "musicVolume");
    if (!sfx || !music) return std::nullopt;
    return VolumeSettings{*sfx, *music, Switch(j, "vibration"), Switch(j, "goalPointer")};
}

bool VolumeSettings::Save(const UserData& data) const {
    const nlohmann::json j = {{"sfxVolume", std::clamp(sfx, -80.0f, 0.0f)},
                              {"musicVolume", std::clamp(music, -80.0f, 0.0f)},
                              {"vibration", vibration},
                              {"goalPointer", goalPointer}};
    return data.Write(kFileName, j.dump(1) + "\n");
}

}  // namespace sunbed
