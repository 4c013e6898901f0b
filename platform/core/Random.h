#pragma once

#include <cstdint>
#include <random>

namespace sunbed {

/// The one seeded random source of a game.
class Random {
public:
    explicit Random(uint32_t seed = 1) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }

    /// A uniform real in [0, 1]; both ends can come up.
    float Value() { return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0); }
    /// A uniform real in [a, b].
    float Range(float a, float b) { return a + (b - a) * Value(); }
    /// A uniform integer in [a, b), the top excluded; a when the range is empty.
    int32_t Range(int32_t a, int32_t b) {
        if (b <= a) return a;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        return static_cast<int32_t>(a + static_cast<int64_t>(Below(span)));
    }

private:
    // Rejection sampling keeps every integer equally likely.
    uint64_t Below(uint64_t span) {
        const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
        for (;;) {
            const uint64_t v = engine_();
            if (v < limit) return v % span;
        }
    }
    std::mt19937 engine_;
};

}  // namespace sunbed
