/*
 * Follows one mattress station from purchase through mat delivery, making up, tanning and the
 * visitor's departure. The fixture builds a player and an unbought mattress, and its helpers bring
 * the station to the stage a test needs: bought, supplied with a mat, or occupied. Stages are told
 * apart by exact frame counts at 60 frames a second, so a test often checks the frame before a
 * change and then the frame of the change. Visitors are built here without a spawner, so the
 * station's own part is seen alone.
 */
#include <gtest/gtest.h>

#include "MattressFixture.h"
#include "beach/Bot.h"
#include "beach/MatrassPlaceZone.h"
#include "beach/MatrassRotator.h"
#include "catalogue/Item.h"

using namespace sunbed;
using namespace sunbed::test;

namespace {

constexpr int kEntryDelayFrames = 29;
constexpr int kPayFrames = 7;      // a price of 10 takes 7 instalments
constexpr int kAppearFrames = 60;  // "MatrassAppear" lasts 1 s
constexpr int kMakeUpFrames = 30;  // "MatrassPlace" lasts 0.5 s

struct MatrassPlaceZoneTest : MattressScene {
    MatrassPlaceZoneTest() {
        scene.BeginLoad();
        player = &Player(100);
        player->pickedObjectsParent = &scene.CreateObject("Back", &player->GetObject());
        Object& all = AllMatrasses();
        root = &Mattress(all, "Matrass 0", 10, true);
        // The turned root makes headings that depend on it visible: the leave heading expected
        // below is 120, which is 90 more than this 30.
        root->SetLocalEulerAngles({0, 30, 0});
        scene.EndLoad();
        Frames(1);
    }
    /// Pays for the mattress and lets its appearance run to its end.
    void BuyAndAppear() {
        // The player stays for 29 + 7 = 36 frames, just long enough to finish paying, and leaves
        // before the 60 frames of the appearance, so that no delivery begins.
        Pad(*root).TriggerEnter(player->GetObject());
        Frames(kEntryDelayFrames + kPayFrames);
        Pad(*root).TriggerLeave(player->GetObject());
        Frames(kAppearFrames);
    }
    /// A mat on the player's back.
    void CarryMat() {
        Object& mat = scene.CreateObject("Mat", player->pickedObjectsParent.get());
        // Type 0 matches entry 0 of the station's acceptedItemQuantity. That entry counts the mats
        // still wanted: 1 while waiting, 0 once one is on its way.
        mat.Add<Item>().type = 0;
        player->items.emplace_back(&mat);
        player->currentItemsNumber = 1;
    }
    /// A visitor as the station sees it: an animator with its flags and states and its own skin,
    /// outside any spawner.
    Object& Visitor() {
        scene.BeginLoad();
        Object& visitor = scene.CreateObject("BotNew(Clone)");
        AddAnimator(visitor, R"({"flags": [{"name": "IsWalking"}, {"name": "Victory"}, {"name": "Girl"}],
                                 "states": [{"name": "Idle"}, {"name": "victory"}]})");
        auto& skin = scene.CreateObject("skin", &visitor).Add<SkinnedRenderer>();
        skin.materials = {std::make_shared<Material>()};
        Bot& bot = visitor.Add<Bot>();
        scene.EndLoad();
        // The colour is set after loading ends because the bot's skinMaterial is not assigned by
        // this helper; it comes from the bot's own setup.
        bot.skinMaterial->color = kFigureSkin;
        return visitor;
    }
    /// Lies the visitor down as the visitor does: figure shown in its skin, itself hidden.
    void LieDown(Object& visitor) {
        MatrassPlaceZone& station = Station(*root);
        station.botOnMatrass = visitor.Get<Bot>();
        station.botOnMatrassForAnim->SetActive(true);
        // The figure gets the visitor's own material pointers, not copies of the colours. Tanning
        // the figure therefore also tans the hidden visitor, which keeps the colour when it gets
        // up. This must come before BotSunBath starts the tan.
        station.skinMesh->materials = visitor.Find("skin")->Get<SkinnedRenderer>()->materials;
        visitor.SetActive(false);
        station.BotSunBath();
    }
    // True only when both blankets are visible; a single hidden one makes it false.
    bool BlanketsShown() {
        const MatrassPlaceZone& station = Station(*root);
        return station.matrassBlankets[0]->ActiveSelf() && station.matrassBlankets[1]->ActiveSelf();
    }

    Character* player = nullptr;
    Object* root = nullptr;
};

