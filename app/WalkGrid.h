#pragma once

#include <cstdint>
#include <functional>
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
    /// Which places count as arrived, for one plan.
    using Goal = std::function<bool(const glm::vec2&)>;

    /// Maps the ground that `walker` can reach from `from` (a point on its feet), up to `reach` away,
    /// in cells of side `cell`.
    void Build(const PhysicsWorld& world, const CollisionVolume& walker, const glm::vec3& from, float cell = 0.5f,
               float reach = 40.0f);
    bool Built() const { return !free_.empty(); }

    /// Measures every free cell's number of steps to the nearest free cell whose centre is a goal;
    /// false when no free cell is.
    bool Plan(const Goal& goal);
    /// The same, for a goal that holds only between `low` and `high`: only the cells there are asked.
    bool Plan(const Goal& goal, const glm::vec2& low, const glm::vec2& high);
    /// The farthest point along the planned way that `at` can walk to in a straight line, or nothing
    /// when `at` is off the map or no way leads to the goal.
    std::optional<glm::vec2> NextWaypoint(const glm::vec2& at) const;
    /// Whether `at` stands on a cell that the plan counts as arrived.
    bool OnGoal(const glm::vec2& at) const;
    /// The current plan, to be given back with UsePlan while the map has not been built again.
    const std::vector<int32_t>& CurrentPlan() const { return steps_; }
    void UsePlan(const std::vector<int32_t>& plan) { steps_ = plan; }

private:
    using Cell = glm::ivec2;
    static constexpr int32_t kFar = INT32_MAX;

    Cell CellOf(const glm::vec2& p) const;
    glm::vec2 Centre(const Cell& c) const;
    bool Inside(const Cell& c) const;
    size_t Index(const Cell& c) const;
    bool Free(const Cell& c) const;
    int32_t Steps(const Cell& c) const;
    /// A free cell at or next to `at`'s cell: a walker pressed against a wall stands between cells.
    std::optional<Cell> StandingCell(const glm::vec2& at) const;
    bool StraightWay(const glm::vec2& from, const glm::vec2& to) const;
    /// Whether every cell from `low` to `high` (corners of a box of cells) is free.
    bool AllFree(const Cell& low, const Cell& high) const;

    float cell_ = 0.5f;       // side of a cell, in world units
    glm::vec2 origin_{0.0f};  // world x, z of cell (0, 0)'s corner
    int32_t side_ = 0;        // cells along each axis
    std::vector<uint8_t> free_;
    std::vector<int32_t> freeBefore_;  // free cells below and left of each corner: (side + 1) squared
    std::vector<int32_t> steps_;
    std::vector<Cell> open_;  // the plan's queue, kept to reuse its memory
};

}  // namespace sunbed
