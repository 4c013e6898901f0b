#pragma once

#include <optional>
#include <string>

#include "platform/services/UserData.h"

namespace sunbed {

/// The effect and music levels that the player set, in decibels, and the switches of the settings menu
/// (vibration, the next goal's arrow), in a small file of their own beside the save, so the save store's
/// keys stay as they are.
struct VolumeSettings {
    static constexpr const char* kFileName = "volume.json";

    float sfx = 0.0f;
    float music = 0.0f;
    bool vibration = true;    // a file from before the switch existed reads as on
    bool goalPointer = true;  // so does one from before this switch

    /// The stored levels, or nothing if there is no readable file; levels are kept within -80 to 0 dB.
    static std::optional<VolumeSettings> Load(const UserData& data);
    /// The levels in a file's text, or nothing if it holds no valid pair.
    static std::optional<VolumeSettings> Parse(const std::string& text);
    bool Save(const UserData& data) const;
};

}  // namespace sunbed
