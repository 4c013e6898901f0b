#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace sunbed {

class MoneyCollider;

/// What a cash pile holds at one moment.
struct PileMoney {
    int64_t lying = 0;       // on the sand, not taken yet
    int64_t rising = 0;      // taken by the player and rising to it: collected, not in the wallet yet
    int32_t brickValue = 0;  // of one single brick thrown here (0 with none lying)
};

/// The cash pile of one service: the bricks paid there, merged into one pile some seconds after
/// each payment so the player can take them at once.
class MoneyCollector : public Behaviour {
    SUNBED_COMPONENT(MoneyCollector)

public:
    std::vector<Ref<MoneyCollider>> cashPiles;     // bricks thrown here; may hold destroyed ones
    std::vector<Ref<MoneyCollider>> cashPilesLoc;  // working copy of the running merge
    TaskHandle cashPilesCOR;                       // the running merge; guards against overlap
    Ref<MoneyCollider> cashPileTemp;               // target of the running merge
    glm::vec3 layPoint{0.0f, 0.5f, 0.0f};          // where a pile laid back from the save drops, in this
                                                   // object's space: on the sand, where bricks land

    void Reflect(Reflector& r) override;
    void Create() override;

    /// A thrown brick joins this pile.
    void TakeBrick(MoneyCollider& brick);
    /// The money of the bricks listed here; a brick that a finished merge took in counts once.
    PileMoney Count() const;
    /// Lays `amount` back here as one pile of bricks worth `brickValue` each, cloned from `brickTemplate`,
    /// where the player can take it: money that lay here when the game was saved.
    void LayPile(const Object& brickTemplate, int64_t amount, int32_t brickValue);
    /// Asks for a merge 4 s from now; called once per payment.
    void StartMoneyMerge(int32_t valuePerOne);
    Task StartMoneyMergeCOR(int32_t valuePerOne);
    /// Starts a merge unless one runs or fewer than two loose bricks lie here.
    void CashPilesMerge(int32_t valuePerOne);
    /// Flies every loose brick into the richest one in 0.2 s.
    Task CashPilesCOR(int32_t valuePerOne);
};

}  // namespace sunbed
