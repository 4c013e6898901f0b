/*
 * Draws one DrawList per frame with two shaders, one for lit meshes and one for atlas quads.
 * Render builds the list, clears the window, then draws opaque meshes, shadows, transparent meshes
 * and quads, changing the blend state to suit each shader's output. For every mesh batch,
 * DrawMeshes asks SlotFor for a cached vertex array, which also brings the mesh's buffers up to
 * date, and Refill uploads the instances if they differ from the last ones. The attribute numbers
 * and struct offsets set here must agree with the shader text. Release ends the use of GL, and
 * Render does nothing afterwards.
 */
#include "app/render/GlRenderer.h"

#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/HudLayer.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderingSystem.h"

namespace sunbed {

namespace {

// Locations 0 and 1 advance per vertex, 2 to 10 per instance. A mat4 takes four vec4 locations and
// the normal matrix three vec3 ones, and SlotFor must use the same numbers.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aSurface;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vGloss;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vColor = aColor;
    vGloss = aSurface.x;
    gl_Position = uViewProjection * world;
}
)";

// Ambient light blends by the normal's height: straight up takes the sky, straight down the
// ground, and a vertical wall half of each. Fog grows linearly between its two distances, so with
// 60 and 220 a point 140 away is half fogged; the lower bound of 0.001 avoids a division by zero
// when both are equal. The output has straight alpha, which decides the blend function for
// transparent meshes.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vGloss;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toSun = -normalize(uSunDirection);
    vec3 toEye = normalize(uEye - vWorld);
    if (dot(n, toEye) < 0.0) n = -n;  // faces seen from behind are lit as their front
    float direct = max(dot(n, toSun), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float highlight = pow(max(dot(n, normalize(toSun + toEye)), 0.0), 40.0) * vGloss;
    vec3 color = vColor.rgb * (ambient + uSunColor * direct) + uSunColor * highlight;
    float fog = clamp((distance(uEye, vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// The corner's y is flipped for v, so the quad's top edge samples v0, the first row of the
// sprite's cell. The colour is multiplied by its alpha here to match the premultiplied atlas.
const char* kQuadVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCentre;
layout(location = 2) in vec3 aAxisX;
layout(location = 3) in vec3 aAxisY;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aUv;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 world = aCentre + aCorner.x * aAxisX + aCorner.y * aAxisY;
    vUv = mix(aUv.xy, aUv.zw, vec2(aCorner.x + 0.5, 0.5 - aCorner.y));
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

// The pointer call records whichever buffer is bound to GL_ARRAY_BUFFER at that moment, so the
// caller must bind the mesh's vertex buffer first. The offset is in bytes.
void VertexAttribute(GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offset));
}

void InstanceAttribute(GLuint location, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
}

}  // namespace

GlRenderer::GlRenderer(Scene& scene, const char* glslVersion, HudLayer* ui)
    : scene_(scene),
      ui_(ui),
      meshShader_(std::make_unique<Shader>(glslVersion, kMeshVertex, kMeshFragment)),
      quadShader_(std::make_unique<Shader>(glslVersion, kQuadVertex, kQuadFragment)),
      atlas_(std::make_unique<GlSpriteAtlas>()) {
    glGenBuffers(1, &quadBuffer_);
    glGenBuffers(1, &quadCorners_);
    // In triangle strip order: bottom left, bottom right, top left, top right. The corners reach
    // half a unit each way, so a QuadInstance axis spans the full width or height.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    if (ui_) ui_->SetAtlas(atlas_->Straight());
}

GlRenderer::~GlRenderer() { Release(); }

void GlRenderer::Release() {
    // The destructor calls this too, so an earlier explicit call must turn the second one into a
    // no-op, as the GL context may be gone by then.
    if (released_) return;
    released_ = true;
    meshShader_.reset();
    quadShader_.reset();
    atlas_.reset();
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vertices);
        glDeleteBuffers(1, &gpu.indices);
    }
    for (auto& [key, slot] : slots_) {
        glDeleteVertexArrays(1, &slot.vao);
        glDeleteBuffers(1, &slot.instances);
    }
    glDeleteVertexArrays(1, &quadVao_);
    GLuint buffers[] = {quadBuffer_, quadCorners_};
    glDeleteBuffers(2, buffers);
    meshes_.clear();
    slots_.clear();
}

const GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[&mesh];
    const auto& vertices = mesh.Vertices();
    // A mesh counts as unchanged while its vertex storage address and vertex count stay the same;
    // nothing else is compared. A new entry has vao 0 and falls through to the upload.
    if (gpu.vao && gpu.source == vertices.data() && gpu.vertexCount == vertices.size()) return gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
    }
    // The index buffer binding belongs to the bound vertex array. Binding the mesh's own one first
    // keeps the upload from altering a slot's array that is still bound.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(MeshVertex), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices().size() * sizeof(uint32_t), mesh.Indices().data(),
                 GL_STATIC_DRAW);
    gpu.source = vertices.data();
    gpu.vertexCount = vertices.size();
    return gpu;
}

// glUniform calls write to the program in use, so the shader must be made current before this.
void GlRenderer::SetFrameUniforms(const Shader& shader) {
    const glm::mat4 viewProjection = list_.projection * list_.view;
    glUniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
}

// A mesh's buffers keep their names when it is uploaded again, so a slot's vertex array stays valid.
GlRenderer::BatchSlot& GlRenderer::SlotFor(const MeshBatch& batch) {
    // A missing key starts at 0, so three batches of one sub-mesh in a frame get occurrences 0, 1
    // and 2, and each has its own slot.
    const uint32_t occurrence = seen_[{batch.mesh, batch.firstIndex}]++;
    BatchSlot& slot = slots_[{batch.mesh, batch.firstIndex, occurrence}];
    // Must run before the early return, since a mesh may have been rebuilt although its slot
    // already exists.
    const GpuMesh& gpu = Upload(*batch.mesh);
    if (slot.vao) return slot;
    glGenVertexArrays(1, &slot.vao);
    glGenBuffers(1, &slot.instances);
    glBindVertexArray(slot.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    VertexAttribute(0, 3, offsetof(MeshVertex, position));
    VertexAttribute(1, 3, offsetof(MeshVertex, normal));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    // From here the attributes read from the instance buffer. Those set above keep the vertex
    // buffer that was bound when they were recorded.
    glBindBuffer(GL_ARRAY_BUFFER, slot.instances);
    const GLsizei stride = sizeof(MeshInstance);
    // A matrix attribute is set one column at a time: the four vec4 columns lie 16 bytes apart.
    for (GLuint column = 0; column < 4; ++column)
        InstanceAttribute(2 + column, 4, stride, offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
    InstanceAttribute(6, 4, stride, offsetof(MeshInstance, color));
    InstanceAttribute(7, 4, stride, offsetof(MeshInstance, surface));
    for (GLuint column = 0; column < 3; ++column)
        InstanceAttribute(8 + column, 3, stride, offsetof(MeshInstance, normal) + column * sizeof(glm::vec3));
    return slot;
}

// Most of the resort stands still: its batches' instances are what the slot already holds.
void GlRenderer::Refill(BatchSlot& slot, const MeshBatch& batch) {
    const MeshInstance* first = list_.instances.data() + batch.firstInstance;
    const size_t bytes = batch.instanceCount * sizeof(MeshInstance);
    // The counts are compared first, so memcmp stays within both arrays. The comparison is
    // bytewise, so a changed bit in any instance causes an upload.
    if (slot.uploaded.size() == batch.instanceCount && std::memcmp(slot.uploaded.data(), first, bytes) == 0) return;
    slot.uploaded.assign(first, first + batch.instanceCount);
    glBindBuffer(GL_ARRAY_BUFFER, slot.instances);
    // Replaces the whole storage, so the batch may grow or shrink. The buffer keeps its name, so
    // the slot's vertex array needs no change.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), first, GL_DYNAMIC_DRAW);
}

void GlRenderer::DrawMeshes(const std::vector<MeshBatch>& batches) {
    for (const MeshBatch& batch : batches) {
        BatchSlot& slot = SlotFor(batch);
        // Bound after SlotFor, because an upload there may have left the mesh's own vertex array
        // bound.
        glBindVertexArray(slot.vao);
        Refill(slot, batch);
        // The index offset is in bytes, so a first index of 300 becomes 1200. No instance offset
        // is needed, as the slot's buffer starts with this batch's first instance.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)),
                                static_cast<GLsizei>(batch.instanceCount));
    }
}

void GlRenderer::DrawQuads(const std::vector<QuadInstance>& quads) {
    if (quads.empty()) return;
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    // Shadows and the other quads pass through this one buffer in turn, each call replacing its
    // contents before drawing.
    glBufferData(GL_ARRAY_BUFFER, quads.size() * sizeof(QuadInstance), quads.data(), GL_STREAM_DRAW);
    const GLsizei stride = sizeof(QuadInstance);
    InstanceAttribute(1, 3, stride, offsetof(QuadInstance, centre));
    InstanceAttribute(2, 3, stride, offsetof(QuadInstance, axisX));
    InstanceAttribute(3, 3, stride, offsetof(QuadInstance, axisY));
    InstanceAttribute(4, 4, stride, offsetof(QuadInstance, color));
    InstanceAttribute(5, 4, stride, offsetof(QuadInstance, uv));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads.size()));
}

