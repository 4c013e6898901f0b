#include "surfing/SerfBuyCollider.h"

namespace sunbed {

void SerfBuyCollider::Create() { BuyCollider::Create(); }
void SerfBuyCollider::Bought() { BuyCollider::Bought(); }
void SerfBuyCollider::SerfBoughtLoad() {}

}  // namespace sunbed
