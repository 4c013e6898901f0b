#pragma once

// The rendering data of the scene, usable with no window: meshes made of procedural primitives,
// materials, mesh and skinned renderers, sprites, particle effects, cameras, the sun and sky light.

#include "platform/render/Camera.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderingEnvironment.h"
#include "platform/render/RenderingSystem.h"
#include "platform/render/SkinnedRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"

namespace sunbed {

/// Adds the rendering system to the scene and registers the rendering component types.
RenderingSystem& InstallRendering(Scene& scene, ComponentRegistry& registry);

}  // namespace sunbed
