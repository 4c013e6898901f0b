/*
 * Walks a player through the upgrade corner of a running resort and checks each pad on the spot.
 * The corner is opened directly, by setting the first-mattress flag and calling Appear, and one
 * frame runs before the pads are read. At each pad the order is walk, one frame, then the checks,
 * because the projected text positions depend on where the camera stands by then.
 */
#include <gtest/gtest.h>

#include "ResortRun.h"
#include "beach/Matrasses.h"
#include "money/MoneyText.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiText.h"
#include "player/JoyStick.h"
#include "purchases/UpgradePad.h"
#include "purchases/Upgrades.h"

namespace sunbed {
namespace {

using test::ResortRun;

// The player walks from pad to pad of the shown corner: each one takes the player, and with the
// camera behind the player its track and its price stand on the phone's screen, below the money bar.
TEST(UpgradeCornerRun, EveryUpgradePadCanBeWalkedToAndShowsItsTrackAndPriceOnScreen) {
    ResortRun run;
    run.Frames(1);
    Matrasses::s->firstMatrassBought = true;
    Upgrades::s->Appear(false);
    run.Frames(1);
    ASSERT_EQ(Upgrades::s->pads.size(), 11u);
    const Camera& camera = *Camera::Main(run.GetScene());
    const glm::vec2 screen = run.GetScene().screenSize;
    // Screen y grows upwards, so a text below the bar has a smaller y than this.
    const float moneyBarBottom = run.At("/Canvas/Money Bar").Position().y - 40.0f;
    for (const Ref<UpgradePad>& pad : Upgrades::s->pads) {
        const std::string name = pad->GetObject().Parent()->Name();
        run.WalkTo(ResortRun::Flat(pad->GetObject().Position()));
        run.Frames(1);
        EXPECT_TRUE(pad->charBuyingCOR.Running()) << name << ": the pad takes the player";
        const Object& price = *pad->GetObject().Parent()->Find("Bottom Buy Price");
        EXPECT_EQ(pad->priceText->text, MoneyText(pad->price)) << name;
        EXPECT_EQ(pad->trackText->text, pad->label) << name;
        EXPECT_EQ(pad->levelText->text, "level 1/" + std::to_string(pad->levels)) << name;
        for (const Object* text :
             {&pad->priceText->GetObject(), &pad->trackText->GetObject(), &pad->levelText->GetObject()}) {
            // The position is taken as the text's middle: a text 4 wide is tested 2 to the left
            // and 2 to the right, which catches a label cut off at either end. The test of z is
            // needed too, since a point behind the camera can still project to coordinates inside
            // the screen.
            const glm::vec2 half = text->Get<UiText>()->size * 0.5f;
            for (const float dx : {-half.x, half.x}) {
                const glm::vec3 s = camera.WorldToScreen(text->Position() + glm::vec3(dx, 0.0f, 0.0f));
                EXPECT_TRUE(s.z > 0 && s.x > 10 && s.x < screen.x - 10 && s.y > 10 && s.y < moneyBarBottom)
                    << name << " " << text->Name() << " at " << s.x << ", " << s.y;
            }
        }
        EXPECT_TRUE(price.ActiveInHierarchy()) << name;
    }
}

}  // namespace
}  // namespace sunbed
