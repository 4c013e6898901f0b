#include <gtest/gtest.h>

#include <cstdint>

#include "purchases/PadInstalments.h"

namespace sunbed {
namespace {

// A late game pays prices and holds wallets past 2^31: the instalments grow past the 32-bit range
// and still never take more than the wallet holds or the price leaves open.
TEST(PadInstalments, PricesAndWalletsPast2To31ArePaidExactlyWithoutOvershoot) {
    struct Case {
        int64_t wallet, price;
    };
    for (const Case c : {Case{5'000'000'000, 3'000'000'001}, Case{3'000'000'001, 5'000'000'000}}) {
        PadInstalments instalments;
        int64_t wallet = c.wallet, paid = 0;
        for (int frame = 0; frame < 2000 && paid < c.price && wallet > 0; ++frame) {
            const int64_t step = instalments.Next(1.0f / 60.0f, wallet, c.price - paid);
            ASSERT_GE(step, 0);
            ASSERT_LE(step, c.price - paid);
            ASSERT_LE(step, wallet);
            paid += step;
            wallet -= step;
        }
        EXPECT_EQ(paid, std::min(c.wallet, c.price)) << c.wallet << " towards " << c.price;
    }
}

}  // namespace
}  // namespace sunbed
