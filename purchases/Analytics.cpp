/*
 * Passes the event name of a purchase on to the analytics service as a "complete" progression
 * event; purchases in another scene and those with an empty event name are left out.
 */
#include "purchases/Analytics.h"

#include "platform/services/AnalyticsSdk.h"
#include "purchases/PurchasePad.h"

namespace sunbed {

void Analytics::Create() {
    ClaimSlot(s, *this);
    if (AnalyticsSdk* sdk = GetScene().System<AnalyticsSdk>()) sdk->Initialise();
    PurchasePad::purchased.Listen(*this, [this](PurchasePad& pad, const std::string& event) {
        if (&pad.GetScene() == &GetScene() && !event.empty()) LevelComplete(event);
    });
}

void Analytics::LevelComplete(const std::string& level) {
    if (AnalyticsSdk* sdk = GetScene().System<AnalyticsSdk>()) sdk->ProgressionEvent("complete", level);
}

}  // namespace sunbed
