#pragma once

#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace sunbed {

class CollisionVolume;
class PhysicsWorld;

/// Where a walker can stand on the ground, in square cells, and the way from anywhere to a goal:
/// the autopilot's map of the beach. Cells are probed with the walker's own volume against the static
/// scenery, flooding out from where the walker stands, so walls bound the map by themselves.
class WalkGrid {
public:
    /// Maps the ground that `walker` can reach from `from` (a point on its feet), up to `reach` away,
    /// in cells of side `cell`.
    void Build(const PhysicsWorld& world, const CollisionVolume& walker, const glm::vec3& from, float cell = 0.5f,
               float reach = 40.0f);
    bool Built() const { return !free_.empty(); }

    /// Plans the way, in steps from cell to cell, to the nearest free cell whose centre is a goal
    /// (`isGoal(centre)`); false when no free cell is.
    template <class IsGoal>
    bool Plan(const IsGoal& isGoal) {
        return PlanIn(isGoal, lowest_, highest_);
    }
    /// The same, for a goal that holds only between `low` and `high`: only the cells there are asked.
    template <class IsGoal>
    bool Plan(const IsGoal& isGoal, const glm::vec2& low, const glm::vec2& high) {
        return PlanIn(isGoal, glm::max(CellOf(low), lowest_), glm::min(CellOf(high), highest_));
    }
    /// The farthest point along the planned way that `at` can walk to in a straight line, or nothing
    /// when `at` is off the map or no way leads to the goal.
    std::optional<glm::vec2> NextWaypoint(const glm::vec2& at);
    /// Whether `at` stands on a cell that the plan counts as arrived.
    bool OnGoal(const glm::vec2& at);

private:
    using Cell = glm::ivec2;
    static constexpr int32_t kFar = INT32_MAX;
    static constexpr size_t kNoPlan = SIZE_MAX;

    /// A way to one set of goal cells, kept while the map stands: targets come back (the mat table, a
    /// station, a pad) and a target that moves within its cells needs no new way. Its cells are counted
    /// outwards from the goal only as far as a walker has asked, as the goal is mostly near.
    struct Way {
        std::vector<int32_t> goal;   // the goal cells' indices, in scan order
        std::vector<int32_t> steps;  // per cell; kFar until the count reaches it
        std::vector<int32_t> open;   // the cells counted, in the order they were reached
        size_t next = 0;             // the first counted cell whose neighbours are not counted yet
        uint32_t serial = 0;         // tells a way from an earlier one in the same place
    };
    /// The last waypoint found. It is found again while the way and the walker's cell stay the same,
    /// unless the straight walks were sampled: the samples depend on where in its cell the walker stands.
    struct LastWaypoint {
        uint32_t serial = 0;  // of the way, or 0 for none
        Cell from{0};
        std::optional<glm::vec2> waypoint;
    };

    template <class IsGoal>
    bool PlanIn(const IsGoal& isGoal, const Cell& first, const Cell& last) {
        goal_.clear();
        for (int32_t z = first.y; z <= last.y; ++z)
            for (int32_t x = first.x; x <= last.x; ++x)
                if (const Cell c{x, z}; free_[static_cast<size_t>(Index(c))] && isGoal(Centre(c)))
                    goal_.push_back(Index(c));
        return FollowGoal();
    }
    /// Makes the way to the cells in `goal_` the current plan, starting a new one only if no kept way leads there.
    bool FollowGoal();
    /// Counts on from the goal until `cell` is counted or every cell is: then a cell's count is final,
    /// and so is every count below it.
    void CountUntil(Way& way, int32_t cell) const;

    Cell CellOf(const glm::vec2& p) const;
    glm::vec2 Centre(const Cell& c) const;
    /// Within the stored cells: the free ones and a border of blocked cells round them.
    bool Stored(const Cell& c) const;
    int32_t Index(const Cell& c) const;
    bool Free(const Cell& c) const;
    int32_t Steps(const Cell& c);
    /// NextWaypoint's search; `sampled` tells that the answer depends on more than `at`'s cell.
    std::optional<glm::vec2> FindWaypoint(const glm::vec2& at, const Cell& from, bool& sampled);
    /// A free cell at or next to `at`'s cell: a walker pressed against a wall stands between cells.
    std::optional<Cell> StandingCell(const glm::vec2& at);
    /// Whether samples along the line from `from` to `to` all lie on free cells.
    bool StraightWay(const glm::vec2& from, const glm::vec2& to) const;
    uint32_t CurrentSerial() const { return current_ == kNoPlan ? 0 : ways_[current_].serial; }
    /// Whether every cell from `low` to `high` (corners of a box of cells) is free.
    bool AllFree(const Cell& low, const Cell& high) const;

    float cell_ = 0.5f;       // side of a cell, in world units
    glm::vec2 origin_{0.0f};  // world x, z of cell (0, 0)'s corner
    // Only the box round the free cells is stored, with one blocked cell beyond it on every side: a free
    // cell's neighbours are always stored, so the way's search needs no bounds tests.
    Cell lowest_{0}, highest_{-1};  // the free cells' box
    int32_t stride_ = 0;            // stored cells per row
    int32_t neighbours_[8] = {};    // index offsets of the cells around one, in the order of kAround
    std::vector<uint8_t> free_;
    std::vector<int32_t> freeBefore_;  // free cells below and left of each stored corner
    std::vector<Way> ways_;
    size_t current_ = kNoPlan;  // the way in use
    size_t oldest_ = 0;         // the kept way to give up next, once all places are taken
    uint32_t serials_ = 0;
    LastWaypoint last_;
    std::vector<int32_t> goal_;
};

}  // namespace sunbed