TEST_F(MatrassPlaceZoneTest, ABoughtStationFindsItsPartsAndWaitsForItsFirstMat) {
    BuyAndAppear();
    MatrassPlaceZone& station = Station(*root);
    EXPECT_TRUE(station.waitingForMat);
    EXPECT_EQ(station.deliveryPoint.get(), root->Find("Place Zone")->Find("Where to place"));
    EXPECT_EQ(station.underAnimations.get(), root->Find("Bottom Round"));
    EXPECT_TRUE(station.underAnimations->ActiveSelf());
    EXPECT_EQ(station.animator.get(), &RootAnimator(*root));
    EXPECT_EQ(station.matrasses.get(), Matrasses::s.get());
    EXPECT_EQ(station.matrassAnim, StateHash("MatrassPlace"));
    EXPECT_EQ(station.visitorComeLocation.get(), root->Find("Walk Point In"));
    EXPECT_LT(Angle(station.visitorLeaveQuaternion, EulerToQuat({0, 120, 0})), 1e-2f);
    EXPECT_EQ(station.skinMesh.get(), root->Find("Bot")->Find("skin")->Get<SkinnedRenderer>());
    EXPECT_FALSE(BlanketsShown());
}

TEST_F(MatrassPlaceZoneTest, AMatDeliveredOnArrivalMakesTheBedUpAndTheStationBecomesReady) {
    CarryMat();
    Pad(*root).TriggerEnter(player->GetObject());
    Frames(kEntryDelayFrames + kPayFrames);
    // The player stays on the spot, so it already stands on the place zone as the mattress appears.
    Frames(1);
    // The flag is set by hand once the mattress has begun to appear. One frame has passed already,
    // so the 59 that follow complete the 60 of the appearance.
    root->Find("Place Zone")->Find("PlaceZone Collider")->Get<PlaceZoneCollider>()->charInside = true;
    Frames(kAppearFrames - 1);
    MatrassPlaceZone& station = Station(*root);
    EXPECT_TRUE(player->placingItemsCOR.Running());
    EXPECT_TRUE(player->items.empty());
    // The wanted count drops when the mat leaves the player, not when it lands, so a mat in flight
    // is already accounted for.
    EXPECT_EQ(station.acceptedItemQuantity[0], 0);
    EXPECT_FALSE(station.underAnimations->ActiveSelf());

    // 0.4 s is 24 frames, and one more sees the mat destroyed.
    Frames(25);  // the 0.4 s flight lands and the mat is destroyed one frame later
    EXPECT_FALSE(station.waitingForMat);
    EXPECT_TRUE(RootAnimator(*root).IsEnabled());
    EXPECT_EQ(RootAnimator(*root).CurrentState(), "MatrassPlace");
    EXPECT_TRUE(Matrasses::s->matrassesReady.empty());

    Frames(kMakeUpFrames);
    EXPECT_TRUE(BlanketsShown());
    EXPECT_FALSE(RootAnimator(*root).IsEnabled());
    ASSERT_EQ(Matrasses::s->matrassesReady.size(), 1u);
    EXPECT_EQ(Matrasses::s->matrassesReady[0].get(), &station);
}

TEST_F(MatrassPlaceZoneTest, TheMakeUpEndsExactlyWhenItsAnimationDoes) {
    BuyAndAppear();
    MatrassPlaceZone& station = Station(*root);
    station.PlayReceiveAnimation();
    // The animation is started between frames here, so after 30 frames the blankets are still
    // hidden and the 31st shows them and reports the station ready.
    Frames(kMakeUpFrames);
    EXPECT_FALSE(BlanketsShown());
    Frames(1);
    EXPECT_TRUE(BlanketsShown());
    EXPECT_EQ(Matrasses::s->matrassesReady.size(), 1u);
}

