#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/render/Mesh.h"

namespace sunbed {

namespace {

// Collects flat-shaded triangles; each face normal is turned away from the centre the shape names,
// so the generators need not care about winding.
class TriangleSink {
public:
    TriangleSink(const MeshPart& part, std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices)
        : part_(part), vertices_(vertices), indices_(indices) {}

    void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& inside) {
        const glm::vec3 cross = glm::cross(b - a, c - a);
        if (glm::dot(cross, cross) < 1e-14f) return;  // degenerate at poles and tips
        glm::vec3 n = glm::normalize(cross);
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
            n = -n;
            std::swap(b, c);
        }
        for (const glm::vec3& p : {a, b, c}) {
            indices_.push_back(static_cast<uint32_t>(vertices_.size()));
            vertices_.push_back({part_.position + part_.rotation * p, glm::normalize(part_.rotation * n)});
        }
    }
    // A flat quad shares its four corners between its two triangles; the normal comes from the
    // diagonals, so a quad that narrows to a triangle at a pole still gets one.
    void Quad(glm::vec3 a, glm::vec3 b, const glm::vec3& c, glm::vec3 d, const glm::vec3& inside) {
        if (Same(a, b) || Same(b, c)) return Triangle(a, c, d, inside);  // at a pole or a tip
        if (Same(c, d) || Same(d, a)) return Triangle(a, b, c, inside);
        const glm::vec3 cross = glm::cross(c - a, d - b);
        if (glm::dot(cross, cross) < 1e-14f) return;
        glm::vec3 n = glm::normalize(cross);
        if (glm::dot(n, (a + b + c + d) / 4.0f - inside) < 0.0f) {
            n = -n;
            std::swap(b, d);
        }
        const uint32_t first = static_cast<uint32_t>(vertices_.size());
        const glm::vec3 turned = glm::normalize(part_.rotation * n);
        for (const glm::vec3& p : {a, b, c, d}) vertices_.push_back({part_.position + part_.rotation * p, turned});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + k);
    }

private:
    static bool Same(const glm::vec3& p, const glm::vec3& q) {
        const glm::vec3 d = p - q;
        return glm::dot(d, d) < 1e-14f;
    }

    const MeshPart& part_;
    std::vector<MeshVertex>& vertices_;
    std::vector<uint32_t>& indices_;
};

using Surface = std::function<glm::vec3(float u, float v)>;

// A grid over (u, v) in [0, 1]²; `inside` gives the point each quad's normal faces away from.
void Grid(TriangleSink& sink, int uSteps, int vSteps, const Surface& at, const Surface& inside) {
    for (int i = 0; i < uSteps; ++i)
        for (int j = 0; j < vSteps; ++j) {
            const float u0 = float(i) / uSteps, u1 = float(i + 1) / uSteps;
            const float v0 = float(j) / vSteps, v1 = float(j + 1) / vSteps;
            sink.Quad(at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1), inside((u0 + u1) / 2, (v0 + v1) / 2));
        }
}

glm::vec3 Ring(float u, float radiusX, float radiusZ, float y) {
    const float a = u * glm::two_pi<float>();
    return {std::cos(a) * radiusX, y, std::sin(a) * radiusZ};
}

void Box(TriangleSink& sink, const glm::vec3& h) {
    const glm::vec3 o{0.0f};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 p[4];
            const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                p[k][axis] = sign * h[axis];
                p[k][u] = us[k] * h[u];
                p[k][v] = vs[k] * h[v];
            }
            sink.Quad(p[0], p[1], p[2], p[3], o);
        }
}

void Sphere(TriangleSink& sink, const glm::vec3& h, int segments) {
    const int rings = std::max(3, segments / 2);
    Grid(
        sink, segments, rings,
        [&](float u, float v) {
            const float polar = v * glm::pi<float>();
            return Ring(u, h.x * std::sin(polar), h.z * std::sin(polar), -h.y * std::cos(polar));
        },
        [](float, float) { return glm::vec3(0.0f); });
}

// A round solid between two heights, with its radius per height; caps close the ends.
void Lathe(TriangleSink& sink, const glm::vec3& h, int segments, float bottomScale, float topScale) {
    Grid(
        sink, segments, 1,
        [&](float u, float v) {
            const float s = bottomScale + (topScale - bottomScale) * v;
            return Ring(u, h.x * s, h.z * s, -h.y + 2 * h.y * v);
        },
        [](float, float) { return glm::vec3(0.0f); });
    for (int i = 0; i < segments; ++i) {
        const float u0 = float(i) / segments, u1 = float(i + 1) / segments;
        const glm::vec3 inside{0.0f};
        if (bottomScale > 0)
            sink.Triangle({0, -h.y, 0}, Ring(u0, h.x * bottomScale, h.z * bottomScale, -h.y),
                          Ring(u1, h.x * bottomScale, h.z * bottomScale, -h.y), inside);
        if (topScale > 0)
            sink.Triangle({0, h.y, 0}, Ring(u0, h.x * topScale, h.z * topScale, h.y),
                          Ring(u1, h.x * topScale, h.z * topScale, h.y), inside);
    }
}

