#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Reflection.h"

namespace sunbed {

/// The procedural primitives that meshes are built from.
enum class MeshShape { Box, Sphere, Cylinder, Capsule, Cone, Plane, Torus, RoundedBox };

/// One primitive of a mesh, placed in the mesh's own space.
struct MeshPart {
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};  // full extents along x, y and z; a torus's y is its tube thickness
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int32_t material = 0;   // index into the renderer's materials
    int32_t bone = -1;      // skinned renderers: index into the bones; -1 is the renderer's own object
    int32_t segments = 12;  // around round shapes
    float radius = 0.1f;    // corner radius of a rounded box

    void Reflect(Reflector& r);
};

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

/// The triangles of the parts that share one material and one bone.
struct SubMesh {
    int32_t material = 0;
    int32_t bone = -1;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Bounds bounds;  // in the bone's space
};

/// A low-poly mesh made of procedural primitives; its flat-shaded triangles are built on first use.
class Mesh {
public:
    std::string name;
    std::vector<MeshPart> parts;

    void Reflect(Reflector& r);

    /// A mesh of one primitive.
    static std::shared_ptr<Mesh> Make(MeshShape shape, const glm::vec3& size = glm::vec3(1.0f));

    const std::vector<MeshVertex>& Vertices() const { return Built().vertices; }
    const std::vector<uint32_t>& Indices() const { return Built().indices; }
    /// Grouped by material, then bone.
    const std::vector<SubMesh>& SubMeshes() const { return Built().subMeshes; }
    /// Around every part, in the mesh's own space (bones ignored).
    const Bounds& LocalBounds() const { return Built().bounds; }
    /// Drops the built triangles after `parts` changed; the next read builds them anew.
    void Invalidate() { built_ = false; }

private:
    struct Geometry {
        std::vector<MeshVertex> vertices;
        std::vector<uint32_t> indices;
        std::vector<SubMesh> subMeshes;
        Bounds bounds;
    };
    const Geometry& Built() const;

    mutable Geometry geometry_;
    mutable bool built_ = false;
};

/// Appends the flat-shaded triangles of one part to `vertices` and `indices`.
void BuildMeshPart(const MeshPart& part, std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices);

const char* MeshShapeName(MeshShape shape);

// Shapes are written by name in scene files: "box", "rounded box", ...
template <>
struct FieldTraits<MeshShape> {
    static constexpr bool holdsRefs = false;
    static void Remap(MeshShape&, const RefRemap&) {}
    static void ToJson(const MeshShape& v, Json& out) { ScalarToJson(MeshShapeName(v), out); }
    static void FromJson(MeshShape& v, const Json& j, LoadContext&, const std::string& p);
};

// A mesh field holds a path to a MeshAsset ("@Meshes/Umbrella"), an inline mesh {"parts": [...]},
// one inline part {"shape": "box", ...}, or null. Copies share the mesh, as assets are shared.
template <>
struct FieldTraits<std::shared_ptr<Mesh>> {
    static constexpr bool holdsRefs = false;
    static void Remap(std::shared_ptr<Mesh>&, const RefRemap&) {}
    static void ToJson(const std::shared_ptr<Mesh>& v, Json& out);
    static void FromJson(std::shared_ptr<Mesh>& v, const Json& j, LoadContext& c, const std::string& p);
};

}  // namespace sunbed
