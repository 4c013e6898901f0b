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
    int64_t Next(float delta, int64_t money, int64_t stillOpen);
    /// The manager pads' rule: the step is taken before it grows, and it grows by a tenth every
    /// frame whether or not the player has money.
    int64_t NextManagerStep(float delta, int64_t money, int64_t stillOpen);

private:
    /// At most the wallet (nothing from an empty one) and at most the price left.
    static int64_t Limit(int64_t whole, int64_t money, int64_t stillOpen);
};

}  // namespace sunbed