TEST_F(MatrassPlaceZoneTest, TanningDarkensTheSkinAndTheVisitorGetsUpTannedAndTurned) {
    BuyAndAppear();
    MatrassPlaceZone& station = Station(*root);
    station.acceptedItemQuantity[0] = 0;
    station.waitingForMat = false;
    Object& visitor = Visitor();

    // Drawing from a copy foretells the station's next random value without using it up. Nothing
    // may draw from the scene's generator between this copy and LieDown, or the predicted duration
    // would be wrong.
    Random peek = scene.random;
    const float duration = 4.0f + 4.0f * peek.Value();
    // The loss grows with the time spent lying: a tan of 5 s takes 5 / 50 = 0.1 from red and 5 /
    // 40 = 0.125 from green and blue.
    const Color tanned{kFigureSkin.r - duration / 50.0f, kFigureSkin.g - duration / 40.0f,
                       kFigureSkin.b - duration / 40.0f, 1.0f};
    LieDown(visitor);

    // The tan ends on the first frame at or past the duration. The small subtraction keeps
    // rounding noise from adding a frame: exactly 5 s gives 300, not 301.
    const int frames = static_cast<int>(std::ceil(duration * 60.0f - 1e-3f));
    Frames(frames / 2);
    const Color halfway = station.skinMesh->GetMaterial()->color;
    EXPECT_LT(halfway.r, kFigureSkin.r);
    EXPECT_GT(halfway.r, tanned.r);
    Frames(frames - frames / 2 - 1);
    EXPECT_TRUE(station.botOnMatrassForAnim->ActiveSelf());  // the end colour shows; getting up is next
    Frames(1);
    EXPECT_FALSE(station.botOnMatrassForAnim->ActiveSelf());
    EXPECT_TRUE(visitor.ActiveSelf());
    const Color kept = visitor.Find("skin")->Get<SkinnedRenderer>()->GetMaterial()->color;
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(kept[c], tanned[c], 1e-5f) << "channel " << c;
    EXPECT_LT(Angle(visitor.Rotation(), station.visitorLeaveQuaternion), 1e-2f);

    // The station waits for a new mat while the visitor cheers.
    EXPECT_TRUE(station.waitingForMat);
    EXPECT_EQ(station.acceptedItemQuantity[0], 1);
    EXPECT_TRUE(station.underAnimations->ActiveSelf());
    EXPECT_FALSE(BlanketsShown());
    Animator& visitorAnimator = *visitor.Get<Animator>();
    // The victory state in this animator has no behaviour that resets the flag, so its clearing
    // below is the station's doing.
    visitorAnimator.SetFlag("Victory", true);
    Frames(1);
    EXPECT_EQ(visitorAnimator.CurrentState(), "victory");
    EXPECT_TRUE(visitorAnimator.GetFlag("IsWalking"));
    // With the frame above this makes 77 since getting up; the next is the 78th, and 78 / 60 = 1.3
    // s.
    Frames(76);  // 1.3 s after getting up
    EXPECT_TRUE(visitorAnimator.GetFlag("Victory"));
    Frames(1);
    EXPECT_FALSE(visitorAnimator.GetFlag("Victory"));
}

TEST_F(MatrassPlaceZoneTest, TanningNeverTakesAChannelBelowZero) {
    BuyAndAppear();
    MatrassPlaceZone& station = Station(*root);
    Object& visitor = Visitor();
    // Even the shortest tan of 4 s takes 0.08 from red and 0.1 from green and blue, so each
    // channel reaches zero whatever duration is drawn. The alpha of 0.5 shows that the tan ends
    // fully opaque.
    visitor.Find("skin")->Get<SkinnedRenderer>()->GetMaterial()->color = {0.05f, 0.1f, 0.02f, 0.5f};
    LieDown(visitor);
    // The longest tan is 8 s, so this covers any draw, with one frame for getting up.
    Frames(8 * 60 + 1);
    EXPECT_EQ(visitor.Find("skin")->Get<SkinnedRenderer>()->GetMaterial()->color, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(station.waitingForMat);
}

TEST_F(MatrassPlaceZoneTest, TanningCountsFrameStepsWithoutTheTimeScale) {
    BuyAndAppear();
    MatrassPlaceZone& station = Station(*root);
    Object& visitor = Visitor();
    Random peek = scene.random;
    const float duration = 4.0f + 4.0f * peek.Value();
    const int frames = static_cast<int>(std::ceil(duration * 60.0f - 1e-3f));
    // At half speed a scaled timer would need twice as many frames, yet the count expected below
    // is the unscaled one.
    scene.clock.scale = 0.5f;
    LieDown(visitor);
    Frames(frames - 1);
    EXPECT_TRUE(station.botOnMatrassForAnim->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(station.botOnMatrassForAnim->ActiveSelf());
}

TEST_F(MatrassPlaceZoneTest, ARestoredStationIsSetUpAsAfterItsPurchase) {
    MatrassAnimationController& controller = *root->Get<MatrassAnimationController>();
    // The restore path is called directly, with no payment and no frames, so everything checked
    // below has to be in place when it returns.
    controller.ObjectsSetUpForLoad();
    for (const char* shown : {"Place Zone", "Bottom Round", "Beach Chair"})
        EXPECT_TRUE(root->Find(shown)->ActiveSelf());
    for (const char* hidden : {"Bottom Buy", "Bottom Buy Price"}) EXPECT_FALSE(root->Find(hidden)->ActiveSelf());
    EXPECT_FALSE(RootAnimator(*root).IsEnabled());
    EXPECT_EQ(controller.placeZone->deliveryPoint.get(), root->Find("Place Zone")->Find("Where to place"));
    EXPECT_FALSE(BlanketsShown());
}

TEST(MatrassRotatorTest, AnElementUnderATurnedMattressKeepsItsWorldHeading) {
    Scene scene;
    Object& mattress = scene.CreateObject("Matrass");
    mattress.SetLocalEulerAngles({0, 30, 0});
    Object& flat = scene.CreateObject("Shadow", &mattress);
    flat.Add<MatrassRotator>();
    // The local yaw of -30 cancels the parent's 30, leaving a world heading of 0, and the pitch of
    // 90 lays the element flat. No frame has run, so adding the component is enough.
    EXPECT_LT(Angle(flat.LocalRotation(), EulerToQuat({90, -30, 0})), 1e-2f);
}

}  // namespace
