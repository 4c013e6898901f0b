/*
 * Flattens the scene into arrays that can go to GL buffers as they stand. BuildDrawList first
 * copies the camera and environment values, then walks the renderers, which yields one Item per
 * sub-mesh and, in the same walk, the ground shadows; these need the sun direction to be set
 * already. The two Item lists are sorted, each by its own rule, and Batch folds equal neighbours
 * into instanced batches that index one shared instance array. Sprites and particles share one
 * quad array, in the order they were added.
 */
#include "app/render/DrawList.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderingEnvironment.h"
#include "platform/render/RenderingSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"

namespace sunbed {

namespace {

constexpr float kShadowLift = 0.015f;   // above the ground, below sprites lying on it
constexpr float kShadowReach = 4.0f;    // objects this high above the ground cast no shadow
constexpr float kShadowSpread = 1.35f;  // shadow diameter per metre of the object's footprint

struct Item {
    const Mesh* mesh;
    uint32_t sub;
    float distance;  // from the camera, for blending order
    MeshInstance instance;
};

void Environment(const RenderingSystem& rendering, const Camera& camera, DrawList& out) {
    out.clearColor = camera.backgroundColor;
    const RenderingEnvironment* env = rendering.environments.First();
    if (!env) return;
    out.sunDirection = glm::normalize(env->SunDirection());
    out.sunColor = env->sunColor * env->sunIntensity;
    out.skyAmbient = env->skyAmbient;
    out.groundAmbient = env->groundAmbient;
    out.fogColor = env->fogColor;
    out.fog = {env->fogStart, env->fogEnd};
}

void AddShadow(const Renderer& renderer, float strength, const glm::vec3& sun, DrawList& out) {
    const Bounds b = renderer.WorldBounds();
    const glm::vec3 size = b.Size();
    if (b.min.y > kShadowReach || size.x <= 0 || size.z <= 0) return;
    // Full strength on or below the ground, falling evenly to nothing at kShadowReach: a base 1
    // above the ground leaves 1 - 1/4 = 0.75, so a strength of 0.4 becomes 0.3.
    const float fade = 1.0f - std::max(b.min.y, 0.0f) / kShadowReach;
    // The shadow leans away from the sun a little, by the object's height.
    glm::vec2 lean{sun.x, sun.z};
    // With the sun straight overhead the horizontal part is about zero and normalising it could
    // give NaN, so it is then used as it is. Otherwise the shift depends on height alone: an
    // object 2 tall moves its shadow by 0.4.
    if (glm::length(lean) > 1e-4f) lean = glm::normalize(lean) * (size.y * 0.2f);
    QuadInstance q;
    q.centre = {b.Centre().x + lean.x, kShadowLift, b.Centre().z + lean.y};
    q.axisX = {size.x * kShadowSpread, 0, 0};
    q.axisY = {0, 0, size.z * kShadowSpread};
    q.color = {1, 1, 1, strength * fade};
    q.uv = SpriteUv(Sprite::Shadow);
    out.shadows.push_back(q);
}

void AddRenderer(const Renderer& renderer, const glm::vec3& eye, std::vector<Item>& opaque,
                 std::vector<Item>& blended) {
    const Mesh* mesh = renderer.GetMesh();
    if (!mesh) return;
    const auto& subs = mesh->SubMeshes();
    for (uint32_t i = 0; i < subs.size(); ++i) {
        const Material* material = renderer.MaterialFor(subs[i].material);
        if (!material || subs[i].indexCount == 0) continue;
        const glm::mat4 model = renderer.SubMeshToWorld(subs[i]);
        Item item{mesh,
                  i,
                  0.0f,
                  {model, glm::transpose(glm::inverse(glm::mat3(model))), material->color, {material->gloss, 0, 0, 0}}};
        if (material->transparent) {
            if (material->color.a <= 0.0f) continue;
            // Measured to the sub-mesh's origin, the translation column of its matrix, not to its
            // nearest point.
            item.distance = glm::distance(eye, glm::vec3(item.instance.model[3]));
            blended.push_back(item);
        } else {
            opaque.push_back(item);
        }
    }
}

// Runs of items with the same mesh and sub-mesh become one batch each.
void Batch(const std::vector<Item>& items, DrawList& out, std::vector<MeshBatch>& batches) {
    // Only neighbours merge, so the order given by the sort survives: A A B A gives batches of 2,
    // 1 and 1, and one sub-mesh may appear in several batches.
    for (size_t i = 0; i < items.size();) {
        size_t j = i;
        while (j < items.size() && items[j].mesh == items[i].mesh && items[j].sub == items[i].sub) ++j;
        const SubMesh& sub = items[i].mesh->SubMeshes()[items[i].sub];
        // The current size of the instance array is this batch's first instance, so the batch must
        // be recorded before its instances are appended.
        batches.push_back({items[i].mesh, sub.firstIndex, sub.indexCount, static_cast<uint32_t>(out.instances.size()),
                           static_cast<uint32_t>(j - i)});
        for (size_t k = i; k < j; ++k) out.instances.push_back(items[k].instance);
        i = j;
    }
}

void AddSprite(const SpriteRenderer& sprite, const Camera& camera, DrawList& out) {
    if (sprite.sprite == Sprite::None || sprite.color.a <= 0.0f) return;
    const Object& o = sprite.GetObject();
    const glm::vec3 scale = o.LossyScale();
    QuadInstance q;
    q.centre = o.Position();
    if (sprite.faceCamera) {
        const Object& eye = camera.GetObject();
        q.axisX = eye.Right() * sprite.size.x * scale.x;
        q.axisY = eye.Up() * sprite.size.y * scale.y;
    } else {
        q.axisX = o.Right() * sprite.size.x * scale.x;
        // A sprite that does not face the camera lies in its object's right-forward plane, so its
        // height follows the z scale instead of y.
        q.axisY = o.Forward() * sprite.size.y * scale.z;
    }
    q.color = sprite.color;
    q.uv = SpriteUv(sprite.sprite);
    out.quads.push_back(q);
}

void AddParticles(const ParticleEffect& effect, const Camera& camera, DrawList& out) {
    const Object& eye = camera.GetObject();
    const glm::vec3 right = eye.Right(), up = eye.Up();
    const glm::vec4 uv = SpriteUv(effect.style == ParticleEffect::Style::Confetti ? Sprite::Square : Sprite::Sparkle);
    for (const Particle& p : effect.Particles()) {
        const float turn = glm::radians(p.spin);
        // Turns the camera's right and up within the screen plane, keeping them perpendicular: at
        // a spin of 90 degrees x points up and y points left.
        const glm::vec3 x = (right * std::cos(turn) + up * std::sin(turn)) * p.size;
        const glm::vec3 y = (up * std::cos(turn) - right * std::sin(turn)) * p.size;
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
        Color c = p.color;
        // At 85% of its life a particle has 0.15 / 0.3 = half its alpha left. A lifetime of zero
        // counts as fully lived and gives alpha 0.
        c.a *= std::clamp((1.0f - life) / 0.3f, 0.0f, 1.0f);  // fades out over the last third of its life
        out.quads.push_back({p.position, x, y, c, uv});
    }
}

}  // namespace

// Empties the arrays but keeps their memory. Light and fog values stay until an environment
// overwrites them.
void DrawList::Clear() {
    instances.clear();
    opaque.clear();
    transparent.clear();
    shadows.clear();
    quads.clear();
}

size_t DrawList::DrawCalls() const {
    return opaque.size() + transparent.size() + (shadows.empty() ? 0 : 1) + (quads.empty() ? 0 : 1);
}

glm::vec4 SpriteUv(Sprite sprite) {
    const int i = static_cast<int>(sprite);
    const float cell = 1.0f / kAtlasColumns;
    // Rounds up, so a partly filled last row counts: 9 sprites in 8 columns need 2 rows.
    const int rows = (kSpriteCount + kAtlasColumns - 1) / kAtlasColumns;
    const float rowCell = 1.0f / rows;
    // Half a texel in from each edge, so neighbours never bleed in when filtering.
    const float inset = 0.5f / (kAtlasCell * kAtlasColumns);
    const float insetV = 0.5f / (kAtlasCell * rows);
    // Index 10 is column 2 of row 1, so u runs from 0.25 to 0.375, less the inset at both ends.
    return {(i % kAtlasColumns) * cell + inset, (i / kAtlasColumns) * rowCell + insetV,
            (i % kAtlasColumns + 1) * cell - inset, (i / kAtlasColumns + 1) * rowCell - insetV};
}

void BuildDrawList(const RenderingSystem& rendering, const Camera& camera, DrawList& out) {
    out.Clear();
    out.view = camera.ViewMatrix();
    out.projection = camera.ProjectionMatrix();
    out.cameraPosition = camera.GetObject().Position();
    Environment(rendering, camera, out);
    const RenderingEnvironment* env = rendering.environments.First();
    const float shadowStrength = env ? env->shadowStrength : 0.4f;

    // Scratch lists keep their memory from frame to frame.
    static thread_local std::vector<Item> opaque, blended;
    opaque.clear();
    blended.clear();
    rendering.renderers.ForEach([&](const Renderer& r) {
        AddRenderer(r, out.cameraPosition, opaque, blended);
        if (r.castShadow && shadowStrength > 0) AddShadow(r, shadowStrength, out.sunDirection, out);
    });
    // The depth test settles what is visible, so opaque items may be ordered purely to bring equal
    // meshes together. std::less gives unrelated pointers a total order, which a plain < does not
    // promise.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        return a.mesh != b.mesh ? std::less<const Mesh*>()(a.mesh, b.mesh) : a.sub < b.sub;
    });
    // Blending needs the farthest first. The stable sort leaves items at equal distance in the
    // order they were collected.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    Batch(opaque, out, out.opaque);
    Batch(blended, out, out.transparent);

    rendering.sprites.ForEach([&](const SpriteRenderer& s) { AddSprite(s, camera, out); });
    rendering.particles.ForEach([&](const ParticleEffect& p) { AddParticles(p, camera, out); });
}

}  // namespace sunbed
