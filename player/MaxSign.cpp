#include "player/MaxSign.h"

#include "player/Character.h"

namespace sunbed {

void MaxSign::Reflect(Reflector& r) {
    r.Field("character", character);
    r.State("text", text);
    r.Field("aboveStack", aboveStack);
}

void MaxSign::Create() { text = GetObject().Find("Max Text"); }

void MaxSign::EachFrame() {
    if (!character || !text) return;
    const bool full = character->maxItemsNumber > 0 && character->currentItemsNumber >= character->maxItemsNumber;
    if (text->ActiveSelf() != full) text->SetActive(full);
    // The sign rides on the stack's holder, just above the slot the next item would take.
    if (full)
        GetObject().SetLocalPosition({0.0f, character->currentItemHight + aboveStack, character->currentRowDepth});
}

}  // namespace sunbed