void GlRenderer::ClearPlayArea(const glm::vec3& color) {
    constexpr glm::vec3 kBorder{0.16f, 0.18f, 0.22f};  // a quiet frame around a portrait game on a wide screen
    glViewport(0, 0, window_.x, window_.y);
    glClearColor(kBorder.r, kBorder.g, kBorder.b, 1.0f);
    // glClear ignores the viewport but obeys the scissor box, so this one covers the whole window
    // with the border colour and the second, under the scissor test, recolours just the play area.
    // Depth needs a single clear.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(area_.origin.x, area_.origin.y, area_.size.x, area_.size.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area_.origin.x, area_.origin.y, area_.size.x, area_.size.y);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Render() {
    if (released_) return;
    const RenderingSystem* rendering = scene_.System<RenderingSystem>();
    const Camera* camera = Camera::Main(scene_);
    if (!rendering || !camera) {
        // Empties the list so that LastFrame does not report the draws of an earlier frame. The UI
        // is still painted, without a camera.
        list_.Clear();
        ClearPlayArea({0.1f, 0.1f, 0.12f});
        if (ui_) ui_->Paint(scene_, nullptr);
        return;
    }
    BuildDrawList(*rendering, *camera, list_);
    ClearPlayArea(glm::vec3(list_.clearColor));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // the flat normals are turned towards the eye in the shader instead

    // Cleared once per frame, before both DrawMeshes calls, so that occurrences count on from the
    // opaque to the transparent batches and a slot is not used twice in a frame.
    seen_.clear();
    meshShader_->Use();
    SetFrameUniforms(*meshShader_);
    glUniform3fv(meshShader_->Uniform("uSunDirection"), 1, glm::value_ptr(list_.sunDirection));
    glUniform3fv(meshShader_->Uniform("uSunColor"), 1, glm::value_ptr(glm::vec3(list_.sunColor)));
    glUniform3fv(meshShader_->Uniform("uSkyAmbient"), 1, glm::value_ptr(glm::vec3(list_.skyAmbient)));
    glUniform3fv(meshShader_->Uniform("uGroundAmbient"), 1, glm::value_ptr(glm::vec3(list_.groundAmbient)));
    glUniform3fv(meshShader_->Uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(list_.fogColor)));
    glUniform2fv(meshShader_->Uniform("uFog"), 1, glm::value_ptr(list_.fog));
    glUniform3fv(meshShader_->Uniform("uEye"), 1, glm::value_ptr(list_.cameraPosition));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawMeshes(list_.opaque);

    // Shadows, sprites and particles are premultiplied quads over the opaque world.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The quads are still tested against the opaque depth but write none, so they cannot hide each
    // other or the blended surfaces drawn later.
    glDepthMask(GL_FALSE);
    quadShader_->Use();
    SetFrameUniforms(*quadShader_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_->Premultiplied());
    glUniform1i(quadShader_->Uniform("uAtlas"), 0);
    DrawQuads(list_.shadows);

    meshShader_->Use();
    // The mesh shader's colour is not premultiplied, so the source alpha is applied here. Alpha
    // has its own factors: half-clear over solid gives 0.5 + 1 * 0.5 = 1, where using the colour's
    // factors would give 0.75. The uniforms set earlier still hold, as they belong to the program.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawMeshes(list_.transparent);

    quadShader_->Use();
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawQuads(list_.quads);

    // The next frame's depth clear depends on this, because glClear leaves depth untouched while
    // the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (ui_) ui_->Paint(scene_, camera);
}

}  // namespace sunbed
