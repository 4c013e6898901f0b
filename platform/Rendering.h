#pragma once

// The rendering data of the scene, usable with no window: meshes made of procedural primitives,
// materials, mesh and skinned renderers, sprites, particle effects, cameras, the sun and sky light,
// and the UI (screen canvases, images, texts, sliders, touch panels, texts in the world).

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/MaterialAsset.h"
#include "platform/MeshAsset.h"
#include "platform/MeshHolder.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/RenderingEnvironment.h"
#include "platform/RenderingSystem.h"
#include "platform/SkinnedRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiPanel.h"
#include "platform/UiSlider.h"
#include "platform/UiText.h"

namespace sunbed {

/// Adds the rendering system to the scene and registers the rendering and UI component types.
RenderingSystem& InstallRendering(Scene& scene, ComponentRegistry& registry);

}  // namespace sunbed
