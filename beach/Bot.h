#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "beach/Route.h"
#include "platform/animation/Animator.h"
#include "platform/core/Maths.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedRenderer.h"
#include "stations/CarryStack.h"

namespace sunbed {

struct LineManager;
class MatrassPlaceZone;
class MoneyCollector;
class PickZone;
class SerfsZone;
class Visitors;

/// One visitor: walks in along the walk points, queues in the first line, lies on a mattress
/// station, pays, does the open special activities and walks out along the walk-back points. Its
/// carry stack holds one item at a time, taken after a delay while it walks through a pick zone.
class Bot : public CarryStack {
    SUNBED_COMPONENT(Bot)

public:
    /// The special activities, as `currentSpecialActivityType` and the step arrays number them.
    enum SpecialActivity : int32_t {
        kSurfing = 0,
        kBuff = 1,
        kReturnFromSecondZone = 2,
        kIceCream = 3,
        kJuice = 4,
        kNoActivity = 100,  ///< none left: walk out
    };
    /// The stages of a surf trip, as the surfing step counts them.
    enum SurfStage : int32_t {
        kInSecondLine = 1,       ///< queued in the second line
        kAtSecondLineFront = 2,  ///< at its front, turning to wait for a station
        kToSerf = 3,             ///< walking to the station it was given
        kToOcean = 4,            ///< carrying the board to the water's edge
        kSurfingStage = 5,       ///< out on the waves
    };

    int32_t number = 0;     // registry number
    int32_t walkPoint = 0;  // place on the main route (Route)
    // The spawner two levels up. Every visitor it spawns has one; a visitor made anywhere else (a
    // station's stand-in) keeps its looks, can pay and take a surf station but takes no route, so
    // only the creation, the entry points of the route and of the activities and the payment ask
    // whether it is there.
    Ref<Visitors> visitors;
    TaskHandle moveToNextPointCOR;
    int32_t isWalkingAnimation = 0;  // flag hash
    Ref<Animator> animator;
    glm::quat zeroQuaternion{1.0f, 0.0f, 0.0f, 0.0f};  // heading at the front of a line
    int32_t numerOfWalkPoints = 0;
    int32_t numerOfBackWalkPoints = 0;
    Ref<MatrassPlaceZone> currentMatrass;
    std::shared_ptr<Mesh> mesh;
    Ref<SkinnedRenderer> skinMesh, shortsMesh, hairMesh, glassesMesh;
    Ref<Object> moneyBrickPrefab;
    std::shared_ptr<Material> hairMaterial, glassesMaterial, skinMaterial, shortsMaterial;  // own copies
    TaskHandle rotateBotCOR;                                                                // the front turn
    bool alreadyPicking = false;   // a delayed pick is under way
    float baseLoadingTime = 0.0f;  // delay before each pick, the player's from the first frame on
    SpecialActivity currentSpecialActivityType = kSurfing;
    std::vector<int32_t> specialActivitiesStepsCurrent;  // moves done, by activity; surfing counts its stages
    std::vector<int32_t> specialActivitiesStepsMax;      // move points of each activity
    bool girl = false;
    bool lineStopper = false;  // the move under way ends in a second-line slot: wait there
    bool returnedFromSecondZone = false, iceCreamTaken = false, serfingDone = false, buffDone = false;
    bool juiceDone = false;
    Ref<SerfsZone> currentSerf;  // the surf station the visitor was sent to

    void Reflect(Reflector& r) override;
    void Create() override;
    void FirstFrame() override;

    // ----- the main route
    /// The walk-point index read as legs of the route.
    Route MainRoute() const { return {numerOfWalkPoints, numerOfBackWalkPoints}; }
    /// The route's decision step, after every move of the main route.
    void MoveToNextPoint();
    /// Starts a turn-then-walk move to the next target, stopping a move that runs.
    void Move();
    /// The target of the next main-route move.
    Object* GetWhereToGo();
    /// The main-route move: turn in place towards the target, then walk straight to it.
    Task MoveToNextPointCOR();
    /// The front turn in `line`; at its end the visitor is the line's ready visitor.
    Task RotateBotCOR(LineManager& line);
    /// Walks again to its slot in the first line, which has moved up.
    void MoveUpInLine();
    /// Takes the first ready mattress station, if any.
    void TryToGetToMatrass();
    /// Sends the visitor to `matrass`; the first line moves up.
    void MoveToMatrass(MatrassPlaceZone* matrass);
    /// Lies down on the current station: its lying figure takes over the visitor's looks.
    void LieOnMatrass();
    /// Called by `station` when tanning ends: the lying figure goes and the visitor shows again.
    void GetUpFrom(MatrassPlaceZone& station);
    /// Whether a special activity is still open to the visitor.
    bool CheckAdditionalActivities() const;

