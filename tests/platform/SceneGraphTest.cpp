/*
 * Checks how scene objects turn, nest, report movement, get looked up and get cloned. The tests
 * build a small Scene, hold references to the objects it creates, and compare world poses, parents
 * or lists after each change. Several tests go on from the state their earlier steps left behind,
 * so the order of the statements matters. Vectors are compared with a small tolerance, while links
 * between objects are compared by address.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "Probe.h"
#include "platform/core/Maths.h"

namespace sunbed::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each axis is checked on its own, so a failure names the axis as well as the step. Angles are
// compared as plain numbers: 359.99999 against 0 would fail, so expected angles must be given in
// the range the getter returns.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(SceneGraph, EulerAnglesApplyZThenXThenY) {
    Scene scene;
    Object& o = scene.CreateObject("Camera");
    o.SetLocalEulerAngles({77, 0, 0});
    ExpectNear(o.LocalEulerAngles(), {77, 0, 0}, "read back");
    const float s = std::sin(glm::radians(77.0f)), c = std::cos(glm::radians(77.0f));
    ExpectNear(o.Forward(), {0, -s, c}, "a positive x angle tilts the forward axis down");

    // The read, change and write back works only if the getter returns the same triple that was
    // set. The equivalent rotation (103, 180, 180) would also look the same, but adding to y would
    // then start from other numbers.
    glm::vec3 euler = o.LocalEulerAngles();
    euler.y += 180;
    o.SetLocalEulerAngles(euler);
    ExpectNear(o.LocalEulerAngles(), {77, 180, 0}, "adding 180 to y keeps x");
    ExpectNear(o.Forward(), {0, -s, -c}, "and turns the view around");

    o.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(o.Forward(), {1, 0, 0}, "a positive y angle turns forward towards +x");
    o.SetLocalEulerAngles({0, 0, 90});
    ExpectNear(o.Right(), {0, 1, 0}, "a positive z angle turns right towards +y");
    // -30 + 360 = 330 and 400 - 360 = 40.
    o.SetLocalEulerAngles({-30, 400, 0});
    ExpectNear(o.LocalEulerAngles(), {330, 40, 0}, "angles read back wrapped into [0, 360)");
}

TEST(SceneGraph, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    Scene scene;
    Object& a = scene.CreateObject("A");
    a.SetLocalPosition({1, 2, 3});
    a.SetLocalEulerAngles({0, 90, 0});
    a.SetLocalScale(glm::vec3(2));
    Object& b = scene.CreateObject("B");
    b.SetLocalPosition({5, 0, 0});
    b.SetLocalEulerAngles({0, 45, 0});

    b.SetParent(&a);
    ExpectNear(b.Position(), {5, 0, 0}, "world position kept");
    ExpectNear(b.EulerAngles(), {0, 45, 0}, "world rotation kept");
    ExpectNear(b.LossyScale(), {1, 1, 1}, "world scale kept");
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(b.Path(), "/A/B");

    // With false the world pose is not asserted, only the links: the object becomes a root again,
    // at the end of the root list.
    b.SetParent(nullptr, false);
    EXPECT_EQ(b.Parent(), nullptr);
    EXPECT_EQ(scene.Roots().back().get(), &b);

    Object& c = scene.CreateObject("C");
    c.SetParent(&a, false);
    c.SetLocalPosition({1, 0, 0});
    // Scale, then turn, then move: (1, 0, 0) doubles to (2, 0, 0), 90 degrees about y takes it to
    // (0, 0, -2), and adding A's (1, 2, 3) gives (1, 2, 1).
    ExpectNear(c.Position(), {1, 2, 1}, "local placement under a turned, scaled parent");
    ExpectNear(c.InverseTransformPoint(c.Position()), {0, 0, 0}, "inverse of the world transform");
}

// The physics step looks only at the objects on this list: one that moved and is missing leaves its volume behind.
TEST(SceneGraph, AnObjectWithAPoseFollowerAtOrBelowItListsItselfOnceWhenItMoves) {
    Scene scene;
    Object& top = scene.CreateObject("Top");
    Object& held = scene.CreateObject("Held", &top);
    Object& bone = scene.CreateObject("Bone", &top);
    Object& other = scene.CreateObject("Other");
    Probe& follower = held.Add<Probe>();
    held.AddPoseFollower(follower);
    std::vector<Object*> moved;
    // Taking also empties the scene's list, so each call shows only what moved since the one
    // before.
    const auto take = [&] {
        scene.TakeMovedObjects(moved);
        return moved;
    };

    top.SetLocalPosition({1, 0, 0});
    top.SetLocalScale(glm::vec3(2));
    held.SetLocalEulerAngles({0, 90, 0});
    bone.SetLocalPosition({0, 1, 0});  // nothing follows it, nor anything below it
    other.SetLocalPosition({0, 1, 0});
    // Top moved and was scaled but stands here once; the order is that of the first change.
    EXPECT_THAT(take(), ElementsAre(&top, &held));
    EXPECT_THAT(take(), IsEmpty());

    held.SetParent(&other);  // its follower now counts above its new parent, and no longer above the old one
    // Drops whatever the reparenting itself listed, so that the next check sees only the two moves
    // below.
    take();
    top.SetLocalPosition({2, 0, 0});
    other.SetLocalPosition({0, 2, 0});
    EXPECT_THAT(take(), ElementsAre(&other));

    held.RemovePoseFollower(follower);
    other.SetLocalPosition({0, 3, 0});
    EXPECT_THAT(take(), IsEmpty());

    held.AddPoseFollower(follower);
    other.SetLocalPosition({0, 4, 0});
    scene.Destroy(other);  // a listed object that goes is dropped from the list
    scene.Frame(1.0 / 60.0);
    EXPECT_THAT(take(), IsEmpty());
}

TEST(SceneGraph, ReparentingUnderItsOwnDescendantIsRefused) {
    Scene scene;
    Object& a = scene.CreateObject("A");
    Object& b = scene.CreateObject("B", &a);
    // Accepting this would make A and B each other's ancestor, and neither would be reachable from
    // a root.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST(SceneGraph, ChildrenAreFoundByExactNameIndexAndPathAndObjectsByNameInTheWholeScene) {
    Scene scene;
    Object& pad = scene.CreateObject("Pad");
    Object& bottom = scene.CreateObject("Bottom Buy", &pad);
    Object& price = scene.CreateObject("Price", &bottom);
    scene.CreateObject("Place Zone", &pad);
    EXPECT_EQ(pad.Find("Bottom Buy"), &bottom);
    EXPECT_EQ(pad.Find("bottom buy"), nullptr);
    EXPECT_EQ(pad.Find("Price"), nullptr) << "direct children only";
    EXPECT_EQ(pad.Child(1)->Name(), "Place Zone");
    EXPECT_EQ(pad.Child(2), nullptr);
    EXPECT_EQ(scene.Find("Price"), &price);
    EXPECT_EQ(scene.FindPath("/Pad/Bottom Buy/Price"), &price);
    EXPECT_EQ(scene.FindPath("/Pad/Nothing"), nullptr);
    EXPECT_EQ(price.SiblingIndex(), 0u);
}

// Carries one reference of each kind for the clone test. What goes through Field is copied to a
// clone; what goes through State is left at its initial value.
struct Holder : Behaviour {
    SUNBED_COMPONENT(Holder)
public:
    Ref<Object> inside;
    Ref<Object> outside;
    std::vector<Ref<Probe>> probes;
    int32_t count = 0;
    int32_t runtime = 0;
    void Reflect(Reflector& r) override {
        r.Field("inside", inside);
        r.Field("outside", outside);
        r.Field("probes", probes);
        r.Field("count", count);
        r.State("runtime", runtime);
    }
};

// inside and outside have the same type, so only where the target sits, within the copied tree or
// beyond it, decides whether the reference is redirected.
TEST(SceneGraph, AClonePointsIntoItsOwnCopyAndKeepsOutsideReferences) {
    Scene scene;
    Object& world = scene.CreateObject("World");
    Object& templ = scene.CreateTemplate("Bot");
    templ.SetLocalPosition({1, 0, 2});
    Object& hand = scene.CreateObject("Hand", &templ);
    Probe& probe = hand.Add<Probe>("hand");
    Holder& h = templ.Add<Holder>();
    h.inside = &hand;
    h.outside = &world;
    h.probes = {&probe};
    h.count = 7;
    // Differs from the initial 0, so a copy of it would show in the clone.
    h.runtime = 9;

    Object& parent = scene.CreateObject("Bots");
    parent.SetLocalPosition({10, 0, 0});
    Object& clone = scene.Clone(templ, &parent);
    EXPECT_EQ(clone.Name(), "Bot(Clone)");
    EXPECT_EQ(clone.Child(0)->Name(), "Hand") << "only the root is renamed";
    ExpectNear(clone.LocalPosition(), {1, 0, 2}, "the template's local placement");
    ExpectNear(clone.Position(), {11, 0, 2}, "under the given parent");
    Holder* ch = clone.Get<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->inside.get(), clone.Child(0));
    EXPECT_EQ(ch->outside.get(), &world);
    ASSERT_EQ(ch->probes.size(), 1u);
    EXPECT_EQ(ch->probes[0].get(), clone.Child(0)->Get<Probe>());
    EXPECT_EQ(ch->count, 7);
    EXPECT_EQ(ch->runtime, 0) << "run-time state is not copied";

    // Without a parent the clone becomes a root, and a clone can itself be cloned, the suffix
    // being added again.
    Object& again = scene.Clone(clone);
    EXPECT_EQ(again.Name(), "Bot(Clone)(Clone)");
    EXPECT_EQ(again.Parent(), nullptr);
}

}  // namespace
}  // namespace sunbed::test
