#include "catalogue/SeeThrough.h"

#include <algorithm>

#include "catalogue/Figure.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"

namespace sunbed {

namespace {

// Where sight lines end on the player: its feet, middle and head, so that a half-hidden player counts.
constexpr float kSightHeights[] = {0.2f, 0.9f, 1.6f};

// Whether the segment from `a` to `b` passes through the box (the slab test).
bool SegmentCrosses(const glm::vec3& a, const glm::vec3& b, const Bounds& box) {
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = b[axis] - a[axis];
        if (std::abs(d) < 1e-6f) {
            if (a[axis] < box.min[axis] || a[axis] > box.max[axis]) return false;
            continue;
        }
        float t0 = (box.min[axis] - a[axis]) / d, t1 = (box.max[axis] - a[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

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
            auto faded = m ? m->Copy() : std::make_shared<Material>();
            faded->transparent = true;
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
        if (!look.renderer || !look.renderer->IsActiveAndEnabled()) continue;
        const Bounds box = look.renderer->WorldBounds();
        for (float h : kSightHeights)
            if (SegmentCrosses(eye, player->Position() + glm::vec3(0, h, 0), box)) return true;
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
