/*
 * Registers the component types and makes sure that the scene has one RenderingSystem.
 * Registration comes before the early return, so a registry passed for an already equipped scene
 * is filled too.
 */
#include "platform/render/Rendering.h"

namespace sunbed {

RenderingSystem& InstallRendering(Scene& scene, ComponentRegistry& registry) {
    registry.Add<MaterialAsset>();
    registry.Add<MeshAsset>();
    registry.Add<MeshHolder>();
    registry.Add<MeshRenderer>();
    registry.Add<SkinnedRenderer>();
    registry.Add<SpriteRenderer>();
    registry.Add<ParticleEffect>();
    registry.Add<Camera>();
    registry.Add<RenderingEnvironment>();
    if (auto* existing = scene.System<RenderingSystem>()) return *existing;
    return scene.AddSystem<RenderingSystem>();
}

}  // namespace sunbed
