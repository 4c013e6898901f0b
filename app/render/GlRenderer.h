#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/render/DrawList.h"
#include "app/render/GlSpriteAtlas.h"
#include "app/render/Shader.h"
#include "app/run/PlayArea.h"
#include "platform/scene/Scene.h"

namespace sunbed {

class RenderingSystem;
class HudLayer;

/// Draws the scene in the window's GL context at the rendering step of each frame: meshes lit by
/// the sun and the sky, soft shadows on the ground, blended surfaces, sprites, particles, then the
/// scene's UI through the UI layer. Meshes of one kind are drawn instanced, one call per sub-mesh;
/// each such batch keeps its vertex array and instance buffer from frame to frame, so that drawing
/// it again is a bind and a draw, with an upload only when its instances changed.
class GlRenderer : public SceneSystem {
public:
    /// Needs a current GL context; `glslVersion` is the context's version line.
    GlRenderer(Scene& scene, const char* glslVersion, HudLayer* ui);
    ~GlRenderer() override;

    void Render() override;
    /// Where the game is drawn inside a window of `window` drawable pixels; the rest is border.
    void SetPlayArea(const PlayArea& area, const glm::ivec2& window) {
        area_ = area;
        window_ = window;
    }
    /// Frees the GL objects while the context still exists; the renderer draws nothing after it.
    void Release();
    /// The draw list of the last frame (for statistics).
    const DrawList& LastFrame() const { return list_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        const void* source = nullptr;  // the mesh's vertex storage when uploaded, to notice a rebuild
        size_t vertexCount = 0;
    };

    // A batch's place from frame to frame: the n-th batch of a sub-mesh in a frame takes the n-th slot.
    struct BatchSlot {
        GLuint vao = 0, instances = 0;
        std::vector<MeshInstance> uploaded;  // what its instance buffer holds
    };
    using SlotKey = std::tuple<const Mesh*, uint32_t, uint32_t>;  // mesh, first index, occurrence

    const GpuMesh& Upload(const Mesh& mesh);
    BatchSlot& SlotFor(const MeshBatch& batch);
    void Refill(BatchSlot& slot, const MeshBatch& batch);
    void DrawMeshes(const std::vector<MeshBatch>& batches);
    void DrawQuads(const std::vector<QuadInstance>& quads);
    void SetFrameUniforms(const Shader& shader);
    void ClearPlayArea(const glm::vec3& color);

    Scene& scene_;
    HudLayer* ui_;
    PlayArea area_{{0, 0}, {540, 960}};
    glm::ivec2 window_{540, 960};
    std::unique_ptr<Shader> meshShader_, quadShader_;
    std::unique_ptr<GlSpriteAtlas> atlas_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::map<SlotKey, BatchSlot> slots_;
    std::map<std::pair<const Mesh*, uint32_t>, uint32_t> seen_;  // this frame's batches of each sub-mesh
    GLuint quadBuffer_ = 0, quadCorners_ = 0, quadVao_ = 0;
    DrawList list_;
    bool released_ = false;
};

}  // namespace sunbed
