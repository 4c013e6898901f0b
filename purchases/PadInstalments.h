#pragma once

#include <cstdint>

namespace sunbed {

/// The instalments that a purchase pad takes while the player stands on it: one per frame, growing
/// by a fifth each frame in which the player has money, never more than the wallet or the price left.
struct PadInstalments {
    float timer = 0.0f;
    float interval = 0.0f;
    float howMuch = 1.0f;

    /// The amount to take in this frame (0 for none).
    int32_t Next(float delta, int32_t money, int32_t stillOpen);
};

}  // namespace sunbed
