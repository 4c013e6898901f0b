/*
 * Keeps a sprite on the rendering system's list from WhenEnabled until WhenDisabled; where no
 * rendering system is found for the component, both callbacks do nothing.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderingSystem.h"

namespace sunbed {

void SpriteRenderer::Reflect(Reflector& r) {
    r.Field("sprite", sprite);
    r.Field("color", color);
    r.Field("size", size);
    r.Field("faceCamera", faceCamera);
}

void SpriteRenderer::WhenEnabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->sprites.Add(*this);
}

void SpriteRenderer::WhenDisabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->sprites.Remove(*this);
}

}  // namespace sunbed
