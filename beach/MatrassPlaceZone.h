#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/render/SkinnedRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Signal.h"
#include "stations/PlaceZone.h"

namespace sunbed {

class Bot;
class Matrasses;
class MoneyCollector;

/// One sunbed of the resort: a place zone that takes one mat, makes its bed up, offers itself to a
/// queued visitor, lets the visitor tan and then waits for the next mat.
class MatrassPlaceZone : public PlaceZone {
    SUNBED_COMPONENT(MatrassPlaceZone)

public:
    /// A station waits for a mat: the mattress managers' pool listens and wakes a manager on standby.
    static inline Signal<MatrassPlaceZone&> callsForManager;

    std::vector<Ref<Object>> matrassBlankets;  // "Blanket" and "Blanket Angeled" of the beach chair
    int32_t matrassAnim = 0;                   // state hash of "MatrassPlace"
    Ref<Animator> animator;                    // on the mattress root
    Ref<Matrasses> matrasses;                  // the registry on the mattress root's parent
    Ref<Object> visitorComeLocation;           // "Walk Point In"
    glm::quat visitorComeQuaternion{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat visitorLeaveQuaternion{1.0f, 0.0f, 0.0f, 0.0f};  // heading of a visitor who gets up
    Ref<Object> botOnMatrassForAnim;                           // the lying figure "Bot"
    Ref<Bot> botOnMatrass;  // the visitor who lies (or last lay) here; set by the visitor
    Ref<SkinnedRenderer> skinMesh, shortsMesh, hairMesh, glassesMesh;  // the lying figure's parts
    bool waitingForMat = false;          // needs a mat and no hired manager has claimed it
    Ref<Behaviour> claimedBy;            // the hired manager bringing its mat, until the mat lands
    double waitingSince = 0.0;           // game time at which it last started to wait for a mat
    double longestWaitForMat = 0.0;      // the longest it has waited for a mat so far, in seconds
    Ref<MoneyCollector> moneyCollector;  // the cash pile on the same object

    void Reflect(Reflector& r) override;
    void Create() override;
    /// A delivered mat has landed: the bed is made up.
    void PlayReceiveAnimation() override;
    /// The make-up animation has ended.
    void MatrassAnimationFinished();
    /// Joins the stations that are ready for a visitor.
    void MatrassReady();
    /// Lays `visitor` down here: the lying figure takes over its looks and tanning starts.
    void LayDown(Bot& visitor);
    /// The visitor has lain down: tanning starts.
    void BotSunBath();
    /// Tans the lying figure for 4 to 8 s, then lets the visitor get up.
    Task BotSunBathCOR();
    /// Puts the station back into waiting for a mat.
    void BotLeft();
    /// The leaving visitor cheers for 1.3 s.
    Task HappyGiveMoney();
    /// Calls for a hired manager: the first on standby, if any, goes back to work.
    void CheckForManager();
    /// Hired manager `manager` claims the station: no other manager chooses it.
    void Claim(Behaviour& manager) {
        waitingForMat = false;
        claimedBy = &manager;
    }
    /// Whether `manager` holds the claim on the station.
    bool ClaimedBy(const Behaviour& manager) const { return claimedBy.get() == &manager; }
    /// `manager` gives its claim back: the station waits again. A claim it does not hold stays.
    void Release(const Behaviour& manager);
    /// The station waits for a mat again and calls for a manager.
    void WaitForMat();

private:
    void SetSkinColor(const Color& color);
    /// The figure wears the visitor's own materials, so its tan is the visitor's.
    void DressFigure(const Bot& visitor);
};

}  // namespace sunbed
