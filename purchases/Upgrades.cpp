/*
 * Keeps the upgrade groups inactive until Appear, then collects their pads and answers queries for
 * their values. Create fills `groups`, and ShowGroups fills `pads` from them; before that, lookups
 * find no pad and give the fallback.
 */
#include "purchases/Upgrades.h"

#include "player/JoyStick.h"

namespace sunbed {

void Upgrades::Reflect(Reflector& r) {
    r.State("groups", groups);
    r.State("pads", pads);
    r.State("camPosition", camPosition);
    r.State("shown", shown);
}

static const PartLookup& kCamPosition = DeclarePart(PartLookup::Of<Upgrades>().Child("Cam Upgrades"));
static const PartLookup& kGroups =
    DeclarePart(PartLookup::Of<Upgrades>().Child("Pads").EachChild().Child("Bottom Buy"));

void Upgrades::Create() {
    ClaimSlot(s, *this);
    camPosition = kCamPosition.Find(*this);
    groups.clear();
    // The lookup yields the "Bottom Buy" objects, but the whole group around each is hidden, so
    // the parent is kept.
    for (Object* pad : kGroups.FindEach(*this))
        if (pad && pad->Parent()) {
            groups.emplace_back(pad->Parent());
            pad->Parent()->SetActive(false);
        }
    shown = false;
}

void Upgrades::Appear(bool fly) {
    JoyStick* joyStick = JoyStick::s.get();
    if (!fly || !joyStick || !camPosition) {
        ShowGroups();
        return;
    }
    // The callback runs later, so it holds a Ref and checks it instead of using `this`.
    joyStick->FlyTo(camPosition, [corner = Ref<Upgrades>(this)] {
        if (corner) corner->ShowGroups();
    });
}

void Upgrades::ShowGroups() {
    shown = true;
    // Cleared so that a second call does not list the pads twice.
    pads.clear();
    for (const Ref<Object>& group : groups) {
        if (!group) continue;
        group->SetActive(true);  // the pads' creation steps run here
        if (Object* pad = group->Find("Bottom Buy"))
            if (UpgradePad* upgrade = pad->Get<UpgradePad>()) pads.emplace_back(upgrade);
    }
}

double Upgrades::TrackValue(UpgradePad::Raises raised, const std::string& target, double otherwise) const {
    for (const Ref<UpgradePad>& pad : pads)
        if (pad && pad->raised == raised && pad->target == target) return pad->Value();
    return otherwise;
}

double Upgrades::Value(UpgradePad::Raises raised, const std::string& target) {
    return s ? s->TrackValue(raised, target, 1.0) : 1.0;
}

// Walks from `place` outwards, so when tracks name both a parent and a grandparent, the parent's
// factor is used and they are not multiplied.
double Upgrades::IncomeFactor(const Object& place) {
    if (!s) return 1.0;
    for (const Object* o = &place; o; o = o->Parent())
        for (const Ref<UpgradePad>& pad : s->pads)
            if (pad && pad->raised == UpgradePad::Raises::kIncome && pad->target == o->Name()) return pad->Value();
    return 1.0;
}

}  // namespace sunbed
