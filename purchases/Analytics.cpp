/*
 * Claims the shared slot, starts the analytics SDK and forwards completed levels to it; without an
 * SDK nothing is sent.
 */
#include "purchases/Analytics.h"

#include "platform/services/AnalyticsSdk.h"

namespace sunbed {

void Analytics::Create() {
    ClaimSlot(s, *this);
    if (AnalyticsSdk* sdk = GetScene().System<AnalyticsSdk>()) sdk->Initialise();
}

void Analytics::LevelComplete(const std::string& level) {
    if (AnalyticsSdk* sdk = GetScene().System<AnalyticsSdk>()) sdk->ProgressionEvent("complete", level);
}

}  // namespace sunbed
