/*
 * Checks that the child text of a MaxSign object is active only when the carried count reaches a
 * capacity above zero, and that the sign then stands at the stack's height plus its own offset.
 */
#include <gtest/gtest.h>

#include "player/MaxSign.h"
#include "tests/stations/StationFixture.h"

namespace sunbed::test {
namespace {

TEST(MaxSign, ShowsOverTheStackExactlyWhileTheStackIsFull) {
    StationWorld w;
    Character& player = w.Player();
    Object& sign = w.scene.CreateObject("Max Sign", player.pickedObjectsParent.get());
    Object& text = w.scene.CreateObject("Max Text", &sign);
    sign.Add<MaxSign>().character = &player;
    w.Start();
    struct Case {
        int32_t carried, capacity;
        bool shown;
    };
    for (const Case& c :
         {Case{0, 0, false}, Case{2, 3, false}, Case{3, 3, true}, Case{1, 1, true}, Case{0, 3, false}}) {
        // The counts and the height are set by hand, and the frame below lets the sign react;
        // three items give a height of 0.75.
        player.currentItemsNumber = c.carried;
        player.maxItemsNumber = c.capacity;
        player.currentItemHight = 0.25f * static_cast<float>(c.carried);
        w.Frames(1);
        EXPECT_EQ(text.ActiveSelf(), c.shown) << c.carried << " of " << c.capacity;
        if (c.shown) {
            EXPECT_FLOAT_EQ(sign.LocalPosition().y, player.currentItemHight + sign.Get<MaxSign>()->aboveStack);
        }
    }
}

}  // namespace
}  // namespace sunbed::test
