/*
 * Steps the shipped resort frame by frame and checks how the juice stand comes into view: after a
 * live purchase, after a restored one, and as seen from its own pad. Each test settles the third
 * zone's pad itself, by CompletePurchase or Restore, then reads the shared singletons and the
 * scene directly. The number of frames run between an action and its check is therefore part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "ResortRun.h"
#include "app/autopilot/WalkGrid.h"
#include "beach/JuiceBuyZoneCollider.h"
#include "beach/NewZoneBuyCollider.h"
#include "beach/NewZonesManager.h"
#include "beach/Visitors.h"
#include "money/MoneyText.h"
#include "platform/physics/BoxVolume.h"
#include "platform/physics/CapsuleVolume.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiText.h"
#include "player/Character.h"
#include "player/JoyStick.h"

namespace sunbed {
namespace {

// The shipped resort with the surf beach open and the third zone's pad showing, as the game has them
// once the seventh surf station is bought.
struct JuiceStand : ::testing::Test {
    JuiceStand() {
        // One frame runs before the first call on the manager and another after the pad is
        // activated, so a test meets a scene that has already stepped with both changes.
        run.Frames(1);
        NewZonesManager::s->OpenNewZone();
        run.At("/Third Zone").SetActive(true);
        run.Frames(1);
    }
    NewZoneBuyCollider& ZonePad() { return *run.At("/Third Zone/Zone Pad/Bottom Buy").Get<NewZoneBuyCollider>(); }
    Object& Area() { return run.At("/Juice Stand Area"); }
    glm::vec3 CameraAt() { return Camera::Main(run.GetScene())->GetObject().Position(); }

    test::ResortRun run;
};

TEST_F(JuiceStand, BuyingTheThirdZoneFliesTheCameraToTheStandWhichAppearsAtTheFlightsViewpoint) {
    ASSERT_FALSE(Area().ActiveSelf()) << "hidden behind the closed gate";
    ZonePad().CompletePurchase();
    ASSERT_TRUE(run.Until([&] { return Area().ActiveSelf(); }, 10.0)) << "the stand never appeared";
    // The marker seen as the follow sees the player, framed for the screen's shape.
    const glm::vec3 marker = run.At("/Cinematic Cam Positions/Cam Juice Stand").Position() +
                             JoyStick::s->CameraOffset() - JoyStick::s->camToPlayerDistance;
    // No frame runs between the wait and this reading, so the distance is that of the frame in
    // which the stand appeared.
    EXPECT_LT(glm::length(CameraAt() - marker), 0.05f) << "it appears while the camera looks at it";
    // The flag must still be up here: the stand has to appear during the flight, not after it.
    EXPECT_TRUE(JoyStick::s->cinematicAnimation);
    EXPECT_TRUE(run.Until([&] { return !JoyStick::s->cinematicAnimation; }, 10.0)) << "the flight never ended";
    EXPECT_TRUE(run.At("/Juice Stand Area/Bottom Buy").ActiveInHierarchy()) << "its pad is for sale";
    EXPECT_FALSE(Visitors::s->juiceOpened);
}

TEST_F(JuiceStand, ARestoredThirdZoneShowsTheStandAtOnceWithNoFlight) {
    // The whole price is passed as paid, and no frame follows, so the call itself must show the
    // stand.
    ZonePad().Restore(ZonePad().price);
    EXPECT_TRUE(Area().ActiveSelf());
    EXPECT_FALSE(JoyStick::s->cinematicAnimation);
    EXPECT_EQ(NewZonesManager::s->zonesOpened, 2);
}

// The player can walk from the first zone onto the stand's pad, and wherever on the pad it stands, the
// camera behind it shows the pad's price on the screen, clear of the money bar.
TEST_F(JuiceStand, ItsPadCanBeReachedAndShowsItsPriceOnTheScreenWhereverThePlayerStandsOnIt) {
    ZonePad().Restore(ZonePad().price);
    run.Frames(2);
    const Object& pad = run.At("/Juice Stand Area/Bottom Buy");
    const Bounds box = pad.Get<BoxVolume>()->WorldBounds();
    const float radius = Character::s->GetObject().Get<CapsuleVolume>()->radius;
    // The player's centre can be one radius outside the pad while its capsule still touches it: a
    // pad from x 2 to 4 with a radius of 0.5 gives 1.5 to 4.5. The second component holds world z.
    const glm::vec2 lo(box.min.x - radius, box.min.z - radius), hi(box.max.x + radius, box.max.z + radius);

    const Object& player = Character::s->GetObject();
    WalkGrid ground;
    ground.Build(*run.GetScene().System<PhysicsWorld>(), *player.Get<CapsuleVolume>(), player.Position(), 0.1f, 60.0f);
    const glm::vec2 middle(pad.Position().x, pad.Position().z);
    EXPECT_TRUE(ground.Plan([&](const glm::vec2& p) { return glm::length(p - middle) < 0.2f; }, lo, hi))
        << "no way from the first zone onto the pad";

    Camera& camera = *Camera::Main(run.GetScene());
    const glm::vec2 screen = run.GetScene().screenSize;
    const float moneyBarBottom = run.At("/Canvas/Money Bar").Position().y - 40.0f;
    const glm::vec3 offset = JoyStick::s->camToPlayerDistance;
    const glm::vec3 price = run.At("/Juice Stand Area/Bottom Buy Price").Position();
    const UiText& text = *run.At("/Juice Stand Area/Bottom Buy Price/Money Number Text").Get<UiText>();
    EXPECT_EQ(text.GetText(), MoneyText(pad.Get<JuiceBuyZoneCollider>()->price));
    const glm::vec2 label = text.size;
    for (const glm::vec2 stand : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y), middle}) {
        // The camera is placed by hand and no frame is run, so the follow cannot move it before
        // the projection.
        camera.GetObject().SetPosition(glm::vec3(stand.x, 0, stand.y) + offset);
        for (float sx : {-0.5f, 0.5f})
            for (float sz : {-0.5f, 0.5f}) {
                // The label lies flat, so its height runs along world z: a size of 2 by 1 puts the
                // corners 1 away in x and 0.5 in z.
                const glm::vec3 s = camera.WorldToScreen(price + glm::vec3(sx * label.x, 0.0f, sz * label.y));
                EXPECT_TRUE(s.x > 10 && s.x < screen.x - 10 && s.y > 10 && s.y < moneyBarBottom)
                    << "standing at " << stand.x << ", " << stand.y << " the price shows at " << s.x << ", " << s.y;
            }
    }
}

}  // namespace
}  // namespace sunbed
