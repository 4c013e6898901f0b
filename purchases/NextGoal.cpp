/*
 * Points the player to the purchase that needs the least further money. The pads are gathered once
 * on the first frame; after that each frame chooses a goal anew, places the arrow and label, and
 * shows or hides them. Nothing is shown until the tutorial has run its course, while the setting
 * is off, or while a pad is being paid on.
 */
#include "purchases/NextGoal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <limits>

#include "audio/SettingsMenu.h"
#include "money/MoneyText.h"
#include "platform/render/Camera.h"
#include "player/Character.h"
#include "player/MatrassProgress.h"
#include "player/Tutorial.h"
#include "purchases/PurchasePad.h"
#include "purchases/UpgradePad.h"

namespace sunbed {

void NextGoal::Reflect(Reflector& r) {
    r.Field("pointer", pointer);
    r.Field("label", label);
    r.Field("edgeMargin", edgeMargin);
    r.Field("heightOverPad", heightOverPad);
    r.State("goal", goal);
    r.State("pointerOn", pointerOn);
    r.State("shown", shown);
    r.State("onScreen", onScreen);
    r.State("pointerAt", pointerAt);
    r.State("pointerDegrees", pointerDegrees);
}

void NextGoal::FirstFrame() {
    GetScene().ForEachObject([this](Object& o) {
        if (PurchasePad* pad = o.Get<PurchasePad>()) pads_.emplace_back(pad);
    });
    Show(false);
}

void NextGoal::EachFrame() {
    goal = TutorialDone() ? ChooseGoal() : nullptr;
    pointerOn = SettingsMenu::GoalPointerOn();
    const bool show = pointerOn && goal && !PlayerOnAPad();
    // Placed before it is shown, so an arrow that has just been switched on does not appear at its
    // former spot.
    if (show) Place(*goal);
    Show(show);
}

bool NextGoal::TutorialDone() const {
    const Tutorial* tutorial = Tutorial::s.get();
    // Both flags are needed: the tutorial passes from one arrow to the other, so one of them being
    // off does not mean that the chain has ended.
    return MatrassProgress::FirstMatrassBought() && tutorial && !tutorial->matrassTutorialArrowActive &&
           !tutorial->pickZoneTutorialArrowActive;
}

PurchasePad* NextGoal::ChooseGoal() const {
    const glm::vec3 here = Character::s ? Character::s->GetObject().Position() : glm::vec3(0.0f);
    PurchasePad* best = nullptr;
    int64_t bestLeft = std::numeric_limits<int64_t>::max();
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<PurchasePad>& ref : pads_) {
        PurchasePad* pad = ref.get();
        // Pads that are hidden, paid in full or not accepting money now are no goals, so left
        // below is above zero.
        if (!pad || !pad->GetObject().ActiveInHierarchy() || pad->paid >= pad->price || !pad->Accepts()) continue;
        const int64_t left = pad->price - pad->paid;
        const float distance = glm::distance(pad->GetObject().Position(), here);
        // What is left counts, not the price: a pad at 100 with 80 paid beats an untouched one at
        // 50. Distance to the player only settles ties.
        if (left < bestLeft || (left == bestLeft && distance < bestDistance)) {
            best = pad;
            bestLeft = left;
            bestDistance = distance;
        }
    }
    return best;
}

bool NextGoal::PlayerOnAPad() const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [](const Ref<PurchasePad>& pad) { return pad && pad->charBuyingCOR; });
}

// On screen the arrow stands over the pad pointing down; off screen it stands where the line from the
// screen's centre to the pad leaves the screen, pointing along that line.
void NextGoal::Place(const PurchasePad& pad) {
    const Camera* camera = Camera::Main(GetScene());
    if (!camera) return;
    const glm::vec2 size = GetScene().screenSize;
    const glm::vec3 seen = camera->WorldToScreen(pad.GetObject().Position() + glm::vec3(0.0f, heightOverPad, 0.0f));
    // The margin grows with the canvas, as the arrow does: on a dense screen it would stick out otherwise.
    const float margin = edgeMargin * (pointer ? pointer->LossyScale().y : 1.0f);
    const glm::vec2 lo(margin), hi = size - glm::vec2(margin);
    const glm::vec2 at(seen);
    onScreen = seen.z > 0.0f && at.x >= lo.x && at.y >= lo.y && at.x <= hi.x && at.y <= hi.y;
    if (onScreen) {
        pointerAt = at;
        pointerDegrees = 180.0f;
    } else {
        const glm::vec2 centre = size * 0.5f;
        // Behind the camera the projection mirrors: the pad lies the other way.
        glm::vec2 way = seen.z > 0.0f ? at - centre : centre - at;
        // A pad straight behind the camera can project onto the centre and give no direction, so
        // down is chosen. This also leaves at least one axis long enough for the division below.
        if (glm::length(way) < 1e-3f) way = {0.0f, -1.0f};
        const glm::vec2 half = centre - lo;
        // The smaller ratio belongs to the edge that the line meets first. On a 1080 by 1920
        // screen with a margin of 100, half is (440, 860); for way (880, 430) the ratios are 0.5
        // and 2, so the arrow stands at (980, 1175), on the right edge.
        const float reach = std::min(std::abs(way.x) > 1e-6f ? half.x / std::abs(way.x) : 1e9f,
                                     std::abs(way.y) > 1e-6f ? half.y / std::abs(way.y) : 1e9f);
        pointerAt = centre + way * reach;
        // Zero degrees points up and positive angles turn anticlockwise, so a pad to the right
        // gives -90.
        pointerDegrees = glm::degrees(std::atan2(-way.x, way.y));
    }
    if (Object* arrow = pointer.get()) {
        arrow->SetPosition({pointerAt.x, pointerAt.y, 0.0f});
        arrow->SetLocalEulerAngles({0.0f, 0.0f, pointerDegrees});
    }
    if (UiText* text = label.get()) text->SetText(GoalName(pad) + ": " + MoneyText(pad.price - pad.paid));
}

void NextGoal::Show(bool show) {
    shown = show;
    if (Object* arrow = pointer.get()) arrow->SetActive(show);
    if (UiText* text = label.get()) text->GetObject().SetActive(show);
}

std::string NextGoal::GoalName(const PurchasePad& pad) {
    struct Name {
        const char* type;
        const char* name;
    };
    static constexpr Name kNames[] = {
        {"MatrassBuyCollider", "Next mattress"},  {"SerfBuyCollider", "Next surf station"},
        {"AdditionalManagerCollider", "Manager"}, {"IceCreamBuyZoneCollider", "Ice cream cart"},
        {"BuffBuyZoneCollider", "Buff house"},    {"NewZoneBuyCollider", "New beach"},
    };
    for (const Name& n : kNames)
        if (std::strcmp(pad.TypeName(), n.type) == 0) return n.name;
    // The table matches exact type names, while this cast also takes in classes derived from
    // UpgradePad. A pad class in neither gets the general name.
    if (const auto* upgrade = dynamic_cast<const UpgradePad*>(&pad)) return "Upgrade " + upgrade->label;
    return "Next purchase";
}

}  // namespace sunbed
