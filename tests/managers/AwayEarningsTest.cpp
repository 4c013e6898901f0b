#include <gtest/gtest.h>

#include <vector>

#include "managers/AwayEarnings.h"

using namespace sunbed;

namespace {

constexpr double kBusy = 8.0;  // a station's time per visit beside its manager's walks

TEST(AwayEarnings, StationVisitsNeedAManagerAndAStationAndGoNoFasterThanEachStationsOwnPace) {
    struct Case {
        const char* name;
        std::vector<double> trips;  // round trips, the longest last
        int managers;
        double visits;
    };
    const Case cases[] = {
        {"no manager", {4.0, 8.0}, 0, 0.0},
        {"no station", {}, 3, 0.0},
        {"managers to spare", {4.0, 8.0}, 9, 1.0 / (kBusy + 4.0) + 1.0 / (kBusy + 8.0)},
    };
    for (const Case& c : cases) {
        const double longest = c.trips.empty() ? 0.0 : c.trips.back();
        EXPECT_NEAR(AwayEarnings::VisitsPerSecond(c.trips, longest, kBusy, c.managers), c.visits, 1e-9) << c.name;
    }
}

TEST(AwayEarnings, TooFewManagersServeAsOftenAsTheirWalksAllowNearStationsMoreOften) {
    const std::vector<double> trips{4.0, 6.0, 8.0, 10.0, 12.0, 14.0, 16.0, 18.0};
    const double one = AwayEarnings::VisitsPerSecond(trips, 18.0, kBusy, 1);
    // Busy all the time: faster than walking only to the farthest, slower than only to the nearest,
    // and faster than taking every station in turn (the near ones are served more often).
    EXPECT_GT(one, 1.0 / 18.0);
    EXPECT_LT(one, 1.0 / 4.0);
    EXPECT_GT(one, 8.0 / (4.0 + 6.0 + 8.0 + 10.0 + 12.0 + 14.0 + 16.0 + 18.0));
    EXPECT_NEAR(AwayEarnings::VisitsPerSecond(trips, 18.0, kBusy, 2), 2.0 * one, 1e-9) << "twice the managers";
}

}  // namespace
