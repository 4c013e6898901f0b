#include "catalogue/MaterialTest.h"

#include "platform/render/SkinnedRenderer.h"
#include "platform/scene/Object.h"

namespace sunbed {

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void MaterialTest::Create() {
    SkinnedRenderer* renderer = GetObject().Get<SkinnedRenderer>();
    if (!renderer) return;
    const struct {
        size_t index;
        Color color;
    } colours[] = {{0, kWhite}, {1, kWhite}, {6, kBlack}, {8, kWhite}};
    // Checked first, so a short renderer is left as it was instead of half coloured.
    for (const auto& entry : colours)
        if (entry.index >= renderer->materials.size() || !renderer->materials[entry.index]) {
            Log().Write(GetObject().Name() + ": MaterialTest needs nine materials");
            return;
        }
    for (const auto& [index, color] : colours) {
        // The renderer's own instance, so models that share the material keep their colours.
        renderer->materials[index] = renderer->materials[index]->Copy();
        renderer->materials[index]->color = color;
    }
}

}  // namespace sunbed
