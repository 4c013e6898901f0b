#include <gtest/gtest.h>

#include "PadFixture.h"
#include "purchases/Analytics.h"
#include "purchases/BuffBuyZoneCollider.h"
#include "purchases/IceCreamBuyZoneCollider.h"
#include "purchases/Matrasses.h"
#include "purchases/ZoneBuyCollider.h"
#include "visitors/Visitors.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

constexpr int kEntryDelayFrames = 29;

struct ZoneBuyColliderTest : PadScene {
    /// The player, the mattress registry, the analytics relay, the visitor spawner (with no visitor
    /// template) and, under "Attraction", a pad of type T beside its attraction, icon and pick zone.
    template <class T>
    T& Build(int32_t price, const char* attraction = "Ice cream Cart", const char* icon = "Ice Cream Icon") {
        scene.BeginLoad();
        player = &Player(1000);
        matrasses = &scene.CreateObject("All Matrasses").Add<Matrasses>();
        scene.CreateObject("Analytics").Add<Analytics>();
        visitors = &scene.CreateObject("Visitors").Add<Visitors>();
        T& pad = PadGroup<T>("Attraction", price);
        Object& group = *pad.GetObject().Parent();
        Object& cart = scene.CreateObject(attraction, &group);
        cart.SetActive(false);
        AddAnimator(cart, R"({"states": [{"name": "Idle"}, {"name": "Appear"}]})");
        scene.CreateObject("PickZone", &group).SetActive(false);
        scene.CreateObject(icon, &group);
        scene.EndLoad();
        Frames(1);
        return pad;
    }
    void Enter(ZoneBuyCollider& pad) { pad.TriggerEnter(player->GetObject()); }
    static bool Active(const ZoneBuyCollider& pad, const char* child) {
        return pad.GetObject().Parent()->Find(child)->ActiveSelf();
    }

    Character* player = nullptr;
    Matrasses* matrasses = nullptr;
    Visitors* visitors = nullptr;
};

TEST_F(ZoneBuyColliderTest, BuyingTheIceCreamCartShowsItAndSendsItsEvent) {
    auto& pad = Build<IceCreamBuyZoneCollider>(10);
    matrasses->firstMatrassBought = true;
    Enter(pad);
    Frames(kEntryDelayFrames + 7);
    EXPECT_EQ(pad.paid, 10);
    EXPECT_EQ(player->money, 990);
    for (const char* shown : {"Ice cream Cart", "Confetti3DBlastShapes", "PickZone"}) EXPECT_TRUE(Active(pad, shown));
    for (const char* hidden : {"Bottom Buy", "Bottom Buy Price", "Ice Cream Icon"}) EXPECT_FALSE(Active(pad, hidden));
    EXPECT_EQ(pad.boughtAnimation->CurrentState(), "Appear");
    EXPECT_FALSE(pad.charBuyingCOR.Running());
    Frames(30);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"location_1_special"});
    EXPECT_TRUE(visitors->iceCreamOpened);  // visitors go to the cart from now on
    EXPECT_FALSE(visitors->buffOpened);
}

TEST_F(ZoneBuyColliderTest, BuyingTheBuffHouseShowsItAndSendsItsEvent) {
    auto& pad = Build<BuffBuyZoneCollider>(10, "Buff House", "Buff Icon");
    matrasses->firstMatrassBought = true;
    Enter(pad);
    Frames(kEntryDelayFrames + 7);
    for (const char* shown : {"Buff House", "Confetti3DBlastShapes", "PickZone"}) EXPECT_TRUE(Active(pad, shown));
    for (const char* hidden : {"Bottom Buy", "Bottom Buy Price", "Buff Icon"}) EXPECT_FALSE(Active(pad, hidden));
    EXPECT_EQ(pad.boughtAnimation->CurrentState(), "Appear");
    EXPECT_EQ(EventNames(), std::vector<std::string>{"location_2_special"});
    EXPECT_TRUE(visitors->buffOpened);
    EXPECT_FALSE(visitors->iceCreamOpened);
}

TEST_F(ZoneBuyColliderTest, APadEnteredBeforeTheFirstMattressIsBoughtDoesNothing) {
    auto& pad = Build<IceCreamBuyZoneCollider>(100);
    const Color tint = pad.buyLine->GetColor();
    const float heading = pad.GetObject().LocalEulerAngles().y;
    Enter(pad);
    Frames(60);
    EXPECT_FALSE(pad.rotate);
    EXPECT_EQ(pad.buyLine->GetColor(), tint);
    EXPECT_FLOAT_EQ(pad.GetObject().LocalEulerAngles().y, heading);
    EXPECT_EQ(pad.paid, 0);

    pad.TriggerLeave(player->GetObject());
    matrasses->firstMatrassBought = true;
    Enter(pad);
    Frames(kEntryDelayFrames + 1);
    EXPECT_EQ(pad.paid, 1);
}

TEST_F(ZoneBuyColliderTest, APadMarkedForTheFirstMattressWorksBeforeIt) {
    auto& pad = Build<ZoneBuyCollider>(100);
    pad.firstMatrass = true;
    Enter(pad);
    Frames(kEntryDelayFrames + 3);
    EXPECT_EQ(pad.paid, 3);
}

TEST_F(ZoneBuyColliderTest, ASquarePadPaysWithoutTurning) {
    auto& pad = Build<IceCreamBuyZoneCollider>(100);
    matrasses->firstMatrassBought = true;
    pad.circleOrSquare = true;
    const float heading = pad.GetObject().LocalEulerAngles().y;
    Enter(pad);
    Frames(kEntryDelayFrames + 3);
    EXPECT_FLOAT_EQ(pad.GetObject().LocalEulerAngles().y, heading);
    EXPECT_FALSE(pad.rotate);
    EXPECT_EQ(pad.paid, 3);
    EXPECT_EQ(pad.buyLine->GetColor(), pad.greenColor);
}

TEST_F(ZoneBuyColliderTest, ARestoredAmountShowsThePriceStillOpenAndALoadedPurchaseShowsTheAttraction) {
    auto& pad = Build<IceCreamBuyZoneCollider>(300);
    EXPECT_EQ(PriceText(pad.GetObject()), "300");
    pad.LoadPaid(120);
    EXPECT_EQ(pad.paid, 120);
    EXPECT_EQ(PriceText(pad.GetObject()), "180");

    // A loaded pad paid in full is bought directly: the attraction shows, the event is sent again.
    pad.Bought();
    EXPECT_TRUE(Active(pad, "Ice cream Cart"));
    EXPECT_FALSE(Active(pad, "Bottom Buy"));
    EXPECT_EQ(EventNames(), std::vector<std::string>{"location_1_special"});
}

}  // namespace
