/*
 * Checks that a zone's ring takes its lit colour for the player, ignores other bodies, and returns
 * to its resting colour on a leave or when the trigger is switched off.
 */
#include <gtest/gtest.h>

#include "StationFixture.h"
#include "stations/ZoneLight.h"

namespace sunbed::test {
namespace {

struct ZoneRing : ::testing::Test {
    ZoneRing() {
        Object& zone = w.scene.CreateObject("Zone", w.resort);
        ring = &w.scene.CreateObject("Ring", &zone).Add<SpriteRenderer>();
        // The resting alpha of 0.6 is set before Start and differs from full opacity, so a ring
        // restored to plain white would fail the comparison.
        ring->SetColor({1, 1, 1, 0.6f});
        trigger = &w.scene.CreateObject("Trigger", &zone);
        trigger->Add<BoxVolume>().isTrigger = true;
        light = &trigger->Add<ZoneLight>();
        light->ring = ring;
        player = &w.Player();
        visitor = &w.scene.CreateObject("BotNew(Clone)");
        w.Start();
        w.Frames(1);
    }
    StationWorld w;
    SpriteRenderer* ring;
    Object* trigger;
    ZoneLight* light;
    Character* player;
    Object* visitor;
};

TEST_F(ZoneRing, LightsOnlyWhileThePlayerIsInside) {
    const Color rest{1, 1, 1, 0.6f};
    light->TriggerEnter(*visitor);
    EXPECT_EQ(ring->GetColor(), rest);
    light->TriggerEnter(player->GetObject());
    EXPECT_EQ(ring->GetColor(), light->litColor);
    light->TriggerLeave(*visitor);
    EXPECT_EQ(ring->GetColor(), light->litColor);
    light->TriggerLeave(player->GetObject());
    EXPECT_EQ(ring->GetColor(), rest);
}

TEST_F(ZoneRing, GoesOutWhenTheZoneIsSwitchedOffWithThePlayerInside) {
    light->TriggerEnter(player->GetObject());
    // No leave is sent here, so switching off must itself restore the ring. The ring is a sibling
    // of the trigger and stays active.
    trigger->SetActive(false);
    EXPECT_EQ(ring->GetColor(), light->restColor);
    EXPECT_FALSE(light->lit);
}

}  // namespace
}  // namespace sunbed::test
