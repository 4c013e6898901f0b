/*
 * Checks how a place zone counts down the items it still needs, how its items-needed display
 * follows those counts, and how its trigger starts and stops the player's delivering. The fixture
 * builds one counter, a player and a visitor and runs a first frame. The tests then call the zone
 * or its trigger directly, so no body has to move for an entry or a leave. The trigger keeps
 * charInside for itself and changes state on the player and the tutorial, which is where the tests
 * read the outcome.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StationFixture.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;

struct PlaceZoneScene : ::testing::Test {
    PlaceZoneScene() {
        // The template is ready before Start. Icon is created before Count and is therefore child
        // 0 of an entry, the child from which the display test reads the sprite.
        Object& entry = w.scene.CreateTemplate("Item Needed");
        w.scene.CreateObject("Icon", &entry).Add<UiImage>();
        w.scene.CreateObject("Count", &entry).Add<UiText>();
        w.constants->itemNeededPrefab = &entry;
        // Types and quantities pair up by index: two cones, no mats and one board are still
        // wanted.
        zone = &w.PlaceZoneAt("Counter", {kCone, kMat, kSerf}, {2, 0, 1});
        player = &w.Player();
        visitor = &w.scene.CreateObject("BotNew(Clone)");
        w.Start();
        w.Frames(1);
    }
    std::vector<Object*> Entries() const {
        std::vector<Object*> out;
        // A destroyed object can remain among the children until its removal is carried out, so
        // entries on their way out are not counted.
        for (const auto& child : zone->itemsNeededUIParent->Children())
            if (!child->IsDestroyPending()) out.push_back(child.get());
        return out;
    }
    StationWorld w;
    // These pointers refer to objects in the scene of w and are valid for as long as w is.
    CountingPlaceZone* zone;
    Character* player;
    Object* visitor;
};

// From {2, 0, 1}, index 0 goes to 2 - 1 = 1 and index 2 to 1 - 1 = 0, while index 1, which is not
// placed at, keeps its 0.
TEST_F(PlaceZoneScene, ItemPlacedLowersTheQuantityOfTheAcceptedIndexNotOfTheType) {
    zone->ItemPlaced(0);
    zone->ItemPlaced(2);
    EXPECT_THAT(zone->acceptedItemQuantity, ElementsAre(1, 0, 0));
}

// A rebuild has to replace both the entries and the list tracking them; appending would leave at
// least six after two calls.
TEST_F(PlaceZoneScene, TheItemsNeededDisplayHasOneEntryPerAcceptedTypeEvenWhenBuiltTwice) {
    zone->InitializeItemUI();
    zone->InitializeItemUI();
    w.Frames(1);
    const std::vector<Object*> entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(zone->allItemsNeededUIObj.size(), 3u);
    std::vector<Sprite> icons;
    for (Object* e : entries) icons.push_back(e->Child(0)->Get<UiImage>()->GetSprite());
    EXPECT_THAT(icons, ElementsAre(Sprite::IceCream, Sprite::Mat, Sprite::SurfBoard));

    // The quantities become {1, 0, 1}. The entry at 0 is hidden but keeps its place in the lists,
    // so later indices still match the accepted types.
    zone->ItemPlaced(0);
    zone->TurnOnOffItemUI();
    zone->UpdateAllItemUIs();
    std::vector<std::string> texts;
    std::vector<bool> shown;
    for (size_t i = 0; i < 3; ++i) {
        texts.push_back(zone->allItemsNeededUIText[i]->GetText());
        shown.push_back(zone->allItemsNeededUIObj[i]->ActiveSelf());
    }
    EXPECT_THAT(texts, ElementsAre("1", "0", "1"));
    EXPECT_THAT(shown, ElementsAre(true, false, true));
}

TEST_F(PlaceZoneScene, OnlyThePlayerEnteringOrLeavingStartsOrStopsDeliveringAndMovesCharInside) {
    PlaceZoneCollider& trigger = StationWorld::TriggerOf(*zone);
    EXPECT_EQ(trigger.placeZone.get(), zone);
    trigger.TriggerEnter(*visitor);
    EXPECT_FALSE(trigger.charInside);
    EXPECT_FALSE(player->placingItemsCOR);
    trigger.TriggerEnter(player->GetObject());
    EXPECT_TRUE(trigger.charInside);
    EXPECT_TRUE(player->placingItemsCOR);
    EXPECT_EQ(player->currentPlaceZone.get(), zone);
    trigger.TriggerLeave(*visitor);
    EXPECT_TRUE(trigger.charInside);
    EXPECT_TRUE(player->placingItemsCOR);
    trigger.TriggerLeave(player->GetObject());
    EXPECT_FALSE(trigger.charInside);
    EXPECT_FALSE(player->placingItemsCOR);
}

// The player enters the second zone before leaving the first, so currentPlaceZone already names
// the second when the late leave arrives. That leave may clear the first trigger's own charInside
// but must not stop the delivering.
TEST_F(PlaceZoneScene, LeavingAZoneThatIsNotBeingServedLeavesTheDeliveringIntoTheOtherRunning) {
    CountingPlaceZone& next = w.PlaceZoneAt("Next Counter", {kMat}, {1}, {1.5f, 0, 0});
    w.Frames(1);
    StationWorld::TriggerOf(*zone).TriggerEnter(player->GetObject());
    StationWorld::TriggerOf(next).TriggerEnter(player->GetObject());
    StationWorld::TriggerOf(*zone).TriggerLeave(player->GetObject());
    EXPECT_FALSE(StationWorld::TriggerOf(*zone).charInside);
    EXPECT_TRUE(player->placingItemsCOR);
    EXPECT_EQ(player->currentPlaceZone.get(), &next);
    StationWorld::TriggerOf(next).TriggerLeave(player->GetObject());
    EXPECT_FALSE(player->placingItemsCOR);
}

TEST_F(PlaceZoneScene, StartPlacingMakesAPlayerWhoAlreadyStandsThereDeliver) {
    // The call takes no body and does not depend on the player's position: the fixture's player is
    // at z -10, away from the counter, and is set delivering all the same.
    StationWorld::TriggerOf(*zone).StartPlacing();
    EXPECT_TRUE(player->placingItemsCOR);
    EXPECT_EQ(player->currentPlaceZone.get(), zone);
}

TEST_F(PlaceZoneScene, TheMattressArrowGoesTheFirstTimeAnyBodyEntersAPlaceZone) {
    ASSERT_TRUE(w.tutorial->matrassTutorialArrowActive);
    // The visitor starts no delivering, yet its entry is enough to hide the arrow.
    StationWorld::TriggerOf(*zone).TriggerEnter(*visitor);
    EXPECT_FALSE(w.tutorial->matrassTutorialArrowActive);
    EXPECT_FALSE(w.tutorial->matrassTutorialArrow->ActiveSelf());
    // Shown again later by the tutorial, it goes again at the next entry.
    w.tutorial->PickZoneFirstTimeUsed();
    StationWorld::TriggerOf(*zone).TriggerEnter(player->GetObject());
    EXPECT_FALSE(w.tutorial->matrassTutorialArrow->ActiveSelf());
}

}  // namespace
}  // namespace sunbed::test
