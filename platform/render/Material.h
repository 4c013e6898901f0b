#pragma once

#include <memory>
#include <string>

#include "platform/core/Maths.h"
#include "platform/core/Reflection.h"

namespace sunbed {

/// How a renderer's surface looks: a colour, lit by the sun, drawn opaque or blended.
struct Material {
    std::string name;
    Color color{1.0f};
    bool transparent = false;  // blended by the colour's alpha, drawn after the opaque surfaces
    float gloss = 0.0f;        // 0..1: strength of the sun's highlight

    void Reflect(Reflector& r);
    /// A new material with the same settings, owned by whoever asked for it.
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
};

// A material field holds a path to a MaterialAsset ("@Materials/Sand"), an inline material
// {"color": [...]}, or null. Copies share the material; Material::Copy makes a private one.
template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static constexpr bool holdsRefs = false;
    static void Remap(std::shared_ptr<Material>&, const RefRemap&) {}
    static void ToJson(const std::shared_ptr<Material>& v, Json& out);
    static void FromJson(std::shared_ptr<Material>& v, const Json& j, LoadContext& c, const std::string& p);
};

}  // namespace sunbed
