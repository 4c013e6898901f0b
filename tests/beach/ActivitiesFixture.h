#pragma once

// The visitors' small resort with its attractions: the move points of the five activities, the
// catalogue's ice cream, buff and juice items with their cash piles, a pick zone for visitors, surf
// stations laid out as the surf beach lays them out, and a visitor template with a skeleton on
// which both buff paths reach real parts. Visitors are sent straight to their activities, as if
// they had just got up from a mattress.
//
//   spawn at the origin; the second line starts at (20, 0, 5) and runs along +x
//   surfing:  (18, 0, 5)                  buff: (10, 0, 0) -> (10, 0, 3) -> (10, 0, 6)
//   return:   (15, 0, 0) -> (12, 0, 0)    ice cream: (-6, 0, 0) -> (-6, 0, -6)
//   juice:    (20, 0, -3) -> (20, 0, -6)

#include <string>
#include <vector>

#include "VisitorsFixture.h"
#include "beach/Serfs.h"
#include "beach/SerfsZone.h"
#include "catalogue/Constants.h"
#include "catalogue/Item.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Rendering.h"
#include "stations/PickZone.h"

namespace sunbed::test {

struct ActivitiesScene : VisitorsScene {
    ActivitiesScene() {
        InstallRendering(scene, registry);
        Skeleton(*spawner->botPrefab);
        Object& points = scene.CreateObject("Move Points");
        spawner->serfingMovePoints = Points(points, "Surf", {{18, 0, 5}});
        spawner->buffMovePoints = Points(points, "Buff", {{10, 0, 0}, {10, 0, 3}, {10, 0, 6}});
        spawner->returnedFromSeconZoneMovePoints = Points(points, "Return", {{15, 0, 0}, {12, 0, 0}});
        spawner->iceCreamMovePoints = Points(points, "Ice", {{-6, 0, 0}, {-6, 0, -6}});
        spawner->juiceMovePoints = Points(points, "Juice", {{20, 0, -3}, {20, 0, -6}});

        iceCreamPrefab = &ItemTemplate("Item IceCream", 3);
        buffPrefab = &ItemTemplate("Item Buff", 4);
        juicePrefab = &ItemTemplate("Item Juice", 5);
        Constants& catalogue = scene.CreateObject("Constants").Add<Constants>();
        catalogue.itemPrefabs = {iceCreamPrefab, buffPrefab, juicePrefab};
        catalogue.moneyCollectorIceCream = iceCreamMoney = &scene.CreateObject("Ice Cream Money").Add<MoneyCollector>();
        catalogue.moneyCollectorBuff = buffMoney = &scene.CreateObject("Buff Money").Add<MoneyCollector>();
        catalogue.moneyCollectorJuice = juiceMoney = &scene.CreateObject("Juice Money").Add<MoneyCollector>();
        // Its items only: the tests walk visitors into it by calling the trigger's calls.
        Object& cart = scene.CreateObject("Ice Cream Zone");
        cart.SetActive(false);
        cartZone = &cart.Add<PickZone>();
        serfs = &scene.CreateObject("Serfs").Add<Serfs>();
    }

    /// Girls' thighs and shins under "Hips" (child 0), boys' arms under Hips/Spine/Spine1/Chest,
    /// and the holder "Back"; the template's other children follow the skeleton.
    void Skeleton(Object& templ) {
        Object& spare = scene.CreateTemplate("Spare Parts");
        while (templ.ChildCount() > 0) templ.Child(0)->SetParent(&spare);
        Object& hips = scene.CreateObject("Hips", &templ);
        scene.CreateObject("Shin L", &scene.CreateObject("Leg L", &hips));
        scene.CreateObject("Shin R", &scene.CreateObject("Leg R", &hips));
        Object& chest = scene.CreateObject("Chest", &scene.CreateObject("Spine1", &scene.CreateObject("Spine", &hips)));
        scene.CreateObject("Forearm L", &scene.CreateObject("Arm L", &scene.CreateObject("Shoulder L", &chest)));
        scene.CreateObject("Neck", &chest);
        scene.CreateObject("Forearm R", &scene.CreateObject("Arm R", &scene.CreateObject("Shoulder R", &chest)));
        while (spare.ChildCount() > 0) spare.Child(0)->SetParent(&templ);
        Object& back = scene.CreateObject("Back", &templ);
        back.SetLocalPosition({0, 1, -0.3f});
        Bot& bot = *templ.Get<Bot>();
        bot.pickedObjectsParent = &back;
        bot.baseLoadingTime = 0.3f;
    }

