#include "purchases/PadInstalments.h"

#include <cmath>
#include <limits>

namespace sunbed {

namespace {

int32_t WholePart(float howMuch) {
    // The step keeps growing while the player has money; past the integer range the cap stands in.
    constexpr float kLimit = static_cast<float>(std::numeric_limits<int32_t>::max());
    return howMuch >= kLimit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(std::floor(howMuch));
}

}  // namespace

int32_t PadInstalments::Next(float delta, int32_t money, int32_t stillOpen) {
    timer += delta;
    if (money >= 1) howMuch *= 1.2f;
    const int32_t whole = WholePart(howMuch);
    if (!(timer > interval)) return 0;
    timer = 0.0f;
    return Limit(whole, money, stillOpen);
}

int32_t PadInstalments::NextManagerStep(float delta, int32_t money, int32_t stillOpen) {
    timer += delta;
    const int32_t whole = WholePart(howMuch);
    if (!(timer > interval)) return 0;
    timer = 0.0f;
    howMuch *= 1.1f;
    return Limit(whole, money, stillOpen);
}

int32_t PadInstalments::Limit(int32_t whole, int32_t money, int32_t stillOpen) {
    if (money < whole) {
        if (money <= 0) return 0;
        whole = money;  // the last coins
    }
    return stillOpen - whole < 0 ? stillOpen : whole;
}

}  // namespace sunbed
