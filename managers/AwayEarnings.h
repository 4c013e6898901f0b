#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace sunbed {

class AdditionalManagers;

/// What the resort earns while the player is away: the money per minute that visitors throw onto the
/// piles of the stations that hired managers keep going, and of the attractions whose pick zones stock
/// themselves (the ice cream cart, the buff house, the juice stand). Worked out from the resort's state, not by playing
/// it forward; docs/earnings-while-away.md writes the model down and says how well it matches a game.
class AwayEarnings : public Behaviour {
    SUNBED_COMPONENT(AwayEarnings)

public:
    static inline Ref<AwayEarnings> s;  ///< the single instance

    /// A mattress's time per visitor beside its manager's walks: the mat's flight, the tan, making the
    /// bed up and the next visitor's step onto it.
    double matrassBusySeconds = 8.1;
    /// A surf ride on average (10 to 11 s out, 3 to 4 s back) and the board's flight.
    double serfRideSeconds = 14.4;
    double fewestSecondsAway = 60.0;      ///< less time away earns nothing
    double mostSecondsAway = 2 * 3600.0;  ///< time away beyond this earns nothing more

    double matrassVisitsPerMinute = 0.0;  ///< the last model's visitors tanning per minute
    double serfRidesPerMinute = 0.0;      ///< and its surf rides
    double moneyPerMinute = 0.0;          ///< and the money they throw onto the piles

    void Reflect(Reflector& r) override;
    void Create() override;

    /// The money per minute the resort makes now without the player.
    double MoneyPerMinute();
    /// What `secondsAway` earns: nothing below `fewestSecondsAway` (a clock that went backwards too),
    /// at most `mostSecondsAway` of it.
    int64_t EarnedIn(int64_t secondsAway);

    /// Station visits per second of one pool's stations, whose managers' round trips are `trips`
    /// (nearest first) and each of whose stations is busy `busySeconds` per visit beside them.
    static double VisitsPerSecond(std::vector<double> trips, double longestTrip, double busySeconds, int managers);

private:
    double MatrassVisitsPerSecond() const;
    double SerfRidesPerSecond() const;
};

}  // namespace sunbed
