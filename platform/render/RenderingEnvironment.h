#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Maths.h"
#include "platform/scene/Component.h"

namespace sunbed {

/// The sun and the sky light of the scene: the sun shines along its object's forward axis.
class RenderingEnvironment : public Component {
    SUNBED_COMPONENT(RenderingEnvironment)

public:
    Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    float sunIntensity = 1.0f;
    Color skyAmbient{0.62f, 0.72f, 0.85f, 1.0f};    // light from above
    Color groundAmbient{0.55f, 0.5f, 0.42f, 1.0f};  // light bounced off the sand
    Color fogColor{0.75f, 0.88f, 0.97f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 220.0f;
    float shadowStrength = 0.45f;  // darkness of the soft shadows under objects

    void Reflect(Reflector& r) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    /// The direction the sunlight travels, in world space.
    glm::vec3 SunDirection() const;
};

}  // namespace sunbed
