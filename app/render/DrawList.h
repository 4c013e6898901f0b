#pragma once

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/core/Maths.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"

namespace sunbed {

class Camera;
class RenderingSystem;

/// One drawn copy of a sub-mesh: where, and in which colour.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normal{1.0f};  // turns normals: the inverse transpose of the model's turn and scale
    Color color{1.0f};
    glm::vec4 surface{0.0f};  // x: gloss
};

/// Instances that share a mesh and a sub-mesh, drawn with one call.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

/// A textured quad from the sprite atlas: shadows, sprites and particles.
struct QuadInstance {
    glm::vec3 centre{0.0f};
    glm::vec3 axisX{0.0f};  // full width
    glm::vec3 axisY{0.0f};  // full height
    Color color{1.0f};
    glm::vec4 uv{0.0f};  // u0, v0, u1, v1 in the atlas
};

/// Everything one frame draws, in drawing order, built on the CPU with no GL call, so it can be
/// measured and tested without a window.
struct DrawList {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    Color clearColor{0.5f, 0.8f, 1.0f, 1.0f};
    glm::vec3 sunDirection{0.3f, -0.8f, 0.5f};  // the way the light travels
    Color sunColor{1.0f};
    Color skyAmbient{0.6f};
    Color groundAmbient{0.5f};
    Color fogColor{0.8f};
    glm::vec2 fog{60.0f, 220.0f};  // start and end distances

    std::vector<MeshInstance> instances;
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;  // back to front
    std::vector<QuadInstance> shadows;   // on the ground, under the opaque meshes' blending
    std::vector<QuadInstance> quads;     // sprites, then particles, blended

    void Clear();
    size_t DrawCalls() const;
};

/// Sprites sit in an atlas of square cells, in the order of the Sprite enumeration.
constexpr int kAtlasColumns = 8;
constexpr int kAtlasCell = 128;
glm::vec4 SpriteUv(Sprite sprite);

/// Fills `out` with the scene's renderers, shadows, sprites and particles as `camera` sees them.
void BuildDrawList(const RenderingSystem& rendering, const Camera& camera, DrawList& out);

}  // namespace sunbed
