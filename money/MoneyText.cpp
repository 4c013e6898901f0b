#include "money/MoneyText.h"

namespace sunbed {

namespace {

constexpr uint64_t kShortFrom = 10'000;

struct Unit {
    uint64_t size;
    const char* letter;
};
constexpr Unit kUnits[] = {{1'000'000'000'000, "T"}, {1'000'000'000, "B"}, {1'000'000, "M"}, {1'000, "K"}};

std::string Grouped(uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

/// `number` / `unit.size` to three significant figures, cut off.
std::string Short(uint64_t number, const Unit& unit) {
    const uint64_t whole = number / unit.size;
    // Past 999T there is no bigger letter: the whole count of T, grouped.
    if (whole >= 100) return Grouped(whole) + unit.letter;
    const uint64_t decimals = whole >= 10 ? 1 : 2;
    const uint64_t step = decimals == 1 ? unit.size / 10 : unit.size / 100;
    const std::string figures = std::to_string(number / step);
    const size_t point = figures.size() - decimals;
    return figures.substr(0, point) + "." + figures.substr(point) + unit.letter;
}

}  // namespace

std::string MoneyText(int64_t money) {
    // Unsigned, so the most negative amount has a magnitude too.
    const uint64_t magnitude = money < 0 ? 0 - static_cast<uint64_t>(money) : static_cast<uint64_t>(money);
    const std::string sign = money < 0 ? "-" : "";
    if (magnitude < kShortFrom) return sign + Grouped(magnitude);
    const Unit* unit = kUnits;
    while (magnitude < unit->size) ++unit;  // K at the latest: the magnitude is at least 10,000
    return sign + Short(magnitude, *unit);
}

}  // namespace sunbed
