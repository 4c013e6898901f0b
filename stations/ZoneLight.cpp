#include "stations/ZoneLight.h"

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
    if (other.Name() == "Character") Light(true);
}

void ZoneLight::TriggerLeave(Object& other) {
    if (other.Name() == "Character") Light(false);
}

void ZoneLight::Light(bool on) {
    lit = on;
    if (ring) ring->SetColor(on ? litColor : restColor);
}

}  // namespace sunbed
