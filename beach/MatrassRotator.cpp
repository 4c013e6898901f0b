/*
 * Sets local pitch to 90 degrees and yaw to minus the parent's local heading: 30 gives -30.
 */
#include "beach/MatrassRotator.h"

namespace sunbed {

void MatrassRotator::Create() {
    Object* parent = GetObject().Parent();
    const float parentHeading = parent ? parent->LocalEulerAngles().y : 0.0f;
    GetObject().SetLocalEulerAngles({90.0f, -parentHeading, 0.0f});
}

}  // namespace sunbed
