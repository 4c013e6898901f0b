#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "beach/LineManager.h"
#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

namespace sunbed {

class Bot;
class Matrasses;

/// The visitor spawner and the shared state of all visitors: the walk network, the two queues and
/// the flags of the open attractions.
class Visitors : public Behaviour {
    SUNBED_COMPONENT(Visitors)

public:
    static inline Ref<Visitors> s;  ///< the spawner

    std::vector<Ref<Object>> botsGameObjects;  // every visitor clone, in spawn order
    std::vector<Ref<Bot>> bots;                // the same visitors' behaviours
    Ref<Bot> botReadyToGoToMatrass;            // left the first line, waits for a mattress station
    Ref<Object> botPrefab;                     // the template "BotNew"
    std::vector<glm::vec3> walkPoints;         // "Walk Points" children, world positions at creation
    std::vector<Ref<Object>> walkPointsTrans;
    std::vector<glm::vec3> walkBackPoints;  // "Walk Back Points" children
    std::vector<Ref<Object>> walkBackPointsTrans;
    std::vector<glm::vec3> walkPointsSecondLine;  // "Second line" children
    std::vector<Ref<Object>> walkPointsSecondLineTrans;
    Ref<Matrasses> matrasses;  // on "All Matrasses"
    Ref<Object> botsParent;    // "Bots"
    int32_t botNumber = 0;     // the number of the next visitor
    float visitorSpeed = 0.0f;
    std::vector<Ref<Bot>> botsOnMatrass;  // the visitors in the resort who have lain down
    int32_t laidDown = 0;                 // visitors who have lain down so far
    int32_t payments = 0;                 // payments made by visitors so far
    int64_t moneyThrown = 0;              // money in every brick that visitors have thrown so far
    int64_t juiceMoneyThrown = 0;         // of that, paid at the juice stand: its income, for the economy's figures
    bool iceCreamOpened = false;
    Ref<Object> iceCreamLocationTrans;
    glm::vec3 iceCreamLocation{0.0f};
    LineManager firstLineManager;   // waiting for a mattress station
    LineManager secondLineManager;  // waiting for a surf station
    int32_t walkPointsCount = 0;
    Ref<Object> dollForLineCalculation;  // its box volume's width sets the slot spacing
    std::shared_ptr<Material> transparentMaterialForGlasses;
    bool serfingOpened = false;
    std::vector<Ref<Object>> iceCreamMovePoints;
    std::vector<Ref<Object>> serfingMovePoints;
    std::vector<Ref<Object>> buffMovePoints;
    std::vector<Ref<Object>> returnedFromSeconZoneMovePoints;
    std::vector<Ref<Object>> juiceMovePoints;
    // By activity: surf, buff, return, ice cream, juice.
    std::vector<std::vector<Ref<Object>>> specialActivityMovePoints;
    Ref<Bot> botReadyToGoToSerfing;  // left the second line, waits for a surf station
    bool buffOpened = false;
    bool juiceOpened = false;

    void Reflect(Reflector& r) override;
    void Create() override;
    void FirstFrame() override;

    /// Brings one new visitor into the resort; it starts walking at once.
    void SpawnBot();
    /// Records a new clone in the visitor registry.
    void AddBotToLists(Object& botObject);
    /// Removes the registry entry of the visitor with that number.
    void RemoveBotFromLists(int32_t number);

    /// A visitor lies down: it joins `botsOnMatrass` and the count.
    void BotLaidDown(Bot& bot);
    /// Rebuilds the slot positions of a line.
    void RecalculatePositionsInLine(LineManager& lm);
    /// Moves every visitor of a line up to its current slot.
    void MoveAllWaitingBots(LineManager& lm);
    /// The ready visitor of a line: it has left the front and waits for a station.
    Ref<Bot>& ReadyVisitor(const LineManager& lm);
    /// Appends `bot` to the line, unless it already waits there, and rebuilds the slots.
    void JoinLine(LineManager& lm, Bot& bot);
    /// A "New Position" marker at `bot`'s slot in the line, the target of its walk there; it goes 3 s later.
    Object& SlotMarker(const LineManager& lm, const Bot& bot);
    /// Destroys `go` 3 s from now.
    Task GameObjectDestroyIn3Sec(Ref<Object> go);

private:
    void SetWalkPoints();
    void ForgetVisitorsWhoLeft();
};

}  // namespace sunbed
