#include "purchases/PadInstalments.h"

#include <cmath>
#include <limits>

namespace sunbed {

namespace {

int64_t WholePart(float howMuch) {
    // The step keeps growing while the player has money; past the integer range the cap stands in.
    constexpr float kLimit = static_cast<float>(std::numeric_limits<int64_t>::max());
    return howMuch >= kLimit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(std::floor(howMuch));
}

}  // namespace

int64_t PadInstalments::Next(float delta, int64_t money, int64_t stillOpen) {
    timer += delta;
    if (money >= 1) howMuch *= 1.2f;
    const int64_t whole = WholePart(howMuch);
    if (!(timer > interval)) return 0;
    timer = 0.0f;
    return Limit(whole, money, stillOpen);
}

int64_t PadInstalments::NextManagerStep(float delta, int64_t money, int64_t stillOpen) {
    timer += delta;
    const int64_t whole = WholePart(howMuch);
    if (!(timer > interval)) return 0;
    timer = 0.0f;
    howMuch *= 1.1f;
    return Limit(whole, money, stillOpen);
}

int64_t PadInstalments::Limit(int64_t whole, int64_t money, int64_t stillOpen) {
    if (money < whole) {
        if (money <= 0) return 0;
        whole = money;  // the last coins
    }
    return stillOpen - whole < 0 ? stillOpen : whole;
}

}  // namespace sunbed
