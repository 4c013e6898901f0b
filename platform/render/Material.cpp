/*
 * Saves and loads material fields. A path shares the asset's material once resolved, while an
 * inline object makes a new one; saving writes the settings out in full either way, without the
 * path.
 */
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include "platform/render/MaterialAsset.h"
#include "platform/scene/Object.h"

namespace sunbed {

void Material::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("color", color);
    r.Field("transparent", transparent);
    r.Field("gloss", gloss);
}

void FieldTraits<std::shared_ptr<Material>>::ToJson(const std::shared_ptr<Material>& v, Json& out) {
    if (v)
        DumpFields([&](Reflector& r) { v->Reflect(r); }, out);
    else
        out = nullptr;
}

void FieldTraits<std::shared_ptr<Material>>::FromJson(std::shared_ptr<Material>& v, const Json& j, LoadContext& c,
                                                      const std::string& p) {
    v = nullptr;
    if (j.is_null()) return;
    if (j.is_string()) {
        // The callback writes through a reference to the field, so the field must stay at its
        // address until the path resolves; until then it is null.
        c.ResolveLater(j.get<std::string>(), p, [&v](Object* target) -> std::string {
            auto* asset = target->Get<MaterialAsset>();
            if (!asset) return "no MaterialAsset on " + target->Path();
            v = asset->material;
            return {};
        });
        return;
    }
    if (!j.is_object()) ThrowFieldError(p, "expected a material path, a material or null");
    auto material = std::make_shared<Material>();
    LoadFields([&](Reflector& r) { material->Reflect(r); }, j, c, p);
    // Assigned only after loading succeeds, so a throw leaves the field null.
    v = std::move(material);
}

}  // namespace sunbed
