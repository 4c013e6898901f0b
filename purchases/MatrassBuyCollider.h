#pragma once

#include "platform/animation/Animator.h"
#include "purchases/BuyCollider.h"

namespace sunbed {

/// The purchase pad of one mattress: its purchase plays the mattress's appearance and counts it.
class MatrassBuyCollider : public BuyCollider {
    SUNBED_COMPONENT(MatrassBuyCollider)

public:
    bool firstMatrass = false;  // the pad of the first mattress, usable before any purchase
    Ref<Animator> matrassAnim;  // on the mattress root

    void Reflect(Reflector& r) override;
    void Create() override;
    void TriggerEnter(Object& other) override;
    void Bought() override;
};

}  // namespace sunbed
