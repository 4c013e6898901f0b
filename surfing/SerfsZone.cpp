/*
 * Hands one surf station's references and flags to the reflector, so that they can be reached by
 * key.
 */
#include "surfing/SerfsZone.h"

#include "money/MoneyCollector.h"
#include "visitors/Bot.h"

namespace sunbed {

// Each key is a string equal to its member's name, so renaming a member alone leaves its key as it
// was.
void SerfsZone::Reflect(Reflector& r) {
    r.State("serfPlaseZone", serfPlaseZone);
    r.State("serfPlaced", serfPlaced);
    r.State("serfWaitingCircle", serfWaitingCircle);
    r.State("serf", serf);
    r.State("moveToZone", moveToZone);
    r.State("moveToOcean", moveToOcean);
    r.State("oceanEnd", oceanEnd);
    r.State("botSerfer", botSerfer);
    r.State("botSerferAnim", botSerferAnim);
    r.State("currentBot", currentBot);
    r.State("skinMesh", skinMesh);
    r.State("shortsMesh", shortsMesh);
    r.State("hairMesh", hairMesh);
    r.State("glassesMesh", glassesMesh);
    r.State("boardMesh", boardMesh);
    r.State("moneyCollector", moneyCollector);
    r.State("serfPut", serfPut);
}

void SerfsZone::Create() {}
void SerfsZone::TriggerEnter(Object&) {}
// The co_return makes this a coroutine, which gives the caller a Task without any return
// statement.
Task SerfsZone::PlaceSerf() { co_return; }
void SerfsZone::SerfPlaced() {}
void SerfsZone::SerfReady() {}
void SerfsZone::StartSerfingAnimation() {}
Task SerfsZone::SerfingAnimationCOR() { co_return; }
void SerfsZone::SerfReset() {}
void SerfsZone::CheckForManager() {}

}  // namespace sunbed
