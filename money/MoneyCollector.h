#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace sunbed {

class MoneyCollider;

/// The cash pile of one service: the bricks paid there, merged into one pile some seconds after
/// each payment so the player can take them at once.
class MoneyCollector : public Behaviour {
    SUNBED_COMPONENT(MoneyCollector)

public:
    std::vector<Ref<MoneyCollider>> cashPiles;     // bricks thrown here; may hold destroyed ones
    std::vector<Ref<MoneyCollider>> cashPilesLoc;  // working copy of the running merge
    TaskHandle cashPilesCOR;                       // the running merge; guards against overlap
    Ref<MoneyCollider> cashPileTemp;               // target of the running merge

    void Reflect(Reflector& r) override;
    void Create() override;

    /// A thrown brick joins this pile.
    void TakeBrick(MoneyCollider& brick);
    /// Asks for a merge 4 s from now; called once per payment.
    void StartMoneyMerge(int32_t valuePerOne);
    Task StartMoneyMergeCOR(int32_t valuePerOne);
    /// Starts a merge unless one runs or fewer than two loose bricks lie here.
    void CashPilesMerge(int32_t valuePerOne);
    /// Flies every loose brick into the richest one in 0.2 s.
    Task CashPilesCOR(int32_t valuePerOne);
};

}  // namespace sunbed
