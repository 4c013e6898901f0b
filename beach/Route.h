#pragma once

#include <cstdint>

namespace sunbed {

/// A visitor's main route as its walk-point index counts it: N walk points in (the last one is the
/// first line's origin), the first line, a mattress station, then B walk-back points out to the exit.
class Route {
public:
    /// Where a walk-point index puts the visitor.
    enum class Leg {
        WalkingIn,    ///< last reached walk point `walkPoint`, heading for the next one
        JoiningLine,  ///< heading for its slot in the first line
        InLine,       ///< at its slot; at the front it turns and becomes the ready visitor
        ToMatrass,    ///< sent to a station, heading for its "Walk Point In"
        AtMatrass,    ///< arrived at the station: lies down
        LeftMatrass,  ///< got up; its special activities come next, then the way out
        WalkingOut,   ///< heading for the next walk-back point
        AtExit,       ///< removed
    };

    Route(int32_t walkPoints, int32_t walkBackPoints) : n_(walkPoints), b_(walkBackPoints) {}

    Leg LegOf(int32_t walkPoint) const;
    /// The index of a visitor that walks to its slot in the first line.
    int32_t JoiningLine() const { return n_ - 2; }
    /// The index of a visitor sent to a mattress station.
    int32_t ToMatrass() const { return n_; }
    /// The walk point that a visitor walking in heads for.
    static int32_t NextWalkPoint(int32_t walkPoint) { return walkPoint + 1; }
    /// The walk-back point that a visitor on its way out heads for.
    int32_t NextWalkBackPoint(int32_t walkPoint) const { return walkPoint - n_ - 2; }

private:
    int32_t n_;  // walk points
    int32_t b_;  // walk-back points
};

}  // namespace sunbed
