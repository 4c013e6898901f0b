#pragma once

#include <imgui.h>

#include <glm/vec2.hpp>
#include <vector>

#include "app/run/PlayArea.h"

namespace sunbed {

class Camera;
class Object;
class RenderingSystem;
class Scene;
class UiElement;

/// Paints the scene's UI with Dear ImGui's background draw list, under any HUD window: elements
/// placed in the world first (projected by the camera, far to near, a child over its parent), then
/// each screen canvas in tree order.
class HudLayer {
public:
    /// `font` draws every text, scaled to each text's size.
    void SetFont(ImFont* font) { font_ = font; }
    /// The straight-alpha sprite atlas texture.
    void SetAtlas(unsigned int texture) { atlas_ = texture; }
    /// Drawable pixels per ImGui unit.
    void SetPixelScale(const glm::vec2& scale) { pixelScale_ = scale; }
    /// Where the game is shown in the window: UI positions are play-area pixels.
    void SetPlayArea(const PlayArea& area, const glm::ivec2& window) {
        area_ = area;
        windowHeight_ = static_cast<float>(window.y);
    }
    void Paint(const Scene& scene, const Camera* camera);

private:
    struct WorldCard {
        const UiElement* element;
        float distance;  // from the camera
        int depth;       // in the scene tree
    };
    struct Placement {
        ImVec2 corners[4];  // bottom-left, bottom-right, top-right, top-left, in ImGui units
        float pixelsPerUnit;
    };

    ImVec2 ToImGui(const glm::vec2& pixels) const;
    bool Place(const UiElement& element, const Camera* camera, Placement& out) const;
    void PaintElement(const UiElement& element, const Camera* camera);
    void PaintTree(const Object& object, const Camera* camera);
    void PaintWorld(const RenderingSystem& rendering, const Camera* camera);

    ImDrawList* draw_ = nullptr;
    ImFont* font_ = nullptr;
    unsigned int atlas_ = 0;
    glm::vec2 pixelScale_{1.0f};
    PlayArea area_{{0, 0}, {540, 960}};
    float windowHeight_ = 960.0f;
    std::vector<WorldCard> worldCards_;  // kept between frames so painting allocates nothing
};

}  // namespace sunbed
