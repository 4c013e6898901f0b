#include "player/MaxSign.h"

#include "platform/scene/PartLookup.h"
#include "player/Character.h"

namespace sunbed {

void MaxSign::Reflect(Reflector& r) {
    r.Field("character", character);
    r.State("text", text);
    r.Field("aboveStack", aboveStack);
}

static const PartLookup& kText = DeclarePart(PartLookup::Of<MaxSign>().Child("Max Text").Optional());

void MaxSign::Create() { text = kText.Find(*this); }

void MaxSign::EachFrame() {
    if (!character || !text) return;
    const bool full = character->maxItemsNumber > 0 && character->currentItemsNumber >= character->maxItemsNumber;
    if (text->ActiveSelf() != full) text->SetActive(full);
    // The sign rides on the stack's holder, just above the slot the next item would take.
    if (full)
        GetObject().SetLocalPosition({0.0f, character->currentItemHight + aboveStack, character->currentRowDepth});
}

}  // namespace sunbed
