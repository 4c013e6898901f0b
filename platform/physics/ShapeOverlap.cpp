#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <limits>

namespace sunbed::physics {

namespace {

constexpr float kTinyLength2 = 1e-12f;  // a segment shorter than this is a point
constexpr float kParallel = 1e-6f;      // keeps the edge-by-edge axes of parallel box edges from separating

struct Segment {
    glm::vec3 from;
    glm::vec3 to;
};

Segment SegmentOf(const OverlapShape& round, const Placement& at) {
    const glm::vec3 half = at.axes[1] * round.halfLength;
    return {at.origin - half, at.origin + half};
}

// `at` as seen from `frame`'s own axes and centre.
Placement Relative(const Placement& at, const Placement& frame) {
    const glm::mat3 toFrame = glm::transpose(frame.axes);
    return {toFrame * (at.origin - frame.origin), toFrame * at.axes};
}

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// The squared distance between two segments: their closest points, each clamped to its segment.
float SegmentSegmentDistance2(const Segment& p, const Segment& q) {
    const glm::vec3 d1 = p.to - p.from;
    const glm::vec3 d2 = q.to - q.from;
    const glm::vec3 r = p.from - q.from;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTinyLength2 && e <= kTinyLength2) return glm::dot(r, r);
    if (a <= kTinyLength2) {
        t = Clamp01(f / e);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTinyLength2) {
            s = Clamp01(-c / a);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;  // zero for parallel segments: any s will do
            s = denominator > 0.0f ? Clamp01((b * f - c * e) / denominator) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    const glm::vec3 gap = (p.from + d1 * s) - (q.from + d2 * t);
    return glm::dot(gap, gap);
}

// The squared distance from a segment to the axis-aligned box of half extents `h` about the origin. Between the
// points where the segment crosses the planes of the box's faces, each coordinate stays below, within or above
// the box, so the squared distance there is one quadratic in the segment's parameter: the least of the pieces'
// minima is the answer.
float SegmentBoxDistance2(const Segment& segment, const glm::vec3& h) {
    const glm::vec3& p = segment.from;
    const glm::vec3 d = segment.to - segment.from;
    std::array<float, 8> cuts{0.0f, 1.0f};  // kept in order as they come
    size_t count = 2;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) continue;
        for (const float face : {-h[i], h[i]}) {
            const float t = (face - p[i]) / d[i];
            if (!(t > 0.0f && t < 1.0f)) continue;
            size_t k = count++;
            for (; cuts[k - 1] > t; --k) cuts[k] = cuts[k - 1];
            cuts[k] = t;
        }
    }
    float best = std::numeric_limits<float>::max();
    for (size_t k = 0; k + 1 < count; ++k) {
        const float middle = (cuts[k] + cuts[k + 1]) / 2.0f;
        float qa = 0.0f, qb = 0.0f, qc = 0.0f;  // the piece's squared distance: qa t^2 + qb t + qc
        for (int i = 0; i < 3; ++i) {
            const float x = p[i] + middle * d[i];
            if (x >= -h[i] && x <= h[i]) continue;
            const float offset = p[i] - (x > h[i] ? h[i] : -h[i]);
            qa += d[i] * d[i];
            qb += 2.0f * offset * d[i];
            qc += offset * offset;
        }
        const float t = qa > 0.0f ? std::clamp(-qb / (2.0f * qa), cuts[k], cuts[k + 1]) : cuts[k];
        best = std::min(best, (qa * t + qb) * t + qc);
    }
    return best;
}

bool RoundsOverlap(const OverlapShape& a, const Placement& atA, const OverlapShape& b, const Placement& atB) {
    const float reach = a.radius + b.radius;
    return SegmentSegmentDistance2(SegmentOf(a, atA), SegmentOf(b, atB)) < reach * reach;
}

// The box's edges are rounded by its margin, as Bullet sees it against round shapes: a smaller core box, grown.
bool RoundAndBoxOverlap(const OverlapShape& round, const Placement& atRound, const OverlapShape& box,
                        const Placement& atBox) {
    const glm::vec3 core = box.halfExtents - glm::vec3(box.edgeRadius);
    const float reach = round.radius + box.edgeRadius;
    return SegmentBoxDistance2(SegmentOf(round, Relative(atRound, atBox)), core) < reach * reach;
}

// Separating axes: the three faces of each box and the nine pairs of their edges.
bool BoxesOverlap(const OverlapShape& a, const Placement& atA, const OverlapShape& b, const Placement& atB) {
    const Placement inA = Relative(atB, atA);
    const glm::vec3& t = inA.origin;
    const glm::vec3& ha = a.halfExtents;
    const glm::vec3& hb = b.halfExtents;
    float r[3][3], abs[3][3];  // r[i][j]: a's axis i dotted with b's axis j
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = inA.axes[j][i];
            abs[i][j] = std::abs(r[i][j]);
        }
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) >= ha[i] + hb[0] * abs[i][0] + hb[1] * abs[i][1] + hb[2] * abs[i][2]) return false;
    for (int j = 0; j < 3; ++j) {
        const float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(along) >= ha[0] * abs[0][j] + ha[1] * abs[1][j] + ha[2] * abs[2][j] + hb[j]) return false;
    }
    for (auto& row : abs)
        for (float& x : row) x += kParallel;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ha[i1] * abs[i2][j] + ha[i2] * abs[i1][j];
            const float rb = hb[j1] * abs[i][j2] + hb[j2] * abs[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

bool Overlapping(const OverlapShape& a, const Placement& atA, const OverlapShape& b, const Placement& atB) {
    using Form = OverlapShape::Form;
    if (a.form == Form::Round && b.form == Form::Round) return RoundsOverlap(a, atA, b, atB);
    if (a.form == Form::Round) return RoundAndBoxOverlap(a, atA, b, atB);
    if (b.form == Form::Round) return RoundAndBoxOverlap(b, atB, a, atA);
    return BoxesOverlap(a, atA, b, atB);
}

bool OverTopFace(const OverlapShape& round, const Placement& atRound, const OverlapShape& box, const Placement& atBox,
                 float clearance) {
    const Segment inBox = SegmentOf(round, Relative(atRound, atBox));
    const glm::vec3& h = box.halfExtents;
    const float inset = round.radius + clearance;
    for (const glm::vec3& end : {inBox.from, inBox.to})
        if (!(end.y >= h.y && std::abs(end.x) + inset <= h.x && std::abs(end.z) + inset <= h.z)) return false;
    return true;
}

}  // namespace sunbed::physics
