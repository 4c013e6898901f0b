/*
 * Maps the ground around a walker as a flat square grid and finds ways across it. Build comes
 * first: it floods out over the free cells and sums them up for quick box tests. Plan then
 * searches breadth-first outwards from the goal cells and leaves in each reached cell its number
 * of steps. NextWaypoint follows falling step counts from the walker's position, and OnGoal looks
 * for a count of 0. Both read the latest plan, which Build wipes.
 */
#include "app/WalkGrid.h"

#include <deque>
#include <glm/geometric.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace sunbed {

namespace {

constexpr float kGrazing = 0.02f;  // a deeper overlap than this with scenery is a cell the walker cannot stand in
constexpr int kLookAhead = 12;     // cells along the way that a straight walk may cut across
constexpr float kSample = 0.4f;    // spacing of the checks along a straight walk, in cells

// The flood spreads by these four, so it cannot slip diagonally between two blocked cells;
// planning uses all eight of kAround.
const glm::ivec2 kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const glm::ivec2 kAround[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

void WalkGrid::Build(const PhysicsWorld& world, const CollisionVolume& walker, const glm::vec3& from, float cell,
                     float reach) {
    cell_ = cell;
    // With the defaults, 2 * 40 / 0.5 gives 160 cells along each axis.
    side_ = static_cast<int32_t>(2.0f * reach / cell_);
    origin_ = glm::vec2(from.x, from.z) - reach;
    free_.assign(static_cast<size_t>(side_) * static_cast<size_t>(side_), 0);
    steps_.assign(free_.size(), kFar);
    std::vector<uint8_t> probed(free_.size(), 0);
    std::deque<Cell> open;
    auto probe = [&](const Cell& c) {
        if (!Inside(c) || probed[Index(c)]) return;
        // Marked before the test, so a blocked cell is not tested again from its other neighbours.
        probed[Index(c)] = 1;
        const glm::vec2 p = Centre(c);
        // The walker is tried at the starting height in every cell; the map knows no slopes or
        // floors.
        const auto contact = world.DeepestStaticContact(walker, {p.x, from.y, p.y});
        if (contact && contact->depth > kGrazing) return;
        free_[Index(c)] = 1;
        open.push_back(c);
    };
    const Cell start = CellOf({from.x, from.z});
    probe(start);
    for (const Cell& d : kAround) probe(start + d);  // the walker may stand pressed against something
    while (!open.empty()) {
        const Cell c = open.front();
        open.pop_front();
        for (const Cell& d : kSides) probe(c + d);
    }
    // The table has one row and one column more than the grid. Those at index 0 stay zero, so the
    // sums need no special case at the edge.
    const size_t corners = static_cast<size_t>(side_ + 1);
    freeBefore_.assign(corners * corners, 0);
    for (int32_t z = 0; z < side_; ++z)
        for (int32_t x = 0; x < side_; ++x) {
            // The sums to the left and below both contain the block they share, so it is taken off
            // once.
            const size_t at = static_cast<size_t>(z + 1) * corners + static_cast<size_t>(x + 1);
            freeBefore_[at] =
                free_[Index({x, z})] + freeBefore_[at - 1] + freeBefore_[at - corners] - freeBefore_[at - corners - 1];
        }
}

bool WalkGrid::Plan(const Goal& goal) { return Plan(goal, origin_, origin_ + static_cast<float>(side_) * cell_); }

bool WalkGrid::Plan(const Goal& goal, const glm::vec2& low, const glm::vec2& high) {
    std::fill(steps_.begin(), steps_.end(), kFar);
    open_.clear();
    // Clamped to the grid. A box wholly outside it leaves first beyond last on some axis, and no
    // cell is asked.
    const Cell first = glm::max(CellOf(low), Cell(0)), last = glm::min(CellOf(high), Cell(side_ - 1));
    for (int32_t z = first.y; z <= last.y; ++z)
        for (int32_t x = first.x; x <= last.x; ++x)
            if (const Cell c{x, z}; Free(c) && goal(Centre(c))) {
                // All goal cells start at 0 together, so the counts that spread from them are to
                // the nearest one.
                steps_[Index(c)] = 0;
                open_.push_back(c);
            }
    const bool any = !open_.empty();
    // The vector is the queue: next moves on while cells are appended. Cells come out in order of
    // their steps, so the first count a cell gets is its lowest.
    for (size_t next = 0; next < open_.size(); ++next) {
        // A copy, since push_back below may move the vector's storage.
        const Cell c = open_[next];
        const int32_t steps = steps_[Index(c)] + 1;
        for (const Cell& d : kAround) {
            const Cell n = c + d;
            if (!Free(n) || steps_[Index(n)] != kFar) continue;
            // A diagonal step needs both cells beside it free, or it would cut a corner.
            if (d.x != 0 && d.y != 0 && (!Free({n.x, c.y}) || !Free({c.x, n.y}))) continue;
            steps_[Index(n)] = steps;
            open_.push_back(n);
        }
    }
    return any;
}

std::optional<glm::vec2> WalkGrid::NextWaypoint(const glm::vec2& at) const {
    const std::optional<Cell> start = StandingCell(at);
    if (!start || Steps(*start) == kFar) return std::nullopt;
    Cell cell = *start;
    // The least it returns: a walker pressed against a wall is sent to the centre of the free cell
    // beside it.
    glm::vec2 waypoint = Centre(cell);
    // Goes down the step counts cell by cell and keeps the last centre in a straight line from the
    // walker, which cuts off the zigzag of the grid.
    for (int k = 0; k < kLookAhead && Steps(cell) > 0; ++k) {
        Cell next = cell;
        for (const Cell& d : kAround)
            if (Free(cell + d) && Steps(cell + d) < Steps(next)) next = cell + d;
        if (next == cell || !StraightWay(at, Centre(next))) break;
        cell = next;
        waypoint = Centre(cell);
    }
    return waypoint;
}

bool WalkGrid::AllFree(const Cell& low, const Cell& high) const {
    if (!Inside(low) || !Inside(high)) return false;
    const size_t corners = static_cast<size_t>(side_ + 1);
    auto before = [&](int32_t x, int32_t z) {
        return freeBefore_[static_cast<size_t>(z) * corners + static_cast<size_t>(x)];
    };
    // For the box (2, 3) to (4, 4) this is before(5, 5) - before(2, 5) - before(5, 3) + before(2,
    // 3), and it must come to 3 * 2 = 6.
    const int32_t count =
        before(high.x + 1, high.y + 1) - before(low.x, high.y + 1) - before(high.x + 1, low.y) + before(low.x, low.y);
    return count == (high.x - low.x + 1) * (high.y - low.y + 1);
}

bool WalkGrid::OnGoal(const glm::vec2& at) const {
    const std::optional<Cell> start = StandingCell(at);
    return start && Steps(*start) == 0;
}

WalkGrid::Cell WalkGrid::CellOf(const glm::vec2& p) const {
    // Rounded down before the cast, which would cut towards zero: -0.3 must give cell -1, off the
    // map, and not cell 0.
    const glm::vec2 c = glm::floor((p - origin_) / cell_);
    return {static_cast<int32_t>(c.x), static_cast<int32_t>(c.y)};
}

glm::vec2 WalkGrid::Centre(const Cell& c) const { return origin_ + (glm::vec2(c) + 0.5f) * cell_; }

bool WalkGrid::Inside(const Cell& c) const { return c.x >= 0 && c.y >= 0 && c.x < side_ && c.y < side_; }

size_t WalkGrid::Index(const Cell& c) const {
    return static_cast<size_t>(c.y) * static_cast<size_t>(side_) + static_cast<size_t>(c.x);
}

bool WalkGrid::Free(const Cell& c) const { return Inside(c) && free_[Index(c)]; }

// Blocked and outside cells count as kFar, so callers can compare neighbours without checking the
// bounds.
int32_t WalkGrid::Steps(const Cell& c) const { return Free(c) ? steps_[Index(c)] : kFar; }

std::optional<WalkGrid::Cell> WalkGrid::StandingCell(const glm::vec2& at) const {
    const Cell c = CellOf(at);
    if (Free(c)) return c;
    std::optional<Cell> best;
    // Among the free neighbours the one with the fewest steps wins, so the way starts on the side
    // nearer the goal.
    for (const Cell& d : kAround)
        if (Free(c + d) && (!best || Steps(c + d) < Steps(*best))) best = c + d;
    return best;
}

bool WalkGrid::StraightWay(const glm::vec2& from, const glm::vec2& to) const {
    // Every point checked below lies in the box of cells between the two ends: open ground needs no sampling.
    const Cell a = CellOf(from), b = CellOf(to);
    if (AllFree(glm::min(a, b), glm::max(a, b))) return true;
    const float length = glm::length(to - from);
    // For 1.9 units and cells of 0.5 this is 9.5 cut to 9, plus 1: 10 checks 0.19 apart. The 1
    // also avoids dividing by zero when both ends meet.
    const int samples = static_cast<int>(length / (kSample * cell_)) + 1;
    // Starts at 1 because the walker's own cell may be blocked; the last check is the far end
    // itself.
    for (int i = 1; i <= samples; ++i)
        if (!Free(CellOf(from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples))))) return false;
    return true;
}

}  // namespace sunbed
