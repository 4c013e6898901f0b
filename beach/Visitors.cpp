/*
 * Brings visitors into the resort and keeps the state they share: the visitor registries, the walk
 * network and two waiting lines. Create reads the walk points from the scene before it sets up the
 * lines, because the lines start at those points, and FirstFrame then spawns a visitor. A spawned
 * clone is registered and numbered before it is told to walk. A visitor in a line gets a slot by
 * its place there, and a short-lived marker object at that slot is its walking target. The ready
 * visitor of a line is held outside the list but still takes up the front slot.
 */
#include "beach/Visitors.h"

#include <algorithm>

#include "beach/Bot.h"
#include "beach/Matrasses.h"
#include "platform/physics/BoxVolume.h"
#include "platform/scene/PartLookup.h"

namespace sunbed {

void Visitors::Reflect(Reflector& r) {
    r.State("botsGameObjects", botsGameObjects);
    r.State("bots", bots);
    r.State("botReadyToGoToMatrass", botReadyToGoToMatrass);
    r.Field("botPrefab", botPrefab);
    r.State("walkPoints", walkPoints);
    r.State("walkPointsTrans", walkPointsTrans);
    r.State("walkBackPoints", walkBackPoints);
    r.State("walkBackPointsTrans", walkBackPointsTrans);
    r.State("walkPointsSecondLine", walkPointsSecondLine);
    r.State("walkPointsSecondLineTrans", walkPointsSecondLineTrans);
    r.State("matrasses", matrasses);
    r.State("botsParent", botsParent);
    r.State("botNumber", botNumber);
    r.Field("visitorSpeed", visitorSpeed);
    r.Field("botsOnMatrass", botsOnMatrass);
    r.State("laidDown", laidDown);
    r.State("payments", payments);
    r.State("moneyThrown", moneyThrown);
    r.State("juiceMoneyThrown", juiceMoneyThrown);
    r.State("iceCreamOpened", iceCreamOpened);
    r.Field("iceCreamLocationTrans", iceCreamLocationTrans);
    r.State("iceCreamLocation", iceCreamLocation);
    r.State("firstLineManager", firstLineManager);
    r.State("secondLineManager", secondLineManager);
    r.State("walkPointsCount", walkPointsCount);
    r.Field("dollForLineCalculation", dollForLineCalculation);
    r.Field("transparentMaterialForGlasses", transparentMaterialForGlasses);
    r.State("serfingOpened", serfingOpened);
    r.Field("iceCreamMovePoints", iceCreamMovePoints);
    r.Field("serfingMovePoints", serfingMovePoints);
    r.Field("buffMovePoints", buffMovePoints);
    r.Field("returnedFromSeconZoneMovePoints", returnedFromSeconZoneMovePoints);
    r.Field("juiceMovePoints", juiceMovePoints);
    r.State("specialActivityMovePoints", specialActivityMovePoints);
    r.State("botReadyToGoToSerfing", botReadyToGoToSerfing);
    r.State("buffOpened", buffOpened);
    r.State("juiceOpened", juiceOpened);
}

static const PartLookup& kBots = DeclarePart(PartLookup::Of<Visitors>().Child("Bots").Optional());
static const PartLookup& kMatrasses =
    DeclarePart(PartLookup::Of<Visitors>().InScene("All Matrasses").With<Matrasses>().Optional());

void Visitors::Create() {
    s = this;
    botsGameObjects.clear();
    botNumber = 0;
    botsParent = kBots.Find(*this);
    bots.clear();

    matrasses = kMatrasses.Get<Matrasses>(*this);
    SetWalkPoints();

    iceCreamOpened = false;
    iceCreamLocation = iceCreamLocationTrans ? iceCreamLocationTrans->Position() : glm::vec3(0.0f);

    firstLineManager = LineManager();
    // The line starts at the last walk point; without any points the start keeps LineManager's
    // default.
    if (!walkPoints.empty()) firstLineManager.initialPosition = walkPoints.back();
    // This is the index of the last walk point, not the number of points: 5 points give 4, and
    // none give -1.
    walkPointsCount = static_cast<int32_t>(walkPoints.size()) - 1;
    const BoxVolume* doll = dollForLineCalculation ? dollForLineCalculation->Get<BoxVolume>() : nullptr;
    // Slots lie one and a half doll widths apart, so a doll 0.8 wide gives 1.2. Without a doll the
    // spacing is 0 and the slots of a line coincide.
    firstLineManager.boxSize = doll ? 1.5f * doll->WorldBounds().Size().x : 0.0f;

    secondLineManager = LineManager();
    serfingOpened = false;
    if (walkPointsSecondLine.size() > 1) secondLineManager.initialPosition = walkPointsSecondLine[1];
    secondLineManager.boxSize = firstLineManager.boxSize;

    // The lists are copied, so a later change to one of them does not reach this table.
    specialActivityMovePoints = {serfingMovePoints, buffMovePoints, returnedFromSeconZoneMovePoints, iceCreamMovePoints,
                                 juiceMovePoints};
    buffOpened = false;
    juiceOpened = false;
}

static const PartLookup& kWalkPoints = DeclarePart(PartLookup::Of<Visitors>().Child("Walk Points").Optional());
static const PartLookup& kWalkBackPoints = DeclarePart(PartLookup::Of<Visitors>().Child("Walk Back Points").Optional());
static const PartLookup& kSecondLine = DeclarePart(PartLookup::Of<Visitors>().Child("Second line").Optional());

// Each group fills two parallel lists in child order, so an index names the same point in both.
// They are cleared before the group is looked up, so a missing group leaves them empty. The
// positions are a snapshot; a point that moves later is seen only through its Ref.
void Visitors::SetWalkPoints() {
    const auto collect = [this](const PartLookup& group, std::vector<glm::vec3>& positions,
                                std::vector<Ref<Object>>& trans) {
        positions.clear();
        trans.clear();
        Object* parent = group.Find(*this);
        if (!parent) return;
        for (const auto& child : parent->Children()) {
            positions.push_back(child->Position());
            trans.emplace_back(child.get());
        }
    };
    collect(kWalkPoints, walkPoints, walkPointsTrans);
    collect(kWalkBackPoints, walkBackPoints, walkBackPointsTrans);
    collect(kSecondLine, walkPointsSecondLine, walkPointsSecondLineTrans);
}

void Visitors::FirstFrame() { SpawnBot(); }

void Visitors::SpawnBot() {
    if (!botPrefab) return;
    Object& clone = GetScene().Clone(*botPrefab, botsParent.get());
    // Registration comes first so that the visitor already has its number when it starts to move.
    AddBotToLists(clone);
    if (Bot* bot = clone.Get<Bot>()) bot->MoveToNextPoint();
}

// The registries keep the visitors that are still in the resort: an entry of a visitor gone out by
// the exit would keep its memory for the rest of the game, and a long game spawns thousands.
void Visitors::AddBotToLists(Object& botObject) {
    // The sweep runs only here, so between spawns the lists can hold empty refs and readers have
    // to check for them.
    ForgetVisitorsWhoLeft();
    botsGameObjects.emplace_back(&botObject);
    Bot* bot = botObject.Get<Bot>();
    if (!bot) return;
    // Numbers are not reused after a removal, so a number identifies a visitor but is not its
    // index in the list.
    bot->number = botNumber++;
    bots.emplace_back(bot);
}

void Visitors::ForgetVisitorsWhoLeft() {
    // Counts down so that an erase shifts only entries that were already examined.
    for (size_t i = bots.size(); i-- > 0;)
        if (!botsGameObjects[i]) {
            bots.erase(bots.begin() + static_cast<std::ptrdiff_t>(i));
            botsGameObjects.erase(botsGameObjects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    std::erase_if(botsOnMatrass, [](const Ref<Bot>& bot) { return !bot; });
}

void Visitors::BotLaidDown(Bot& bot) {
    botsOnMatrass.emplace_back(&bot);
    // A running total: unlike botsOnMatrass, it does not shrink when visitors leave.
    ++laidDown;
}

// Searches by number because removals shift the indexes. An unknown number changes nothing.
void Visitors::RemoveBotFromLists(int32_t number) {
    for (size_t i = 0; i < bots.size(); ++i) {
        if (bots[i] && bots[i]->number == number) {
            bots.erase(bots.begin() + static_cast<std::ptrdiff_t>(i));
            botsGameObjects.erase(botsGameObjects.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// Positions match lm.bots index for index and run along +x. With a start at x = 10 and a spacing
// of 1.5, two waiting visitors get 10 and 11.5, or 11.5 and 13 while a ready visitor holds the
// front.
void Visitors::RecalculatePositionsInLine(LineManager& lm) {
    lm.postions.clear();
    // The ready visitor keeps slot 0 although it has left the line.
    int k = ReadyVisitor(lm) ? 1 : 0;
    for (size_t i = 0; i < lm.bots.size(); ++i, ++k)
        lm.postions.push_back(lm.initialPosition + glm::vec3(static_cast<float>(k) * lm.boxSize, 0.0f, 0.0f));
}

void Visitors::MoveAllWaitingBots(LineManager& lm) {
    RecalculatePositionsInLine(lm);
    // Copied: a visitor that reaches its slot at once may leave the line inside its move.
    const std::vector<Ref<Bot>> waiting = lm.bots;
    for (const Ref<Bot>& bot : waiting) {
        if (!bot) continue;
        if (&lm == &firstLineManager)
            bot->MoveUpInLine();
        else
            bot->GoForAdditionalActivities();
    }
}

// The line is recognised by its address, so callers must pass the member itself: a copy of the
// first line would be taken for the second. The result is a reference, so assigning to it changes
// the stored ready visitor.
Ref<Bot>& Visitors::ReadyVisitor(const LineManager& lm) {
    return &lm == &firstLineManager ? botReadyToGoToMatrass : botReadyToGoToSerfing;
}

// The rebuild gives the newcomer a position, which SlotMarker needs to find its slot.
void Visitors::JoinLine(LineManager& lm, Bot& bot) {
    if (lm.Contains(bot)) return;
    lm.bots.emplace_back(&bot);
    RecalculatePositionsInLine(lm);
}

// The spawner removes the marker, not the visitor: a visitor that lies down within the 3 s is
// deactivated, which would end its own frame tasks and leave the marker behind.
Object& Visitors::SlotMarker(const LineManager& lm, const Bot& bot) {
    Object& marker = GetScene().CreateObject("New Position");
    const int index = lm.IndexOf(bot);
    // A visitor without a slot stays where it is rather than walking off to the world's origin.
    const bool hasSlot = index >= 0 && static_cast<size_t>(index) < lm.postions.size();
    marker.SetPosition(hasSlot ? lm.postions[static_cast<size_t>(index)] : bot.GetObject().Position());
    StartTask(GameObjectDestroyIn3Sec(&marker));
    return marker;
}

Task Visitors::GameObjectDestroyIn3Sec(Ref<Object> go) {
    // The object may be destroyed by other code during the wait, so the Ref is tested again
    // afterwards.
    co_await WaitSeconds(3.0);
    if (go) GetScene().Destroy(*go);
}

}  // namespace sunbed
