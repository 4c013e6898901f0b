/*
 * Rendering is installed first, then the six UI component types join the same registry, so one
 * call makes a scene ready for UI.
 */
#include "platform/ui/Ui.h"

namespace sunbed {

RenderingSystem& InstallUi(Scene& scene, ComponentRegistry& registry) {
    RenderingSystem& rendering = InstallRendering(scene, registry);
    registry.Add<UiCanvas>();
    registry.Add<UiImage>();
    registry.Add<UiText>();
    registry.Add<UiSlider>();
    registry.Add<UiPanel>();
    registry.Add<UiAnchor>();
    return rendering;
}

}  // namespace sunbed
