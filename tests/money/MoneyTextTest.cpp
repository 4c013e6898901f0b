/*
 * Checks the text shown for a sum of money, from zero to both ends of int64_t.
 */
#include <gtest/gtest.h>

#include <limits>

#include "money/MoneyText.h"

namespace sunbed::test {
namespace {

TEST(MoneyText, ShowsSmallSumsWholeAndBigOnesInThreeFiguresCutOffNeverRoundedUp) {
    struct Case {
        int64_t money;
        const char* shown;
    };
    // Sums below 10,000 stay whole; from there three figures remain and the rest is cut, so
    // 999,999 gives 999K, not 1.00M. T is the last unit, so past 999T the figures grow instead.
    // The lowest int64_t has no positive counterpart, so its sign cannot simply be flipped.
    for (const Case& c : {Case{0, "0"},
                          {999, "999"},
                          {1'000, "1,000"},
                          {9'999, "9,999"},
                          {10'000, "10.0K"},
                          {12'345, "12.3K"},
                          {99'999, "99.9K"},
                          {348'500, "348K"},
                          {999'999, "999K"},
                          {1'000'000, "1.00M"},
                          {4'189'999, "4.18M"},
                          {2'147'483'648, "2.14B"},      // 2^31
                          {1'099'511'627'776, "1.09T"},  // 2^40
                          {999'999'999'999'999, "999T"},
                          {std::numeric_limits<int64_t>::max(), "9,223,372T"},
                          {-7, "-7"},
                          {-12'345, "-12.3K"},
                          {std::numeric_limits<int64_t>::min(), "-9,223,372T"}})
        EXPECT_EQ(MoneyText(c.money), c.shown) << c.money;
}

}  // namespace
}  // namespace sunbed::test
