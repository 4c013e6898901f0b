#pragma once

#include "platform/animation/Animator.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/SkinnedRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Signal.h"

namespace sunbed {

class Bot;
class MoneyCollector;

/// One surf station: waits for a board, lays it out, hands it to the ready visitor of the second
/// line, rides the visitor's look out over the waves and back, and waits again.
class SerfsZone : public Behaviour {
    SUNBED_COMPONENT(SerfsZone)

public:
    /// A station waits for a board: the surf managers' pool listens and wakes a manager on standby.
    static inline Signal<SerfsZone&> callsForManager;

    Ref<Object> serfPlaseZone;      // "WhereToPlace"
    bool serfPlaced = false;        // taken: a board on its way or laid out, or claimed by a surf manager
    Ref<Object> serfWaitingCircle;  // "Bottom Round"
    Ref<Object> serf;               // the board laid out here
    Ref<Object> moveToZone;         // "Walk Point"
    Ref<Object> moveToOcean;        // "Walk Point Near Ocean"
    Ref<Object> oceanEnd;           // "BotAnimationOceanEnd"
    Ref<Object> botSerfer;          // "Bot", the surfer figure
    Ref<Animator> botSerferAnim;
    Ref<Bot> currentBot;  // the visitor who took the board last
    Ref<SkinnedRenderer> skinMesh, shortsMesh, hairMesh, glassesMesh;
    Ref<MeshHolder> boardMesh;  // "scp_sb_surfboard_03 (1)" under "Bot"
    Ref<MoneyCollector> moneyCollector;
    bool serfPut = false;              // a board is laid out and ready for a visitor
    double waitingSince = 0.0;         // game time at which it last started to wait for a board
    double longestWaitForBoard = 0.0;  // the longest it has waited for a board so far, in seconds

    void Reflect(Reflector& r) override;
    void Create() override;
    void TriggerEnter(Object& other) override;

    /// The player's hand-over of its board (0.4 s).
    Task PlaceSerf();
    /// The station is taken; the waiting circle goes.
    void SerfPlaced();
    /// A board is laid out: to the ready visitor, or into the ready queue.
    void SerfReady();
    /// The visitor reached the water's edge: the ride starts.
    void StartSerfingAnimation();
    Task SerfingAnimationCOR();
    /// Back to waiting after a ride.
    void SerfReset();
    /// Calls for a surf manager: the first on standby, if any, goes back to work.
    void CheckForManager();
    /// A surf manager claims the station: no other manager chooses it; its waiting circle stays until
    /// the manager arrives.
    void Claim() { serfPlaced = true; }
    /// The station waits for a board again and calls for a manager.
    void Unclaim();
    /// `board` is laid out here, on "WhereToPlace".
    void TakeBoard(const Ref<Object>& board);
};

}  // namespace sunbed
