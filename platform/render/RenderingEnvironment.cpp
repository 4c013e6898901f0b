/*
 * Exposes the light, fog and shadow settings to reflection and lists the component in the scene's
 * RenderingSystem while it is enabled. Without that system both hooks do nothing. The sun's
 * direction is not stored but read from the object, so turning the object turns the light.
 */
#include "platform/render/RenderingEnvironment.h"

#include "platform/render/RenderingSystem.h"
#include "platform/scene/Object.h"

namespace sunbed {

void RenderingEnvironment::Reflect(Reflector& r) {
    r.Field("sunColor", sunColor);
    r.Field("sunIntensity", sunIntensity);
    r.Field("skyAmbient", skyAmbient);
    r.Field("groundAmbient", groundAmbient);
    r.Field("fogColor", fogColor);
    r.Field("fogStart", fogStart);
    r.Field("fogEnd", fogEnd);
    r.Field("shadowStrength", shadowStrength);
}

void RenderingEnvironment::WhenEnabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->environments.Add(*this);
}

void RenderingEnvironment::WhenDisabled() {
    if (auto* system = RenderingSystem::Of(*this)) system->environments.Remove(*this);
}

glm::vec3 RenderingEnvironment::SunDirection() const { return GetObject().Forward(); }

}  // namespace sunbed
