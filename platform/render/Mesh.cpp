/*
 * Describes meshes as lists of primitive parts and turns them into triangles when geometry is
 * first read. Built groups the parts, has BuildMeshPart append their triangles and caches the
 * result until Invalidate clears the flag. The field traits load a mesh by asset path or from
 * inline parts, and write back only a short label.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/render/MeshAsset.h"
#include "platform/scene/Object.h"

namespace sunbed {

namespace {

// Indexed by MeshShape's value and searched to turn a name back into one, so the order must match
// the enum's.
constexpr const char* kShapeNames[] = {"box", "sphere", "cylinder", "capsule", "cone", "plane", "torus", "rounded box"};

Bounds BoundsOf(const std::vector<MeshVertex>& vertices, size_t first) {
    // Parts too small to yield triangles can leave a group without vertices; it then gets default
    // bounds.
    if (first >= vertices.size()) return {};
    Bounds b{vertices[first].position, vertices[first].position};
    for (size_t i = first; i < vertices.size(); ++i) {
        b.min = glm::min(b.min, vertices[i].position);
        b.max = glm::max(b.max, vertices[i].position);
    }
    return b;
}

Bounds Merge(const Bounds& a, const Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

}  // namespace

const char* MeshShapeName(MeshShape shape) { return kShapeNames[static_cast<int>(shape)]; }

void FieldTraits<MeshShape>::FromJson(MeshShape& v, const Json& j, LoadContext&, const std::string& p) {
    std::string name;
    ScalarFromJson(name, j, p);
    for (int i = 0; i < static_cast<int>(std::size(kShapeNames)); ++i)
        if (name == kShapeNames[i]) {
            v = static_cast<MeshShape>(i);
            return;
        }
    ThrowFieldError(p, "unknown mesh shape \"" + name + "\"");
}

void MeshPart::Reflect(Reflector& r) {
    r.Field("shape", shape);
    r.Field("size", size);
    r.Field("position", position);
    r.Field("rotation", rotation);
    r.Field("material", material);
    r.Field("bone", bone);
    r.Field("segments", segments);
    r.Field("radius", radius);
}

// Loading new parts leaves the built flag alone, so a mesh whose geometry was already read needs
// Invalidate afterwards.
void Mesh::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("parts", parts);
}

std::shared_ptr<Mesh> Mesh::Make(MeshShape shape, const glm::vec3& size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = MeshShapeName(shape);
    MeshPart part;
    part.shape = shape;
    part.size = size;
    mesh->parts.push_back(part);
    return mesh;
}

const Mesh::Geometry& Mesh::Built() const {
    if (built_) return geometry_;
    // Invalidate only clears the flag, so the old triangles are still here and must go before new
    // ones are appended.
    geometry_ = {};
    // Parts that share a material and a bone become one sub-mesh, so a renderer draws each once.
    std::map<std::pair<int32_t, int32_t>, std::vector<const MeshPart*>> groups;
    // The map's key order sorts the sub-meshes: (0, -1), then (0, 2), then (1, -1), whatever the
    // order of the parts.
    for (const MeshPart& part : parts) groups[{part.material, part.bone}].push_back(&part);
    std::vector<uint32_t> groupIndices;
    for (const auto& [key, members] : groups) {
        const size_t firstVertex = geometry_.vertices.size();
        groupIndices.clear();
        // Indices already count from the start of the shared vertex array, so they can be appended
        // below without an offset.
        for (const MeshPart* part : members) BuildMeshPart(*part, geometry_.vertices, groupIndices);
        SubMesh sub;
        sub.material = key.first;
        sub.bone = key.second;
        sub.firstIndex = static_cast<uint32_t>(geometry_.indices.size());
        sub.indexCount = static_cast<uint32_t>(groupIndices.size());
        sub.bounds = BoundsOf(geometry_.vertices, firstVertex);
        geometry_.indices.insert(geometry_.indices.end(), groupIndices.begin(), groupIndices.end());
        geometry_.subMeshes.push_back(sub);
    }
    for (size_t i = 0; i < geometry_.subMeshes.size(); ++i)
        geometry_.bounds =
            i == 0 ? geometry_.subMeshes[i].bounds : Merge(geometry_.bounds, geometry_.subMeshes[i].bounds);
    // Set last, so a build that throws is started afresh by the next read.
    built_ = true;
    return geometry_;
}

void FieldTraits<std::shared_ptr<Mesh>>::ToJson(const std::shared_ptr<Mesh>& v, Json& out) {
    if (!v)
        out = nullptr;
    else
        out = v->name.empty() ? Json(std::to_string(v->parts.size()) + " parts") : Json(v->name);
}

void FieldTraits<std::shared_ptr<Mesh>>::FromJson(std::shared_ptr<Mesh>& v, const Json& j, LoadContext& c,
                                                  const std::string& p) {
    v = nullptr;
    if (j.is_null()) return;
    if (j.is_string()) {
        c.ResolveLater(j.get<std::string>(), p, [&v](Object* target) -> std::string {
            auto* asset = target->Get<MeshAsset>();
            if (!asset) return "no MeshAsset on " + target->Path();
            // Shares the asset's mesh, so a later change to its parts shows in every field that
            // names it.
            v = asset->mesh;
            return {};
        });
        return;
    }
    if (!j.is_object()) ThrowFieldError(p, "expected a mesh path, a mesh, a mesh part or null");
    auto mesh = std::make_shared<Mesh>();
    if (j.contains("parts")) {
        LoadFields([&](Reflector& r) { mesh->Reflect(r); }, j, c, p);
    } else {
        mesh->parts.emplace_back();
        LoadFields([&](Reflector& r) { mesh->parts.back().Reflect(r); }, j, c, p);
        // The shape is known only after loading: {"shape": "cone"} gives a one-part mesh named
        // "cone".
        mesh->name = MeshShapeName(mesh->parts.back().shape);
    }
    v = std::move(mesh);
}

}  // namespace sunbed