    std::vector<Ref<Object>> Points(Object& parent, const std::string& group,
                                    std::initializer_list<glm::vec3> positions) {
        Object& g = scene.CreateObject(group, &parent);
        std::vector<Ref<Object>> out;
        for (const glm::vec3& p : positions) {
            Object& point = scene.CreateObject(group + " " + std::to_string(out.size()), &g);
            point.SetPosition(p);
            out.emplace_back(&point);
        }
        return out;
    }

    Object& ItemTemplate(const std::string& name, int32_t type) {
        Object& o = scene.CreateTemplate(name);
        o.Add<Item>().type = type;
        o.Add<MeshHolder>().mesh = Mesh::Make(MeshShape::Box, {0.2f, 0.4f, 0.2f});
        o.Add<MeshRenderer>();
        return o;
    }

    /// A surf group as the surf beach has it; its station's two walk points at `walkPoint` and 4
    /// further along +z.
    SerfsZone& SurfStation(const std::string& name, const glm::vec3& walkPoint) {
        Object& group = scene.CreateObject(name);
        Object& zone = scene.CreateObject("Place Zone", &group);
        zone.Add<MoneyCollector>();
        SerfsZone& station = zone.Add<SerfsZone>();
        for (const char* part : {"WhereToPlace", "Bottom Round", "BotAnimationOceanEnd"})
            scene.CreateObject(part, &group);
        Object& in = scene.CreateObject("Walk Point", &group);
        in.SetPosition(walkPoint);
        Object& ocean = scene.CreateObject("Walk Point Near Ocean", &group);
        ocean.SetPosition(walkPoint + glm::vec3(0, 0, 4));
        Object& figure = scene.CreateObject("Bot", &group);
        figure.SetActive(false);
        AddAnimator(figure,
                    R"({"states": [{"name": "Idle"}, {"name": "SerfingForward"}, {"name": "SerfingBackwards"}]})");
        for (const char* part : {"skin", "shorts", "hair", "glasses"})
            scene.CreateObject(part, &figure).Add<SkinnedRenderer>();
        scene.CreateObject("scp_sb_surfboard_03 (1)", &figure).Add<MeshHolder>();
        station.moveToZone = &in;
        station.moveToOcean = &ocean;
        return station;
    }

    /// Starts the game and runs its first frame; one surf station counts as bought, as visitors
    /// queue for surfing only while one is.
    void Open() {
        Start();
        Frames(1);
        serfs->serfsOpened = 1;
    }

    /// A new visitor at `from`, sent to its activities as if it had just got up from a mattress.
    Bot& Released(const glm::vec3& from = glm::vec3(0.0f)) {
        spawner->SpawnBot();
        Bot& bot = *spawner->bots.back();
        bot.StopTask(bot.moveToNextPointCOR);
        bot.GetObject().SetPosition(from);
        bot.walkPoint = N() + 2;
        bot.MoveToNextPoint();
        return bot;
    }

    /// A new visitor sent surfing from beside the second zone; returns once it waits in the second
    /// line or as its ready visitor.
    Bot& Queued() {
        spawner->serfingOpened = true;
        Bot& bot = Released({18, 0, 0});
        const auto waiting = [&] {
            return !bot.moveToNextPointCOR.Running() && !bot.rotateBotCOR.Running() &&
                   (SecondLine().Contains(bot) || spawner->botReadyToGoToSerfing.get() == &bot);
        };
        EXPECT_GT(RunUntil(waiting), 0);
        return bot;
    }

    /// Lays one item of `prefab` into the cart's zone.
    Object& LayItem(Object& prefab) {
        Object& item = scene.Clone(prefab, &cartZone->GetObject());
        cartZone->items.emplace_back(&item);
        ++cartZone->currentNumberOfItems;
        return item;
    }

    static int32_t SurfStep(const Bot& bot) { return bot.specialActivitiesStepsCurrent[Bot::kSurfing]; }
    static bool At(const Bot& bot, const glm::vec3& p) { return glm::length(bot.GetObject().Position() - p) < 1e-4f; }
    glm::vec3 SecondSlot(int k) const { return glm::vec3(20.0f + kSlot * static_cast<float>(k), 0.0f, 5.0f); }
    const LineManager& SecondLine() const { return spawner->secondLineManager; }
    int Bricks(const MoneyCollector& pile, int32_t amount) const {
        int n = 0;
        for (const Ref<MoneyCollider>& brick : pile.cashPiles) n += brick && brick->amount == amount ? 1 : 0;
        return n;
    }

    Object* iceCreamPrefab = nullptr;
    Object* buffPrefab = nullptr;
    Object* juicePrefab = nullptr;
    MoneyCollector* iceCreamMoney = nullptr;
    MoneyCollector* buffMoney = nullptr;
    MoneyCollector* juiceMoney = nullptr;
    PickZone* cartZone = nullptr;
    Serfs* serfs = nullptr;
};

}  // namespace sunbed::test
