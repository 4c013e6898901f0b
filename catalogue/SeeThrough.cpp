/*
 * Swaps the materials of the renderers under an object between their own set and faded copies,
 * depending on whether a renderer's bounds cut a sight line from the camera to the player. Create
 * builds both sets once. The task started on enabling tests the sight lines at the end of each
 * frame and calls Show only on a change; disabling stops it and puts the solid set back.
 */
#include "catalogue/SeeThrough.h"

#include "catalogue/Figure.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"

namespace sunbed {

namespace {

// Where sight lines end on the player: its feet, middle and head, so that a half-hidden player counts.
constexpr float kSightHeights[] = {0.2f, 0.9f, 1.6f};

void CollectRenderers(const Object& o, std::vector<Renderer*>& out) {
    for (Renderer* r : o.GetAll<Renderer>()) out.push_back(r);
    for (size_t i = 0; i < o.ChildCount(); ++i) CollectRenderers(*o.Child(i), out);
}

}  // namespace

void SeeThrough::Reflect(Reflector& r) {
    r.Field("opacity", opacity);
    r.State("seeThrough", seeThrough);
    r.State("watchingCOR", watchingCOR);
}

// Every renderer under the object, each material with a see-through twin of the same colour.
void SeeThrough::Create() {
    std::vector<Renderer*> renderers;
    CollectRenderers(GetObject(), renderers);
    looks_.clear();
    for (Renderer* r : renderers) {
        Look look{r, r->materials, {}};
        for (const auto& m : r->materials) {
            // An empty slot gets a default material, so the faded list keeps the length and order
            // of the solid one.
            auto faded = m ? m->Copy() : std::make_shared<Material>();
            faded->transparent = true;
            // Scaled rather than set: a material with alpha 0.5 and an opacity of 0.3 ends at
            // 0.15.
            faded->color.a *= opacity;
            look.faded.push_back(std::move(faded));
        }
        looks_.push_back(std::move(look));
    }
}

void SeeThrough::WhenEnabled() { watchingCOR = StartTask(WatchLineOfSightCOR()); }

void SeeThrough::WhenDisabled() {
    StopTask(watchingCOR);
    Show(false);
}

bool SeeThrough::HidesThePlayer() const {
    const Camera* camera = Camera::Main(GetScene());
    const Object* player = FindPlayer(GetScene());
    if (!camera || !player || !player->ActiveInHierarchy()) return false;
    const glm::vec3 eye = camera->GetObject().Position();
    for (const Look& look : looks_) {
        // A renderer that is gone or switched off hides nothing, so its bounds must not count.
        if (!look.renderer || !look.renderer->IsActiveAndEnabled()) continue;
        const Bounds box = look.renderer->WorldBounds();
        for (float h : kSightHeights)
            if (box.CrossedBy(eye, player->Position() + glm::vec3(0, h, 0))) return true;
    }
    return false;
}

Task SeeThrough::WatchLineOfSightCOR() {
    for (;;) {
        const bool hides = HidesThePlayer();
        if (hides != seeThrough) Show(hides);
        co_await EndOfFrame();
    }
}

void SeeThrough::Show(bool through) {
    seeThrough = through;
    for (Look& look : looks_)
        if (look.renderer) look.renderer->materials = through ? look.faded : look.solid;
}

}  // namespace sunbed
