// The shipped resort's attractions: a visitor walking an attraction's move points passes through the
// visitors' pick trigger of that attraction, stays inside long enough for its pick, and bumps into nothing.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ResortRun.h"
#include "beach/BuffBuyZoneCollider.h"
#include "beach/IceCreamBuyZoneCollider.h"
#include "beach/JuiceBuyZoneCollider.h"
#include "beach/Visitors.h"
#include "platform/core/Maths.h"
#include "platform/physics/BoxVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/MeshRenderer.h"

namespace sunbed::test {
namespace {

using ::testing::IsEmpty;

/// Notes when visitors enter and leave the trigger volume on its object.
class VisitorWatch : public Behaviour {
    SUNBED_COMPONENT(VisitorWatch)
public:
    struct Stay {
        double entered = -1, left = -1;
    };
    std::vector<Stay> stays;

    void TriggerEnter(Object& other) override {
        if (other.Name() == "BotNew(Clone)") stays.push_back({GetScene().clock.time, -1});
    }
    void TriggerLeave(Object& other) override {
        if (other.Name() == "BotNew(Clone)" && !stays.empty()) stays.back().left = GetScene().clock.time;
    }
};

struct Attractions : ::testing::Test {
    Attractions() {
        // Every attraction bought, as a restored game has them.
        run.At("/Buff House Area").SetActive(true);
        run.At("/Ice Cream Area").SetActive(true);
        run.At("/Third Zone").SetActive(true);
        run.At("/Juice Stand Area").SetActive(true);
        run.At("/Ice Cream Area/Bottom Buy").Get<IceCreamBuyZoneCollider>()->CompletePurchase();
        run.At("/Buff House Area/Bottom Buy").Get<BuffBuyZoneCollider>()->CompletePurchase();
        run.At("/Juice Stand Area/Bottom Buy").Get<JuiceBuyZoneCollider>()->CompletePurchase();
        run.Frames(1);
        // Cloned outside "Bots", the visitor takes no route of its own: the test walks it.
        visitor = &run.GetScene().Clone(*run.GetScene().FindTemplate("BotNew"));
        run.Frames(1);
        // Visitors have no mover: their walk must keep clear of every solid volume on its own.
        run.GetScene().ForEachObject([&](Object& o) {
            const BoxVolume* box = o.Get<BoxVolume>();
            if (!box || box->isTrigger || !o.ActiveInHierarchy() || o.GetInParent<PhysicsBody>()) return;
            if (o.Parent() && o.Parent()->Name() == "Bounds") return;  // the edges, which visitors come through
            furniture.push_back(&o);
        });
    }

    VisitorWatch& Watch(const std::string& pickZone) {
        return run.At(pickZone + "/PickZone Visitor Collider").Add<VisitorWatch>();
    }

    /// A visitor's move: it turns in place at 0.3 s per 100 degrees, then walks straight at the visitors' speed.
    void Walk(const glm::vec3& target) {
        Object& self = *visitor;
        const glm::vec3 start = self.Position();
        const float distance = glm::length(target - start);
        if (distance <= 0.0f) return;
        const glm::quat q0 = self.Rotation(), q1 = LookRotation((target - start) / distance);
        const int turnFrames = static_cast<int>(std::ceil(Angle(q0, q1) / 100.0f * 0.3f * 60.0f));
        for (int i = 1; i <= turnFrames; ++i) {
            self.SetRotation(Nlerp(q0, q1, static_cast<float>(i) / turnFrames));
            run.Frames(1);
        }
        const int walkFrames = static_cast<int>(std::ceil(distance / Visitors::s->visitorSpeed * 60.0f));
        for (int i = 1; i <= walkFrames; ++i) {
            self.SetPosition(glm::mix(start, target, static_cast<float>(i) / walkFrames));
            NoteBumps();
            run.Frames(1);
        }
    }
    void NoteBumps() {
        const float clearance = run.At("/Visitors/Line Doll").Get<BoxVolume>()->size.x / 2;
        const glm::vec3 at = visitor->Position();
        for (const Object* o : furniture) {
            const Bounds b = o->Get<BoxVolume>()->WorldBounds();
            const glm::vec2 out = glm::max(glm::max(glm::vec2(b.min.x, b.min.z) - ResortRun::Flat(at),
                                                    ResortRun::Flat(at) - glm::vec2(b.max.x, b.max.z)),
                                           glm::vec2(0.0f));
            if (glm::length(out) < clearance && std::find(bumped.begin(), bumped.end(), o->Path()) == bumped.end())
                bumped.push_back(o->Path());
        }
    }
    void WalkAll(const std::vector<Ref<Object>>& points) {
        ASSERT_FALSE(points.empty());
        for (const Ref<Object>& point : points) {
            ASSERT_TRUE(point);
            Walk(point->Position());
        }
    }

