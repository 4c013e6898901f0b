#pragma once

#include <cstdint>
#include <string>

namespace sunbed {

/// Money as the player reads it: below 10,000 the whole number with thousands separators ("1,250"),
/// from there three significant figures with K, M, B or T ("12.5K", "348K", "4.18M"), always cut off,
/// never rounded up to more than there is.
std::string MoneyText(int64_t money);

}  // namespace sunbed