    // ----- special activities
    /// Chooses the next activity and starts it; with none left the visitor walks out.
    void GoForAdditionalActivities();
    /// Sets `currentSpecialActivityType` to the next activity, in the resort's fixed order.
    void SetAdditionalType();
    /// The activity move: the main route's turn-then-walk to `GetWhereToGoAdvanced()`.
    Task MoveToNextPointAdvancedCOR();
    /// The target of the next activity move; null when there is none to walk to.
    Object* GetWhereToGoAdvanced();
    /// After an activity move: the front turn of the second line or the start of the ride;
    /// true when the visitor must not choose its next move itself.
    bool CheckForSpecialMoves();
    /// Takes the first ready surf station, if any.
    void TryToGetToSerf();
    /// Sends the visitor to surf station `serf`; the second line moves up.
    void MoveToSerf(SerfsZone& serf);
    /// The ride is over: the board the visitor took goes.
    void ReturnBoard();
    /// The visitor leaves the surf station it rode from.
    void LeaveSerf();
    /// Marks the ice cream, the juice and surfing as done.
    void AllActivitiesDone();

    // ----- items
    /// The visitor entered a pick zone's visitor trigger: it picks one item after `baseLoadingTime`.
    void StartPickingItems(PickZone& pickZone) override;
    /// The visitor left the trigger; a pick still waiting for its delay is dropped.
    void StopPickingItems() override;
    /// Starts the delayed pick.
    void StartPickingItem();
    /// Picks one item once `baseLoadingTime` has passed.
    Task StartPickingItemCOR();
    /// Drops a delayed pick that has not happened yet.
    void StopPickingItem();
    /// Takes `serf` (the surf board) onto the visitor's back.
    void PickAnyItem(Object& serf);
    /// Removes the first carried item.
    void DestroyItem();
    /// Pays for the ice cream, eats it and drops what is left.
    Task IceCreamTaken();
    /// Pays for the buff item and grows thick arms or legs with it.
    Task BuffTaken();
    /// Pays for the juice at the stand's pile, drinks it and drops the bottle.
    Task JuiceTaken();

    // ----- looks
    /// Chooses the gender and its meshes.
    void SetBotGender();
    /// Gives the visitor its own material copies in random colours.
    void SetBotColors();

    // ----- payment
    /// Throws `number` money bricks of `valuePerOne` onto `moneyCollector`'s pile.
    void ThrowDollar(int32_t number, int32_t valuePerOne, Ref<MoneyCollector> moneyCollector);
    /// Throws one brick within 0.3 s.
    Task ThrowDollarCOR(int32_t value, Ref<MoneyCollector> moneyCollector);

private:
    using MoveEnd = void (Bot::*)();

    int32_t victoryAnimation = 0;  // flag hashes
    int32_t iceCreamAnimation = 0;
    Color hairColor{1.0f}, glassesColor{1.0f}, skinColor{1.0f}, shortsColor{1.0f};  // the looks drawn at creation
    TaskHandle startPickingItemCOR;                                                 // the delayed pick
    bool serfAnimationFinished = false;
    bool slotWalkStepHeldBack = false;  // the surfing step was counted back for a walk to a slot

    double PickSeconds() const override { return 0.1; }
    bool FlightSounds() const override { return false; }
    void TakeFromZone() override;
    void ItemLanded(Object& item) override;

    void ReadWalkNetwork();
    LineManager& FirstLine() const;
    LineManager& SecondLine() const;
    void StartMove(Task move);
    Task TurnThenWalkCOR(glm::vec3 target, MoveEnd arrived);
    void NextPointReached();

    int32_t& Step(int32_t activity) { return specialActivitiesStepsCurrent.at(static_cast<size_t>(activity)); }
    bool Open(SpecialActivity activity) const;
    bool Choose(SpecialActivity activity, bool& finished);
    bool SecondLineFull() const;
    Object* MovePoint(SpecialActivity activity, int32_t step) const;
    void ActivityPointReached();
    void GiveBackHeldStep();
    void LeaveWithoutSurfing();
};

}  // namespace sunbed