    /// One stay inside, over before the walk ended, and long enough for the pick's delay and its 0.1 s poll.
    static void ExpectOnePickLongStay(const VisitorWatch& watch, const std::string& what) {
        ASSERT_EQ(watch.stays.size(), 1u) << what;
        const VisitorWatch::Stay& stay = watch.stays.front();
        EXPECT_GT(stay.left, stay.entered) << what << ": the visitor never came out";
        EXPECT_GE(stay.left - stay.entered, Character::s->baseLoadingTime + 0.1) << what;
    }

    ResortRun run;
    Object* visitor = nullptr;
    std::vector<const Object*> furniture;
    std::vector<std::string> bumped;  // solid volumes the walk came too close to
};

TEST_F(Attractions, AVisitorWalkingTheIceCreamPointsStaysInTheCartsTriggerLongEnoughToPickAndBumpsIntoNothing) {
    VisitorWatch& cart = Watch("/Ice Cream Area/PickZone");
    const auto& points = Visitors::s->iceCreamMovePoints;
    ASSERT_FALSE(points.empty());
    visitor->SetPosition(points.front()->Position() + glm::vec3(-3, 0, 0));  // along the walk-out line
    run.Frames(2);
    WalkAll(points);
    ExpectOnePickLongStay(cart, "the cart");
    EXPECT_THAT(bumped, IsEmpty());
}

TEST_F(Attractions, AVisitorWithEverythingOpenPicksOnceAtEachAttractionAndBumpsIntoNothing) {
    VisitorWatch& house = Watch("/Buff House Area/PickZone");
    VisitorWatch& stand = Watch("/Juice Stand Area/PickZone");
    VisitorWatch& cart = Watch("/Ice Cream Area/PickZone");
    const Visitors& visitors = *Visitors::s;
    // Back from the surf stations by the water, then the activities' order: buff, juice, way back, ice cream.
    visitor->SetPosition({24, 0, 8});
    run.Frames(2);
    WalkAll(visitors.buffMovePoints);
    EXPECT_TRUE(cart.stays.empty()) << "the buff house's walk passes the cart";
    ExpectOnePickLongStay(house, "the buff house");
    WalkAll(visitors.juiceMovePoints);
    ExpectOnePickLongStay(stand, "the juice stand");
    EXPECT_EQ(house.stays.size(), 1u) << "the way to the stand passes the buff house";
    WalkAll(visitors.returnedFromSeconZoneMovePoints);
    EXPECT_LT(visitor->Position().x, 17.0f) << "the way back ends in the first zone";
    WalkAll(visitors.iceCreamMovePoints);
    ExpectOnePickLongStay(cart, "the cart");
    EXPECT_EQ(house.stays.size(), 1u) << "the way to the cart passes the buff house";
    EXPECT_THAT(bumped, IsEmpty());
}

TEST_F(Attractions, TheCartsParasolTurnsSeeThroughWhileThePlayerStandsAtTheCounterItWouldHide) {
    const Renderer& parasol = *run.At("/Ice Cream Area/Ice cream Cart/Parasol").Get<MeshRenderer>();
    const Object& counter = run.At("/Ice Cream Area/PickZone/PickZone Collider");
    const glm::vec2 atCounter = ResortRun::Flat(counter.Position() + counter.Get<BoxVolume>()->centre);
    ASSERT_FALSE(parasol.GetMaterial()->transparent);
    run.WalkTo(atCounter + glm::vec2(-3, 0));
    run.WalkTo(atCounter);
    run.Frames(3);
    EXPECT_TRUE(parasol.GetMaterial()->transparent);
    run.WalkTo(atCounter + glm::vec2(0, 2.5f));
    run.Frames(3);
    EXPECT_FALSE(parasol.GetMaterial()->transparent);
}

TEST_F(Attractions, TheSurfSignStandsClearOfTheBoardRackAndOfTheTriggerAroundIt) {
    const Bounds post = run.At("/Second Zone/Surf Sign").Get<BoxVolume>()->WorldBounds();
    const Bounds rack = run.At("/Serf Give Point/PickZone/PickZone Collider").Get<BoxVolume>()->WorldBounds();
    const bool apart =
        post.max.x < rack.min.x || post.min.x > rack.max.x || post.max.z < rack.min.z || post.min.z > rack.max.z;
    EXPECT_TRUE(apart) << "the sign's post stands in the rack at " << post.Centre().x << ", " << post.Centre().z;
}

}  // namespace
}  // namespace sunbed::test
