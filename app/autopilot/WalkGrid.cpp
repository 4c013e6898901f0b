/*
 * Floods outwards from the walker to find the cells it can stand on, then finds the way to a goal
 * by counting steps back from it. Build comes first and drops all earlier plans; Plan then gathers
 * the goal cells in `goal_`, and FollowGoal takes up or starts a Way for them. NextWaypoint and
 * OnGoal read that way through Steps, which has CountUntil count on only as far as the cell asked
 * about. A cell's y runs along world z.
 */
#include "app/autopilot/WalkGrid.h"

#include <deque>
#include <glm/geometric.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace sunbed {

namespace {

constexpr float kGrazing = 0.02f;  // a deeper overlap than this with scenery is a cell the walker cannot stand in
constexpr int kLookAhead = 12;     // cells along the way that a straight walk may cut across
constexpr float kSample = 0.4f;    // spacing of the checks along a straight walk, in cells
constexpr size_t kKeptWays = 8;

// The flood needs sides only: a diagonal step wants both cells beside it free, so it never leads
// to ground that side steps miss.
const glm::ivec2 kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const glm::ivec2 kAround[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

void WalkGrid::Build(const PhysicsWorld& world, const CollisionVolume& walker, const glm::vec3& from, float cell,
                     float reach) {
    cell_ = cell;
    const int32_t side = static_cast<int32_t>(2.0f * reach / cell_);
    origin_ = glm::vec2(from.x, from.z) - reach;
    auto inside = [side](const Cell& c) { return c.x >= 0 && c.y >= 0 && c.x < side && c.y < side; };
    auto at = [side](const Cell& c) { return static_cast<size_t>(c.y * side + c.x); };
    std::vector<uint8_t> probed(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    std::vector<Cell> freeCells;
    std::deque<Cell> open;
    // Asks the physics world about a cell at most once. Only free cells are queued, so the flood
    // stops at scenery and at the edge of the square.
    auto probe = [&](const Cell& c) {
        if (!inside(c) || probed[at(c)]) return;
        probed[at(c)] = 1;
        const glm::vec2 p = Centre(c);
        // Every cell is tested at the height of the start, so the map holds one level.
        const auto contact = world.DeepestStaticContact(walker, {p.x, from.y, p.y});
        if (contact && contact->depth > kGrazing) return;
        freeCells.push_back(c);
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

    lowest_ = highest_ = start;  // a box, if not a free cell, when the walker stands in scenery
    if (!freeCells.empty()) lowest_ = highest_ = freeCells.front();
    for (const Cell& c : freeCells) {
        lowest_ = glm::min(lowest_, c);
        highest_ = glm::max(highest_, c);
    }
    // The box's own cells and a blocked one at either end: free cells from x 4 to 6 give 6 - 4 + 3
    // = 5 a row.
    stride_ = highest_.x - lowest_.x + 3;
    const int32_t rows = highest_.y - lowest_.y + 3;
    free_.assign(static_cast<size_t>(stride_) * static_cast<size_t>(rows), 0);
    for (const Cell& c : freeCells) free_[Index(c)] = 1;
    for (size_t k = 0; k < std::size(kAround); ++k) neighbours_[k] = kAround[k].x + kAround[k].y * stride_;

    // One more row and column than there are cells, with the first of each left at zero, so the
    // sums below need no test at the edge.
    const size_t corners = static_cast<size_t>(stride_ + 1);
    freeBefore_.assign(corners * static_cast<size_t>(rows + 1), 0);
    for (int32_t z = 0; z < rows; ++z)
        for (int32_t x = 0; x < stride_; ++x) {
            const size_t corner = static_cast<size_t>(z + 1) * corners + static_cast<size_t>(x + 1);
            freeBefore_[corner] = free_[static_cast<size_t>(z * stride_ + x)] + freeBefore_[corner - 1] +
                                  freeBefore_[corner - corners] - freeBefore_[corner - corners - 1];
        }
    // Kept ways hold indices into the old layout. `serials_` runs on, so `last_` cannot match a
    // way started after this.
    ways_.clear();
    current_ = kNoPlan;
    oldest_ = 0;
}

bool WalkGrid::FollowGoal() {
    if (goal_.empty()) {
        current_ = kNoPlan;
        return false;
    }
    if (current_ != kNoPlan && ways_[current_].goal == goal_) return true;
    for (size_t k = 0; k < ways_.size(); ++k)
        if (ways_[k].goal == goal_) {
            current_ = k;
            return true;
        }
    if (ways_.size() < kKeptWays) {
        current_ = ways_.size();
        ways_.emplace_back();
    } else {
        current_ = oldest_;
        oldest_ = (oldest_ + 1) % kKeptWays;
    }
    Way& way = ways_[current_];
    way.goal = goal_;
    way.steps.assign(free_.size(), kFar);
    for (const int32_t c : goal_) way.steps[static_cast<size_t>(c)] = 0;
    way.open = goal_;
    way.next = 0;
    way.serial = ++serials_;
    return true;
}

// A breadth-first count that can stop and go on: `open` and `next` keep its state in the way
// between calls. Cells are taken in the order of their counts, so the first count a cell gets is
// its smallest. If the queue runs out, `cell` stays kFar and no way leads there.
void WalkGrid::CountUntil(Way& way, int32_t cell) const {
    const uint8_t* free = free_.data();
    int32_t* steps = way.steps.data();
    while (steps[cell] == kFar && way.next < way.open.size()) {
        const int32_t c = way.open[way.next++];
        const int32_t after = steps[c] + 1;
        for (size_t k = 0; k < std::size(kAround); ++k) {
            const int32_t n = c + neighbours_[k];
            if (!free[n] || steps[n] != kFar) continue;
            // A diagonal step needs both cells beside it free, or it would cut a corner.
            const Cell d = kAround[k];
            if (d.x != 0 && d.y != 0 && (!free[c + d.x] || !free[c + d.y * stride_])) continue;
            steps[n] = after;
            way.open.push_back(n);
        }
    }
}

std::optional<glm::vec2> WalkGrid::NextWaypoint(const glm::vec2& at) {
    const Cell from = CellOf(at);
    if (last_.serial != 0 && last_.serial == CurrentSerial() && last_.from == from) return last_.waypoint;
    bool sampled = false;
    const std::optional<glm::vec2> waypoint = FindWaypoint(at, from, sampled);
    last_ = {sampled ? 0 : CurrentSerial(), from, waypoint};
    return waypoint;
}

std::optional<glm::vec2> WalkGrid::FindWaypoint(const glm::vec2& at, const Cell& from, bool& sampled) {
    const std::optional<Cell> start = StandingCell(at);
    // Steps also counts out as far as the start, which the direct reads of `steps` below rely on.
    if (!start || Steps(*start) == kFar) return std::nullopt;
    // Every cell on the way is free, so its neighbours are stored, and a blocked one counts as far. The
    // way only leads down, and every count below the start's is final.
    const int32_t* steps = ways_[current_].steps.data();
    Cell cell = *start;
    glm::vec2 waypoint = Centre(cell);
    for (int k = 0; k < kLookAhead && steps[Index(cell)] > 0; ++k) {
        const int32_t here = Index(cell);
        int32_t nearest = here;
        Cell next = cell;
        for (size_t d = 0; d < std::size(kAround); ++d)
            if (steps[here + neighbours_[d]] < steps[nearest]) {
                nearest = here + neighbours_[d];
                next = cell + kAround[d];
            }
        if (next == cell) break;
        // Every point a straight walk passes lies in the box of cells between its ends: open ground needs
        // no sampling.
        if (!AllFree(glm::min(from, next), glm::max(from, next))) {
            sampled = true;
            if (!StraightWay(at, Centre(next))) break;
        }
        cell = next;
        waypoint = Centre(cell);
    }
    return waypoint;
}

bool WalkGrid::AllFree(const Cell& low, const Cell& high) const {
    if (!Stored(low) || !Stored(high)) return false;  // beyond the border nothing is free
    const size_t corners = static_cast<size_t>(stride_ + 1);
    auto before = [&](const Cell& c) {
        return freeBefore_[static_cast<size_t>(c.y - lowest_.y + 1) * corners +
                           static_cast<size_t>(c.x - lowest_.x + 1)];
    };
    const Cell beyond = high + 1;
    // For a box from (2, 1) to (4, 2) this is before(5, 3) - before(2, 3) - before(5, 1) +
    // before(2, 1); the last is added back because both subtractions took it. All free means 3 * 2
    // = 6.
    const int32_t count = before(beyond) - before({low.x, beyond.y}) - before({beyond.x, low.y}) + before(low);
    return count == (high.x - low.x + 1) * (high.y - low.y + 1);
}

bool WalkGrid::OnGoal(const glm::vec2& at) {
    const std::optional<Cell> start = StandingCell(at);
    return start && Steps(*start) == 0;
}

WalkGrid::Cell WalkGrid::CellOf(const glm::vec2& p) const {
    // Floor, not a plain cast, so a point just below the origin falls in cell -1 and not in cell
    // 0.
    const glm::vec2 c = glm::floor((p - origin_) / cell_);
    return {static_cast<int32_t>(c.x), static_cast<int32_t>(c.y)};
}

glm::vec2 WalkGrid::Centre(const Cell& c) const { return origin_ + (glm::vec2(c) + 0.5f) * cell_; }

bool WalkGrid::Stored(const Cell& c) const {
    return c.x >= lowest_.x - 1 && c.y >= lowest_.y - 1 && c.x <= highest_.x + 1 && c.y <= highest_.y + 1;
}

int32_t WalkGrid::Index(const Cell& c) const { return (c.y - lowest_.y + 1) * stride_ + (c.x - lowest_.x + 1); }

bool WalkGrid::Free(const Cell& c) const { return Stored(c) && free_[static_cast<size_t>(Index(c))]; }

// kFar stands for no plan, a blocked cell and a cell with no way alike. Not const, as asking may
// count further.
int32_t WalkGrid::Steps(const Cell& c) {
    if (current_ == kNoPlan || !Free(c)) return kFar;
    Way& way = ways_[current_];
    CountUntil(way, Index(c));
    return way.steps[static_cast<size_t>(Index(c))];
}

std::optional<WalkGrid::Cell> WalkGrid::StandingCell(const glm::vec2& at) {
    const Cell c = CellOf(at);
    if (Free(c)) return c;
    // Among free neighbours the one with the fewest steps is taken; with no plan all are kFar and
    // the first stays.
    std::optional<Cell> best;
    for (const Cell& d : kAround)
        if (Free(c + d) && (!best || Steps(c + d) < Steps(*best))) best = c + d;
    return best;
}

bool WalkGrid::StraightWay(const glm::vec2& from, const glm::vec2& to) const {
    const float length = glm::length(to - from);
    // Rounded up, so samples lie at most 0.4 of a cell apart and there is at least one: 1.1 units
    // with cells of 0.5 give 5.5, so 6 samples. The start is not sampled, as a walker pressed
    // against a wall may stand in a blocked cell.
    const int samples = static_cast<int>(length / (kSample * cell_)) + 1;
    for (int i = 1; i <= samples; ++i)
        if (!Free(CellOf(from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples))))) return false;
    return true;
}

}  // namespace sunbed
