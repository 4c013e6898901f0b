#pragma once

// The screen-space UI: canvases scaled from the reference size, anchors to the safe area, images, texts (also texts in
// the world), sliders and touch panels.

#include "platform/render/Rendering.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace sunbed {

/// Registers the UI component types; the UI draws through the rendering system, so this installs
/// rendering too and returns it.
RenderingSystem& InstallUi(Scene& scene, ComponentRegistry& registry);

}  // namespace sunbed