// Rounded ends as tall as the shape is wide (less when it is flat), a straight section between them.
void Capsule(TriangleSink& sink, const glm::vec3& h, int segments) {
    const float cap = std::min(std::max(h.x, h.z), h.y);
    const float straight = h.y - cap;
    const int rings = std::max(2, segments / 4);
    std::vector<std::pair<float, float>> rows;  // (radius factor, y), from the bottom pole to the top pole
    for (int j = 0; j <= rings; ++j) {
        const float a = glm::half_pi<float>() * float(j) / rings;
        rows.push_back({std::sin(a), -straight - cap * std::cos(a)});
    }
    for (int j = 0; j <= rings; ++j) {
        const float a = glm::half_pi<float>() * float(j) / rings;
        rows.push_back({std::cos(a), straight + cap * std::sin(a)});
    }
    for (size_t j = 0; j + 1 < rows.size(); ++j)
        for (int i = 0; i < segments; ++i) {
            const float u0 = float(i) / segments, u1 = float(i + 1) / segments;
            auto at = [&](float u, size_t row) {
                return Ring(u, h.x * rows[row].first, h.z * rows[row].first, rows[row].second);
            };
            const float midY = std::clamp((rows[j].second + rows[j + 1].second) / 2, -straight, straight);
            sink.Quad(at(u0, j), at(u1, j), at(u1, j + 1), at(u0, j + 1), {0, midY, 0});
        }
}

void Plane(TriangleSink& sink, const glm::vec3& h) {
    sink.Quad({-h.x, 0, -h.z}, {h.x, 0, -h.z}, {h.x, 0, h.z}, {-h.x, 0, h.z}, {0, -1, 0});
}

// A ring lying in the x-z plane; its tube is round, as thick as the shape's height.
void Torus(TriangleSink& sink, const glm::vec3& h, int segments) {
    const float tube = h.y;
    const float majorX = std::max(h.x - tube, 1e-4f), majorZ = std::max(h.z - tube, 1e-4f);
    const int sides = std::max(4, (segments / 2 + 3) / 4 * 4);  // a multiple of 4 reaches the top and bottom
    auto centre = [&](float u) { return Ring(u, majorX, majorZ, 0.0f); };
    Grid(
        sink, segments, sides,
        [&](float u, float v) {
            const float b = v * glm::two_pi<float>();
            const glm::vec3 out = glm::normalize(Ring(u, 1.0f, 1.0f, 0.0f));
            return centre(u) + out * (tube * std::cos(b)) + glm::vec3(0, tube * std::sin(b), 0);
        },
        [&](float u, float) { return centre(u); });
}

// A box whose edges and corners are rounded: grid points on the box's faces are pulled onto the
// rounded surface around the inner box.
void RoundedBox(TriangleSink& sink, const glm::vec3& h, float radius, int segments) {
    const float r = std::clamp(radius, 1e-4f, std::min({h.x, h.y, h.z}));
    const glm::vec3 inner = h - glm::vec3(r);
    const int arc = std::max(1, segments / 4);
    // Grid lines along one face axis: dense over the two rounded edges, one span over the flat middle.
    auto coordinates = [&](float half, float in) {
        std::vector<float> c;
        for (int k = 0; k <= arc; ++k) c.push_back(-half + (half - in) * float(k) / arc);
        for (int k = 0; k <= arc; ++k) c.push_back(in + (half - in) * float(k) / arc);
        return c;
    };
    auto pull = [&](glm::vec3 p) {
        const glm::vec3 core = glm::clamp(p, -inner, inner);
        const glm::vec3 d = p - core;
        return glm::dot(d, d) < 1e-12f ? p : core + glm::normalize(d) * r;
    };
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto cu = coordinates(h[u], inner[u]), cv = coordinates(h[v], inner[v]);
            for (size_t i = 0; i + 1 < cu.size(); ++i)
                for (size_t j = 0; j + 1 < cv.size(); ++j) {
                    auto at = [&](size_t a, size_t b) {
                        glm::vec3 p;
                        p[axis] = sign * h[axis];
                        p[u] = cu[a];
                        p[v] = cv[b];
                        return pull(p);
                    };
                    glm::vec3 in{0.0f};
                    in[u] = std::clamp((cu[i] + cu[i + 1]) / 2, -inner[u], inner[u]);
                    in[v] = std::clamp((cv[j] + cv[j + 1]) / 2, -inner[v], inner[v]);
                    sink.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), in);
                }
        }
}

}  // namespace

void BuildMeshPart(const MeshPart& part, std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices) {
    TriangleSink sink(part, vertices, indices);
    const glm::vec3 h = glm::abs(part.size) * 0.5f;
    const int segments = std::clamp(part.segments, 3, 128);
    switch (part.shape) {
        case MeshShape::Box:
            Box(sink, h);
            break;
        case MeshShape::Sphere:
            Sphere(sink, h, segments);
            break;
        case MeshShape::Cylinder:
            Lathe(sink, h, segments, 1.0f, 1.0f);
            break;
        case MeshShape::Cone:
            Lathe(sink, h, segments, 1.0f, 0.0f);
            break;
        case MeshShape::Capsule:
            Capsule(sink, h, segments);
            break;
        case MeshShape::Plane:
            Plane(sink, h);
            break;
        case MeshShape::Torus:
            Torus(sink, h, segments);
            break;
        case MeshShape::RoundedBox:
            RoundedBox(sink, h, part.radius, segments);
            break;
    }
}

}  // namespace sunbed
