#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Maths.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace sunbed {

/// A sprite in the world, lying flat on its object's x-z plane (a pad's circle on the ground)
/// or turned to face the camera, tinted by a colour.
class SpriteRenderer : public Component {
    SUNBED_COMPONENT(SpriteRenderer)

public:
    Sprite sprite = Sprite::Circle;
    Color color{1.0f};     // the tint
    glm::vec2 size{1.0f};  // world units before the object's scale
    bool faceCamera = false;

    void Reflect(Reflector& r) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
};

}  // namespace sunbed
