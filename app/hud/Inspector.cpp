/*
 * Shows the scene as a tree and, below it, the object picked there. Tree sets `selected_` on a
 * click, and Details reads it later in the same Draw. Transforms are changed through the object's
 * setters, while component fields are edited in place: Reflect hands each one to EditField, which
 * picks a widget by its type.
 */
#include "app/hud/Inspector.h"

#include <imgui.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Maths.h"
#include "platform/render/Material.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sunbed {

namespace {

// The first letter is left out so that both "Color" and "color" match.
bool LooksLikeColour(const char* name) {
    return std::strstr(name, "olor") != nullptr || std::strstr(name, "olour") != nullptr;
}

// One editor per field type; other types are shown as their JSON text.
void EditField(const char* name, const FieldRef& field) {
    // The pointer is untyped, so each cast below holds only because the type was matched first.
    const std::type_info& type = field.ops->type;
    void* p = field.field;
    if (type == typeid(bool)) {
        ImGui::Checkbox(name, static_cast<bool*>(p));
    } else if (type == typeid(int32_t)) {
        ImGui::DragInt(name, static_cast<int*>(p));
    } else if (type == typeid(float)) {
        ImGui::DragFloat(name, static_cast<float*>(p), 0.05f);
    } else if (type == typeid(double)) {
        ImGui::InputDouble(name, static_cast<double*>(p));
    } else if (type == typeid(std::string)) {
        auto& s = *static_cast<std::string*>(p);
        char buffer[256];
        std::strncpy(buffer, s.c_str(), sizeof buffer - 1);
        // strncpy writes no terminator when the text fills all 255 places.
        buffer[sizeof buffer - 1] = 0;
        if (ImGui::InputText(name, buffer, sizeof buffer)) s = buffer;
    } else if (type == typeid(glm::vec2)) {
        ImGui::DragFloat2(name, &static_cast<glm::vec2*>(p)->x, 0.05f);
    } else if (type == typeid(glm::vec3)) {
        ImGui::DragFloat3(name, &static_cast<glm::vec3*>(p)->x, 0.05f);
    } else if (type == typeid(glm::vec4)) {
        auto* v = static_cast<glm::vec4*>(p);
        if (LooksLikeColour(name))
            ImGui::ColorEdit4(name, &v->x);
        else
            ImGui::DragFloat4(name, &v->x, 0.05f);
    } else if (type == typeid(glm::quat)) {
        auto* q = static_cast<glm::quat*>(p);
        // Shown as angles but stored as a quaternion; it is written back only on an edit, so that
        // converting there and back does not disturb an untouched rotation.
        glm::vec3 euler = QuatToEuler(*q);
        if (ImGui::DragFloat3(name, &euler.x, 0.5f)) *q = EulerToQuat(euler);
    } else if (type == typeid(std::shared_ptr<Material>)) {
        // An empty pointer shows nothing. The colour belongs to the shared material, so an edit
        // shows on everything that holds it.
        if (auto& m = *static_cast<std::shared_ptr<Material>*>(p)) {
            ImGui::ColorEdit4(name, &m->color.x);
            ImGui::SameLine();
            ImGui::TextDisabled("%s", m->name.c_str());
        }
    } else {
        Json value;
        field.ops->toJson(p, value);
        const std::string text = value.dump();
        ImGui::TextWrapped("%s: %s", name, text.c_str());
    }
}

void EditTransform(Object& o) {
    // The widgets work on copies, and the setters are called only when a value was changed.
    glm::vec3 position = o.LocalPosition();
    if (ImGui::DragFloat3("position", &position.x, 0.05f)) o.SetLocalPosition(position);
    glm::vec3 euler = o.LocalEulerAngles();
    if (ImGui::DragFloat3("rotation", &euler.x, 0.5f)) o.SetLocalEulerAngles(euler);
    glm::vec3 scale = o.LocalScale();
    if (ImGui::DragFloat3("scale", &scale.x, 0.02f)) o.SetLocalScale(scale);
}

}  // namespace

void Inspector::Draw(Scene& scene, bool* open) {
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    // Begin returns false when the window is collapsed, yet End must still be called. The same
    // goes for the child window below.
    if (!ImGui::Begin("Inspector", open)) {
        ImGui::End();
        return;
    }
    ImGui::Text("frame %lld  time %.2f s", static_cast<long long>(scene.clock.frame), scene.clock.time);
    if (ImGui::BeginChild("tree", ImVec2(0, 200), true)) {
        for (const auto& root : scene.Roots()) Tree(*root);
    }
    ImGui::EndChild();
    if (Object* o = selected_.get()) Details(*o);
    ImGui::End();
}

void Inspector::Tree(Object& object) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    // Greys the label of an inactive object. The pop comes before the children are drawn, so each
    // picks its own colour.
    if (!object.ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1));
    // The object's address serves as the ID, so objects of the same name stay apart.
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.Name().c_str());
    if (!object.ActiveInHierarchy()) ImGui::PopStyleColor();
    // Asks about the last item drawn, so it must follow the node at once, and come before the
    // return so that closed nodes can be picked too.
    if (ImGui::IsItemClicked()) selected_ = &object;
    if (!open) return;
    for (const auto& child : object.Children()) Tree(*child);
    // Needed only for an open node, which is why the closed case returns earlier.
    ImGui::TreePop();
}

void Inspector::Details(Object& object) {
    ImGui::TextUnformatted(object.Path().c_str());
    bool active = object.ActiveSelf();
    if (ImGui::Checkbox("active", &active)) object.SetActive(active);
    EditTransform(object);
    for (const auto& component : object.Components()) {
        // Components repeat labels such as "enabled"; the address in the ID keeps their widgets
        // apart.
        ImGui::PushID(component.get());
        if (ImGui::CollapsingHeader(component->TypeName(), ImGuiTreeNodeFlags_DefaultOpen)) {
            bool enabled = component->IsEnabled();
            if (ImGui::Checkbox("enabled", &enabled)) component->SetEnabled(enabled);
            // The field's kind is ignored, so saved state such as a counter can be edited as well
            // as settings.
            LambdaReflector visit([](const char* name, FieldRef field, FieldKind) { EditField(name, field); });
            component->Reflect(visit);
            // Called on every frame that the header is open, edited or not, once the fields have
            // been visited.
            component->SettingsWritten();
        }
        ImGui::PopID();
    }
}

}  // namespace sunbed
