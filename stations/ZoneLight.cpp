#include "stations/ZoneLight.h"

#include "catalogue/Figure.h"

namespace sunbed {

void ZoneLight::Reflect(Reflector& r) {
    r.Field("ring", ring);
    r.Field("litColor", litColor);
    r.State("restColor", restColor);
    r.State("lit", lit);
}

void ZoneLight::Create() {
    if (ring) restColor = ring->GetColor();
}

// A trigger switched off with the player inside reports no leave to us: put the ring out here.
void ZoneLight::WhenDisabled() { Light(false); }

void ZoneLight::TriggerEnter(Object& other) {
    if (IsPlayer(other)) Light(true);
}

void ZoneLight::TriggerLeave(Object& other) {
    if (IsPlayer(other)) Light(false);
}

void ZoneLight::Light(bool on) {
    lit = on;
    if (ring) ring->SetColor(on ? litColor : restColor);
}

}  // namespace sunbed
