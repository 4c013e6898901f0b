/*
 * Holds what mesh renderers have in common: listing themselves in the scene's RenderingSystem
 * while enabled, choosing materials and measuring world bounds. WorldBounds relies on the virtual
 * GetMesh and SubMeshToWorld, so a subclass that moves its parts gets matching bounds.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderingSystem.h"
#include "platform/scene/Object.h"

namespace sunbed {

void Renderer::Reflect(Reflector& r) {
    r.Field("materials", materials);
    r.Field("castShadow", castShadow);
}

void Renderer::WhenEnabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->renderers.Add(*this);
}

void Renderer::WhenDisabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->renderers.Remove(*this);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials.front() = std::move(material);
}

Material* Renderer::MaterialFor(int32_t index) const {
    if (materials.empty()) return nullptr;
    // Must come before the cast, where a negative index would turn into a huge one and pick the
    // last material. With two materials, -1 gives the first and 5 the second.
    if (index < 0) index = 0;
    return materials[std::min<size_t>(static_cast<size_t>(index), materials.size() - 1)].get();
}

glm::mat4 Renderer::SubMeshToWorld(const SubMesh&) const { return GetObject().LocalToWorld(); }

Bounds Renderer::WorldBounds() const {
    const Mesh* mesh = GetMesh();
    if (!mesh || mesh->SubMeshes().empty()) {
        const glm::vec3 p = GetObject().Position();
        return {p, p};
    }
    Bounds out{};
    bool first = true;
    for (const SubMesh& sub : mesh->SubMeshes()) {
        const Bounds b = sub.bounds.Transformed(SubMeshToWorld(sub));
        // The first box replaces the default one, which would otherwise stretch the result.
        out = first ? b : Bounds{glm::min(out.min, b.min), glm::max(out.max, b.max)};
        first = false;
    }
    return out;
}

}  // namespace sunbed
