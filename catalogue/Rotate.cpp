/*
 * Spins an object by adding to an angle read once at the first frame; at 100 degrees a second a
 * full turn takes 3.6 seconds.
 */
#include "catalogue/Rotate.h"

#include "platform/scene/Object.h"

namespace sunbed {

namespace {

constexpr float kDegreesPerSecond = 100.0f;

}  // namespace

void Rotate::Reflect(Reflector& r) { r.State("angle", angle); }

void Rotate::FirstFrame() { angle = GetObject().EulerAngles(); }

void Rotate::EachFrame() {
    angle.y += kDegreesPerSecond * Time().delta;
    GetObject().SetEulerAngles(angle);
}

}  // namespace sunbed
