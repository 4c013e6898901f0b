#include "platform/physics/PhysicsWorld.h"

// [SECTION] Bullet set-up and collision groups
// [SECTION] Records of what is in the world
// [SECTION] Conversions and shapes
// [SECTION] Trigger pairs: kept out of the narrowphase and answered yes or no
// [SECTION] Volumes, bodies and movers going in and out
// [SECTION] The fixed step
// [SECTION] Trigger reports
// [SECTION] Queries of the character movers
// [SECTION] Bodies that lie at rest

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/CollisionVolume.h"
#include "platform/physics/GroupedBroadphase.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/scene/Object.h"

namespace sunbed {

// ----- [SECTION] Bullet set-up and collision groups

namespace {

// Our own groups: Bullet's defaults put kinematic bodies in the static group, which would keep them away from
// trigger volumes. Masks are symmetric, as the broadphase tests both directions. Static scenery never meets a
// trigger, as it could never report. Triggers that hear figures only have groups of their own that dynamic bodies
// never meet: a thrown brick then never looks for partners among the resort's zones, nor a brick's pickup trigger
// among the other bricks.
// The broadphase visits its groups' trees in the order of their bits: each group of triggers for figures comes
// right after its counterpart, so that pairs are found in the order they were while all triggers shared a tree.
enum Group : int {
    kStaticSolid = 1 << 0,
    kStaticTrigger = 1 << 1,
    kStaticFigureTrigger = 1 << 2,
    kKinematic = 1 << 3,
    kDynamic = 1 << 4,
    kBodyTrigger = 1 << 5,
    kBodyFigureTrigger = 1 << 6,
    kLying = 1 << 7,  // bodies that lie at rest: fixed shapes that only dynamic bodies land on
};
constexpr int kBodyTriggers = kBodyTrigger | kBodyFigureTrigger;
constexpr int kFigureTriggers = kStaticFigureTrigger | kBodyFigureTrigger;
constexpr int kTriggers = kStaticTrigger | kBodyTriggers | kStaticFigureTrigger;
constexpr int MaskOf(int group) {
    switch (group) {
        case kStaticSolid:
            return kDynamic;
        case kStaticTrigger:
            return kKinematic | kDynamic | kBodyTriggers | kLying;
        case kStaticFigureTrigger:
            return kKinematic | kBodyTriggers;
        case kKinematic:
            return kDynamic | kTriggers;
        case kDynamic:
            return kStaticSolid | kKinematic | kDynamic | kStaticTrigger | kBodyTrigger | kLying;
        case kLying:
            return kDynamic | kStaticTrigger | kBodyTrigger;
        case kBodyFigureTrigger:
            return kKinematic | kTriggers;
        default:
            return kKinematic | kDynamic | kTriggers | kLying;  // kBodyTrigger
    }
}
static_assert((MaskOf(kDynamic) & kFigureTriggers) == 0);

// What a Bullet object's user pointer holds.
enum UserKind : int { kVolumeObject = 1, kBodyObject = 2 };

constexpr float kGravity = -9.81f;     // world units per second squared, along y
constexpr float kMinimumMass = 1e-3f;  // Bullet takes a zero mass for static
constexpr float kMinimumSize = 1e-4f;  // degenerate shapes would give Bullet NaNs
constexpr float kSteepest = 0.7071f;   // the smallest horizontal part of a wall's normal (45 degrees)
// How long a dynamic body stays nearly still before it sleeps. Bullet's 2 s kept each thrown money brick in the
// solver for most of the 4 s before its merge, and most of what was left was spent settling. Nothing in free fall
// is slow for longer than it takes gravity to turn Bullet's sleeping speed (0.8) round, a sixth of a second.
constexpr float kTimeToSleep = 0.25f;
// Bullet's ten solver iterations a step serve tall stacks. Our dynamic bodies are money bricks that fall on the sand
// and merge into one pile within seconds, never more than a few high: half as many settle them alike.
constexpr int kSolverIterations = 5;

}  // namespace

// ----- [SECTION] Records of what is in the world

namespace physics {

struct BodyRecord;

// An object's world position, rotation and scale, gathered in one walk up its parents. It transforms points
// as the object's matrices do, without building them: every step reads the poses of all moving things.
struct ObjectPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// An object's pose and scale as last read, and when: most of the scenery stands still, and its pose is read
// again only once it or a parent has moved (Object::PoseChangedSince).
struct PoseMemo {
    uint64_t poseAt = 0;
    ObjectPose pose;
    uint64_t scaleAt = 0;
    glm::vec3 lossyScale{1.0f};
};

// What the last contact query of a character's volume found. A character standing still asks the same question
// twice a frame, and Bullet's contact test runs GJK and EPA against the ground it stands on each time.
struct ContactMemo {
    btTransform pose;
    VolumeShape built;
    uint64_t staticVersion = 0;
    std::vector<const btCollisionObject*> near;  // the static solids it was tested against
    std::optional<StaticContact> deepest;
};

// One volume while it is in the world. Triggers and static solids are Bullet objects of their own; the solids of
// a body make its shape.
struct VolumeRecord {
    CollisionVolume* volume = nullptr;
    Object* object = nullptr;
    uint64_t id = 0;             // the volume's own, for the reports
    uint64_t order = 0;          // rises in the order volumes went into the world
    BodyRecord* body = nullptr;  // null: static scenery
    bool trigger = false;        // as it went in
    bool kinematicOnly = false;  // the same
    VolumeShape built;           // the shape that `shape` was made for
    std::unique_ptr<btCollisionShape> shape;
    OverlapShape overlapShape;                 // the same, for the trigger test
    std::unique_ptr<ContactMemo> contactMemo;  // of a character's volume
    std::unique_ptr<btCollisionObject> standalone;
    btTransform pose = btTransform::getIdentity();  // world pose of a standalone, pose in the body of a solid
    PoseMemo objectPose;                            // of `object`
    glm::vec3 takenCentre{0.0f};                    // `centre` when the pose was last taken
    uint64_t inBodyAt = 0;                          // the pose clock when a solid's pose in its body was taken
    glm::vec3 takenBodyScale{1.0f};                 // the body's scale then
    uint64_t movedAt = 0;                           // the last step in which a standalone moved or changed shape
    bool pending = false;                           // listed for the next step: moved or with changed settings
    bool settingsChanged = false;                   // listed for the latter
};

struct BodyRecord {
    PhysicsBody* body = nullptr;
    Object* object = nullptr;
    uint64_t id = 0;                      // the body's own, for the reports
    std::vector<VolumeRecord*> solids;    // in the order they went in
    std::vector<VolumeRecord*> triggers;  // the body's own trigger volumes, each a Bullet object of its own
    bool dirty = true;                    // the rigid body must be made again from `solids`
    // Always a compound, even of one solid: its own box test skips most near misses before the narrowphase.
    // Its frame sits on the first solid, so that the centre of mass is there and not at the object's origin.
    std::unique_ptr<btCompoundShape> compound;
    btTransform offset = btTransform::getIdentity();  // of the rigid body's frame in the object's frame
    std::unique_ptr<btRigidBody> rigid;
    // Instead of `rigid` while the body lies at rest: its compound, fixed where it is seen, for others to land on.
    std::unique_ptr<btCollisionObject> lying;
    bool kinematic = false;       // as its pairs with triggers were last judged
    bool builtKinematic = false;  // the settings the rigid body was made with
    bool builtGravity = true;
    float builtMass = 0.0f;
    glm::vec3 syncedPosition{0.0f};  // the object's pose and the velocity as last read or written by the world
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 syncedVelocity{0.0f};
    PoseMemo objectPose;   // of `object`
    uint64_t movedAt = 0;  // the last step at whose start the rigid body stood elsewhere than at the one before
};

}  // namespace physics

using physics::BodyRecord;
using physics::ObjectPose;
using physics::OverlapShape;
using physics::Placement;
using physics::PoseMemo;
using physics::VolumeRecord;

namespace {

// Which trigger volume overlaps which body, by the ids they got when they first went into the world.
struct OverlapKey {
    uint64_t trigger = 0;
    uint64_t body = 0;
    auto operator<=>(const OverlapKey&) const = default;
};

// An overlap as kept from one step to the next.
struct Overlap {
    OverlapKey key;
    Ref<Object> triggerObject;
    Ref<Object> bodyObject;
};

// An overlap seen in this step; its objects are alive for the step.
struct Touch {
    OverlapKey key;
    Object* triggerObject = nullptr;
    Object* bodyObject = nullptr;
};

}  // namespace

// ----- [SECTION] Conversions and shapes

namespace {

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
glm::quat FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

ObjectPose PoseOf(const Object& o) {
    ObjectPose pose{o.LocalPosition(), o.LocalRotation(), o.LocalScale()};
    for (const Object* a = o.Parent(); a; a = a->Parent()) {
        pose.position = a->LocalPosition() + a->LocalRotation() * (a->LocalScale() * pose.position);
        pose.rotation = a->LocalRotation() * pose.rotation;
        pose.scale = a->LocalScale() * pose.scale;
    }
    return pose;
}

// The same as PoseOf, and the same as `o.LossyScale()`, from the memo while nothing above has moved.
const ObjectPose& PoseOf(const Object& o, PoseMemo& memo) {
    if (o.PoseChangedSince(memo.poseAt)) {
        memo.pose = PoseOf(o);
        memo.poseAt = Object::PoseClock();
    }
    return memo.pose;
}

const glm::vec3& LossyScaleOf(const Object& o, PoseMemo& memo) {
    if (o.ScaleChangedSince(memo.scaleAt)) {
        memo.lossyScale = o.LossyScale();
        memo.scaleAt = Object::PoseClock();
    }
    return memo.lossyScale;
}

btTransform ToBullet(const ObjectPose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }

// The volume's pose: its centre offset scaled and turned with its object.
btTransform VolumePose(const CollisionVolume& volume, const ObjectPose& object) {
    const glm::vec3 centre = object.position + object.rotation * (volume.centre * object.scale);
    return btTransform(ToBullet(object.rotation), ToBullet(centre));
}

// A solid's pose in its body's frame, from the transforms between the two only: one fixed below its body keeps
// the very same pose however the body moves. Read through the world poses, rounding moved it by a hair at every
// step, and the body, always taking a new shape, never went to sleep.
btTransform SolidPoseInBody(const VolumeRecord& v, const BodyRecord& b, const ObjectPose& bodyPose) {
    ObjectPose inBody{{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}};
    if (v.object != b.object) {
        inBody = {v.object->LocalPosition(), v.object->LocalRotation(), v.object->LocalScale()};
        for (const Object* a = v.object->Parent(); a && a != b.object; a = a->Parent()) {
            inBody.position = a->LocalPosition() + a->LocalRotation() * (a->LocalScale() * inBody.position);
            inBody.rotation = a->LocalRotation() * inBody.rotation;
            inBody.scale = a->LocalScale() * inBody.scale;
        }
    }
    inBody.position *= bodyPose.scale;  // the body's frame turns and moves, its object's scale is in here
    inBody.scale *= bodyPose.scale;
    return VolumePose(*v.volume, inBody);
}

void TakeSolidPose(VolumeRecord& v, const BodyRecord& b, const ObjectPose& bodyPose) {
    v.pose = SolidPoseInBody(v, b, bodyPose);
    v.inBodyAt = Object::PoseClock();
    v.takenCentre = v.volume->centre;
    v.takenBodyScale = bodyPose.scale;
}

btTransform WorldPose(const CollisionVolume& volume) { return VolumePose(volume, PoseOf(volume.GetObject())); }

// The volume's pose with its object moved to `position`.
btTransform PoseAt(const CollisionVolume& volume, const glm::vec3& position) {
    ObjectPose pose = PoseOf(volume.GetObject());
    pose.position = position;
    return VolumePose(volume, pose);
}

VolumeShape ScaledShapeOf(VolumeRecord& v) { return v.volume->ScaledShape(LossyScaleOf(*v.object, v.objectPose)); }

// The volume's Bullet shape for its shape as now scaled, and the trigger test's view of the same shape.
void MakeShape(VolumeRecord& v) {
    v.built = ScaledShapeOf(v);
    const glm::vec3 d = glm::max(v.built.dims, glm::vec3(kMinimumSize));
    switch (v.built.kind) {
        case VolumeShape::Kind::Sphere: {
            auto sphere = std::make_unique<btSphereShape>(d.x);
            v.overlapShape = {.form = OverlapShape::Form::Round, .radius = sphere->getRadius()};
            v.shape = std::move(sphere);
            return;
        }
        case VolumeShape::Kind::Capsule: {
            // Bullet's height runs between the caps' centres.
            auto capsule = std::make_unique<btCapsuleShape>(d.x, glm::max(d.y - 2.0f * d.x, 0.0f));
            v.overlapShape = {.form = OverlapShape::Form::Round,
                              .radius = capsule->getRadius(),
                              .halfLength = capsule->getHalfHeight()};
            v.shape = std::move(capsule);
            return;
        }
        case VolumeShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBullet(d * 0.5f));
            v.overlapShape = {.form = OverlapShape::Form::Box,
                              .halfExtents = FromBullet(box->getHalfExtentsWithMargin()),
                              .edgeRadius = box->getMargin()};
            v.shape = std::move(box);
            return;
        }
    }
}

float MassOf(const PhysicsBody& body) { return body.kinematic ? 0.0f : std::max(body.mass, kMinimumMass); }

bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

// The horizontal part of a surface's unit normal: its direction, and its length (1 for an upright wall).
struct FlatNormal {
    glm::vec3 direction{0.0f};
    float length = 0.0f;
};

// Nothing for floors and ceilings: character movers only slide and push sideways.
std::optional<FlatNormal> HorizontalNormal(const btVector3& normal) {
    const glm::vec3 flat(normal.x(), 0.0f, normal.z());
    const float length = glm::length(flat);
    if (length < kSteepest) return std::nullopt;
    return FlatNormal{flat / length, length};
}

}  // namespace

// ----- [SECTION] Trigger pairs: kept out of the narrowphase and answered yes or no

namespace {

// The body that a Bullet object stands for, or null for static scenery.
BodyRecord* BodyOf(const btCollisionObject& o) {
    if (o.getUserIndex() == kBodyObject) return static_cast<BodyRecord*>(o.getUserPointer());
    return static_cast<VolumeRecord*>(o.getUserPointer())->body;
}

const VolumeRecord* TriggerOf(const btCollisionObject& o) {
    if (o.getUserIndex() != kVolumeObject) return nullptr;
    const auto* v = static_cast<const VolumeRecord*>(o.getUserPointer());
    return v->trigger ? v : nullptr;
}

const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

// The body whose entering `trigger` reports when `other` overlaps it, or null for none.
const BodyRecord* ReportedBody(const VolumeRecord* trigger, const btCollisionObject& other) {
    if (!trigger) return nullptr;
    const BodyRecord* body = BodyOf(other);
    if (!body || (trigger->kinematicOnly && !body->kinematic)) return nullptr;
    return body;
}

// Pairs that could never report stay out of the broadphase's pairs, and so out of the narrowphase: besides what
// the groups' masks keep apart, a body's own volumes never meet (a brick's pickup trigger sits in its own box),
// and a trigger pair is made only when one side would report the other (a brick's pickup trigger hears
// figures only, not the bricks lying around it).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask)) return false;
        if (!(b->m_collisionFilterGroup & a->m_collisionFilterMask)) return false;
        const btCollisionObject& objectA = ObjectOf(*a);
        const btCollisionObject& objectB = ObjectOf(*b);
        const BodyRecord* body = BodyOf(objectA);
        if (body && body == BodyOf(objectB)) return false;
        const VolumeRecord* triggerA = TriggerOf(objectA);
        const VolumeRecord* triggerB = TriggerOf(objectB);
        if (!triggerA && !triggerB) return true;
        return ReportedBody(triggerA, objectB) || ReportedBody(triggerB, objectA);
    }
};

Placement PlacementOf(const btTransform& t) {
    const btMatrix3x3& m = t.getBasis();
    Placement p;
    p.origin = FromBullet(t.getOrigin());
    for (int column = 0; column < 3; ++column) p.axes[column] = FromBullet(m.getColumn(column));
    return p;
}

// Calls `visit` with each volume's shape and placement that makes up a Bullet object, until it returns true.
template <class Visit>
bool AnyPiece(const btCollisionObject& o, const Visit& visit) {
    if (o.getUserIndex() == kVolumeObject)
        return visit(static_cast<const VolumeRecord*>(o.getUserPointer())->overlapShape,
                     PlacementOf(o.getWorldTransform()));
    const auto& body = *static_cast<const BodyRecord*>(o.getUserPointer());
    for (size_t i = 0; i < body.solids.size(); ++i) {
        const btTransform at = o.getWorldTransform() * body.compound->getChildTransform(static_cast<int>(i));
        if (visit(body.solids[i]->overlapShape, PlacementOf(at))) return true;
    }
    return false;
}

// Whether a Bullet object stands as it stood when its pairs were last tested, at the step before `step`.
bool StillSince(const btCollisionObject& o, uint64_t step) {
    if (o.getUserIndex() == kBodyObject) return static_cast<const BodyRecord*>(o.getUserPointer())->movedAt < step;
    return static_cast<const VolumeRecord*>(o.getUserPointer())->movedAt < step;
}

bool ObjectsOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    return AnyPiece(a, [&b](const OverlapShape& shapeA, const Placement& atA) {
        return AnyPiece(b, [&](const OverlapShape& shapeB, const Placement& atB) {
            return physics::Overlapping(shapeA, atA, shapeB, atB);
        });
    });
}

// Bullet's narrowphase would compute contact points and penetration depths for a trigger's pairs, only for us to
// ask whether any point penetrates. Trigger pairs skip it: while the step walks the broadphase's pairs, at the
// same poses, each is tested for overlap alone and noted as touches; every other pair goes on as usual.
// A trigger pair keeps its last answer in the pair's spare field (our broadphase leaves it to us), and is tested
// again only once either side has moved: most triggers hold visitors lying still and bricks asleep.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    TriggerDispatcher(btCollisionConfiguration* config, std::vector<Touch>& touches, const uint64_t& step)
        : btCollisionDispatcher(config), touches_(touches), step_(step) {
        setNearCallback(&NearCallback);
    }
    /// Whether any trigger pair turned from apart to overlapping or back since the last call.
    bool AnyTurned() { return std::exchange(turned_, false); }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        // Most pairs are the bricks' own and the proxies' groups tell them apart without reading the objects.
        if (!((pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup) & kTriggers))
            return defaultNearCallback(pair, dispatcher, info);
        const btCollisionObject& a = ObjectOf(*pair.m_pProxy0);
        const btCollisionObject& b = ObjectOf(*pair.m_pProxy1);
        const VolumeRecord* triggerA = TriggerOf(a);
        const VolumeRecord* triggerB = TriggerOf(b);
        if (!triggerA && !triggerB) return defaultNearCallback(pair, dispatcher, info);
        auto& self = static_cast<TriggerDispatcher&>(dispatcher);
        int& answer = pair.m_internalTmpValue;  // a new pair's is kUnasked
        const bool asked = answer != kUnasked && StillSince(a, self.step_) && StillSince(b, self.step_);
        if (!asked) {
            const int was = answer;
            answer = Overlap(pair, a, b) ? kOverlapping : kApart;
            self.turned_ |= (answer == kOverlapping) != (was == kOverlapping);
        }
        if (answer == kApart) return;
        self.Touched(triggerA, b);
        self.Touched(triggerB, a);
    }
    enum Answer : int { kUnasked = 0, kApart, kOverlapping };
    static bool Overlap(const btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b) {
        // The broadphase pairs slightly larger boxes: most near misses end here.
        const btBroadphaseProxy& boxA = *pair.m_pProxy0;
        const btBroadphaseProxy& boxB = *pair.m_pProxy1;
        return TestAabbAgainstAabb2(boxA.m_aabbMin, boxA.m_aabbMax, boxB.m_aabbMin, boxB.m_aabbMax) &&
               ObjectsOverlap(a, b);
    }
    // Only bodies enter triggers; the filter has already kept a body's own volumes apart.
    void Touched(const VolumeRecord* trigger, const btCollisionObject& other) {
        const BodyRecord* body = ReportedBody(trigger, other);
        if (!body) return;
        touches_.push_back({{trigger->id, body->id}, trigger->object, body->object});
    }

    std::vector<Touch>& touches_;
    const uint64_t& step_;
    bool turned_ = false;
};

// Bullet would recompute the box of every active object each step, and triggers and kinematic bodies never
// sleep: the world updates those itself when their objects move, and leaves Bullet the dynamic bodies it moves.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isStaticOrKinematicObject() && body->isActive()) updateSingleAabb(body);
        }
    }
    // Bullet damps and predicts every dynamic body, asleep or not; a sleeping body does not move in the step, and
    // its prediction is made again from its pose before it is next used, once it wakes.
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
            body.applyDamping(timeStep);
            body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
        }
    }
    // Bullet works out a kinematic body's velocity, which it pushes with, from its last two poses; the turn, an
    // axis and angle from the rotation between them, was most of a walking crowd's step. A body that did not
    // turn, as figures walk between turns, has no turn: its velocity is its move over the step.
    void saveKinematicState(btScalar timeStep) override {
        if (timeStep == 0) return;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {  // kinematic bodies are not among the non-static
            btRigidBody* rigid = btRigidBody::upcast(m_collisionObjects[i]);
            if (!rigid || !rigid->isKinematicObject() || rigid->getActivationState() == ISLAND_SLEEPING) continue;
            btRigidBody& body = *rigid;
            const btTransform& now = body.getWorldTransform();
            const btTransform& before = body.getInterpolationWorldTransform();
            if (!(now.getBasis() == before.getBasis())) {
                body.saveKinematicState(timeStep);
                continue;
            }
            const btVector3 velocity = (now.getOrigin() - before.getOrigin()) / timeStep;
            const btVector3 still(0, 0, 0);
            body.setLinearVelocity(velocity);
            body.setAngularVelocity(still);
            body.setInterpolationLinearVelocity(velocity);
            body.setInterpolationAngularVelocity(still);
            body.setInterpolationWorldTransform(now);
        }
    }
};

// Bullet fills pools of 4,096 contact manifolds and collision algorithms at the start (4 MB of fresh pages, a tenth
// of a headless start). Only pairs of solids where one is dynamic use them, and what does not fit comes from the heap.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    std::vector<Touch> touches;  // of the current step, gathered by the dispatcher during Bullet's step
    size_t lastTouchCount = 0;   // how many the last step gathered
    uint64_t step = 0;           // counts the fixed steps
    btDefaultCollisionConfiguration config{SmallPools()};
    TriggerDispatcher dispatcher{&config, touches, step};
    PairFilter pairFilter;
    physics::GroupedBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &config};

    // In the order they went in, so that every run feeds Bullet in the same order.
    std::vector<std::unique_ptr<VolumeRecord>> volumes;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<CharacterMover*> movers;
    uint64_t nextId = 1;
    uint64_t nextOrder = 1;
    uint64_t staticVersion = 0;  // rises whenever a static solid goes in or out, moves or changes shape

    std::vector<Overlap> overlaps;        // after the last step, sorted
    std::vector<OverlapKey> overlapKeys;  // theirs, packed close for the look-ups of the next step's touches
    // Scratch of the current step, kept so that a step allocates nothing once the lists have grown.
    std::vector<Overlap> next, ended, began;
    std::vector<char> goesOn;  // per entry of `overlaps`: touched again in this step
    std::vector<Touch> fresh;  // the step's touches that `overlaps` does not hold, in key order, once each
    std::vector<VolumeRecord*> rebinding;
    Scene* scene = nullptr;              // whose objects list themselves when they move
    std::vector<Object*> movedObjects;   // taken from the scene
    std::vector<VolumeRecord*> pending;  // moved or with changed settings since the last look, once each
    std::vector<VolumeRecord*> posing;   // standalones that may have moved in this step
    std::vector<const btCollisionObject*> nearStatic;
    std::vector<BodyRecord*> raising;  // lying bodies whose support went, to fly again

    Impl();
    ~Impl();

    static BodyRecord* LiveBodyOn(const Object& o);
    static BodyRecord* OwnerOf(const CollisionVolume& volume);
    void Bind(VolumeRecord& v);
    void Unbind(VolumeRecord& v);
    void CollectVolumesBelow(const Object& top);
    void RebindCollected();
    void InsertStandalone(VolumeRecord& v);
    void Rebuild(BodyRecord& b);
    void ChangeMass(BodyRecord& b);
    void RemoveRigid(BodyRecord& b);
    void WakeAround(const btCollisionObject& o, bool reshaped = false);
    void FollowLyingBodies();
    bool Disturbed(const BodyRecord& b);
    void Lay(BodyRecord& b);
    void Unlay(BodyRecord& b);
    void CollectLyingOn(const btBroadphaseProxy& under, const BodyRecord* self, bool onlyAbove = true);
    void RaiseCollected();

    bool ResolveMovers(const PhysicsWorld& world);
    void Note(VolumeRecord& v, bool settings);
    void NoteMovedVolumes();
    void NoteVolumesBelow(const Object& o);
    void FollowPending(bool settings);
    void FollowSettings(VolumeRecord& v);
    void RebuildDirtyBodies();
    void PairTriggersAgain(BodyRecord& b);
    void TakePoses();
    void TakeStandalonePose(VolumeRecord& v);
    void TakePose(BodyRecord& b);
    bool TakeSolidPoses(BodyRecord& b, const ObjectPose& bodyPose);
    void WriteBackDynamicBodies();
    void CollectTouches();
    void DeliverReports();
};

// ----- [SECTION] Volumes, bodies and movers going in and out

PhysicsWorld::Impl::Impl() {
    world.setGravity(btVector3(0, kGravity, 0));
    gDeactivationTime = kTimeToSleep;  // Bullet keeps this one for the whole process; all our worlds share it
    world.getSolverInfo().m_numIterations = kSolverIterations;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& b : bodies) {
        if (b->rigid) world.removeRigidBody(b->rigid.get());
        if (b->lying) world.removeCollisionObject(b->lying.get());
    }
    for (auto& v : volumes)
        if (v->standalone) world.removeCollisionObject(v->standalone.get());
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// The scene frees its objects without disabling them only when it is torn down, just before its systems: the
// records may then name freed components, and are only dropped here.
PhysicsWorld::~PhysicsWorld() = default;

BodyRecord* PhysicsWorld::Impl::LiveBodyOn(const Object& o) {
    for (const auto& c : o.Components())
        if (const auto* b = dynamic_cast<const PhysicsBody*>(c.get()); b && b->record_) return b->record_;
    return nullptr;
}

BodyRecord* PhysicsWorld::Impl::OwnerOf(const CollisionVolume& volume) {
    for (const Object* o = &volume.GetObject(); o; o = o->Parent())
        if (BodyRecord* b = LiveBodyOn(*o)) return b;
    return nullptr;
}

void PhysicsWorld::Add(CollisionVolume& volume) {
    Impl& w = *impl_;
    if (volume.physicsId_ == 0) volume.physicsId_ = w.nextId++;
    auto record = std::make_unique<VolumeRecord>();
    record->volume = &volume;
    record->object = &volume.GetObject();
    record->id = volume.physicsId_;
    record->order = w.nextOrder++;
    volume.record_ = record.get();
    w.volumes.push_back(std::move(record));
    w.scene = &volume.GetScene();
    volume.GetObject().AddPoseFollower(volume);
    w.Bind(*volume.record_);
    w.Note(*volume.record_, true);  // code that adds a volume sets it up next, after it went in
}

void PhysicsWorld::Remove(CollisionVolume& volume) {
    Impl& w = *impl_;
    VolumeRecord* record = volume.record_;
    volume.GetObject().RemovePoseFollower(volume);
    if (record->pending) std::erase(w.pending, record);
    w.Unbind(*record);
    volume.record_ = nullptr;
    std::erase_if(w.volumes, [record](const auto& v) { return v.get() == record; });
}

void PhysicsWorld::Impl::Bind(VolumeRecord& v) {
    v.body = OwnerOf(*v.volume);
    v.trigger = v.volume->isTrigger;
    v.kinematicOnly = v.volume->kinematicOnly;
    if (v.body && !v.trigger) {
        v.body->solids.push_back(&v);
        v.body->dirty = true;
        return;
    }
    if (v.body) v.body->triggers.push_back(&v);
    InsertStandalone(v);
}

void PhysicsWorld::Impl::Unbind(VolumeRecord& v) {
    if (v.standalone) {
        if (!v.trigger) {
            WakeAround(*v.standalone);
            ++staticVersion;
        }
        world.removeCollisionObject(v.standalone.get());
        v.standalone.reset();
        if (v.body) std::erase(v.body->triggers, &v);
    } else if (v.body) {
        std::erase(v.body->solids, &v);
        v.body->dirty = true;
    }
    v.body = nullptr;
}

void PhysicsWorld::Impl::InsertStandalone(VolumeRecord& v) {
    MakeShape(v);
    v.pose = WorldPose(*v.volume);
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(v.shape.get());
    o->setWorldTransform(v.pose);
    o->setUserPointer(&v);
    o->setUserIndex(kVolumeObject);
    int group = kStaticSolid;
    if (v.trigger) {
        // Triggers only watch: no contact response. Awake or asleep, their pairs are tested at every step.
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (v.kinematicOnly)
            group = v.body ? kBodyFigureTrigger : kStaticFigureTrigger;
        else
            group = v.body ? kBodyTrigger : kStaticTrigger;
    } else {
        ++staticVersion;
        // Asleep, as Bullet makes static rigid bodies: a sleeping body lying on it then costs nothing.
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        o->setActivationState(ISLAND_SLEEPING);
    }
    world.addCollisionObject(o.get(), group, MaskOf(group));
    v.standalone = std::move(o);
}

void PhysicsWorld::Add(PhysicsBody& body) {
    Impl& w = *impl_;
    if (body.physicsId_ == 0) body.physicsId_ = w.nextId++;
    auto record = std::make_unique<BodyRecord>();
    record->body = &body;
    record->object = &body.GetObject();
    record->id = body.physicsId_;
    record->kinematic = body.kinematic;
    body.record_ = record.get();
    w.bodies.push_back(std::move(record));
    // Only the volumes at and below the body's object can change hands, and only from the body above it.
    w.rebinding.clear();
    w.CollectVolumesBelow(body.GetObject());
    w.RebindCollected();
}

void PhysicsWorld::Remove(PhysicsBody& body) {
    Impl& w = *impl_;
    BodyRecord* record = body.record_;
    w.RemoveRigid(*record);
    body.record_ = nullptr;
    w.rebinding.assign(record->solids.begin(), record->solids.end());
    w.rebinding.insert(w.rebinding.end(), record->triggers.begin(), record->triggers.end());
    w.RebindCollected();
    std::erase_if(w.bodies, [record](const auto& b) { return b.get() == record; });
}

// Below a live body of their own, volumes stay with it.
void PhysicsWorld::Impl::CollectVolumesBelow(const Object& top) {
    for (const auto& c : top.Components())
        if (const auto* v = dynamic_cast<const CollisionVolume*>(c.get()); v && v->record_)
            rebinding.push_back(v->record_);
    for (const auto& child : top.Children())
        if (!LiveBodyOn(*child)) CollectVolumesBelow(*child);
}

// The collected volumes that now belong to another body (or to none) move over to it, in the order they went into
// the world, so that a body's solids keep the order they would have had had it been there first.
void PhysicsWorld::Impl::RebindCollected() {
    std::sort(rebinding.begin(), rebinding.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
    for (VolumeRecord* v : rebinding) {
        if (OwnerOf(*v->volume) == v->body) continue;
        Unbind(*v);
        Bind(*v);
    }
}

void PhysicsWorld::Add(CharacterMover& mover) { impl_->movers.push_back(&mover); }

void PhysicsWorld::Remove(CharacterMover& mover) { std::erase(impl_->movers, &mover); }

void PhysicsWorld::Impl::RemoveRigid(BodyRecord& b) {
    Unlay(b);
    if (!b.rigid) return;
    WakeAround(*b.rigid);
    world.removeRigidBody(b.rigid.get());
    b.rigid.reset();
    b.compound.reset();
}

void PhysicsWorld::Impl::Rebuild(BodyRecord& b) {
    RemoveRigid(b);
    b.dirty = false;
    if (b.solids.empty()) return;
    PhysicsBody& body = *b.body;
    const ObjectPose pose = PoseOf(*b.object);
    b.syncedPosition = pose.position;
    b.syncedRotation = pose.rotation;
    const btTransform bodyPose = ToBullet(pose);

    for (VolumeRecord* v : b.solids) {
        MakeShape(*v);
        TakeSolidPose(*v, b, pose);
    }
    b.offset = b.solids[0]->pose;
    b.compound = std::make_unique<btCompoundShape>();
    for (VolumeRecord* v : b.solids) b.compound->addChildShape(b.offset.inverse() * v->pose, v->shape.get());
    btCollisionShape* shape = b.compound.get();

    b.builtKinematic = body.kinematic;
    b.builtGravity = body.useGravity;
    b.builtMass = body.mass;
    const float mass = MassOf(body);
    btVector3 inertia(0, 0, 0);
    if (!body.kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = bodyPose * b.offset;
    b.rigid = std::make_unique<btRigidBody>(info);
    b.rigid->setUserPointer(&b);
    b.rigid->setUserIndex(kBodyObject);
    int group = kDynamic;
    if (body.kinematic) {
        b.rigid->setCollisionFlags(b.rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.rigid->setActivationState(DISABLE_DEACTIVATION);
        group = kKinematic;
    } else {
        if (!body.useGravity) b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.rigid->setLinearVelocity(ToBullet(body.velocity_));
        b.syncedVelocity = body.velocity_;
    }
    world.addRigidBody(b.rigid.get(), group, MaskOf(group));
}

// Bullet does not wake what rested on an object that goes away; we wake everything near it. A static solid that
// moved or changed its shape may have grown into a lying body beside it, which no push would ever move out: every
// lying body it touches flies again, not only those above it.
void PhysicsWorld::Impl::WakeAround(const btCollisionObject& o, bool reshaped) {
    struct Waker : btBroadphaseAabbCallback {
        const btCollisionObject* self;
        explicit Waker(const btCollisionObject* s) : self(s) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other != self) other->activate();
            return true;
        }
    } waker(&o);
    const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase.aabbTest(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin, waker);
    CollectLyingOn(*proxy, nullptr, !reshaped);  // waking does nothing to them
    RaiseCollected();
}

void PhysicsWorld::Impl::ChangeMass(BodyRecord& b) {
    // Bullet keeps a body in the group it joined with: take it out, change it, put it back.
    b.builtMass = b.body->mass;
    const float mass = MassOf(*b.body);
    btVector3 inertia(0, 0, 0);
    b.compound->calculateLocalInertia(mass, inertia);
    world.removeRigidBody(b.rigid.get());
    b.rigid->setMassProps(mass, inertia);
    b.rigid->updateInertiaTensor();
    world.addRigidBody(b.rigid.get(), kDynamic, MaskOf(kDynamic));
    b.rigid->activate(true);
}

void PhysicsWorld::Changed(CollisionVolume& volume) { impl_->Note(*volume.record_, true); }

bool PhysicsWorld::IsResting(const PhysicsBody& body) const {
    const BodyRecord& b = *body.record_;
    return !body.kinematic && (b.lying || (b.rigid && !b.rigid->isActive()));
}

// ----- [SECTION] The fixed step

void PhysicsWorld::FixedStep(double step) {
    Impl& w = *impl_;
    ++w.step;
    w.posing.clear();
    w.NoteMovedVolumes();
    w.FollowPending(true);
    w.FollowLyingBodies();
    w.RebuildDirtyBodies();  // first: a character's volume needs its shape before it can be corrected
    if (w.ResolveMovers(*this)) {
        w.NoteMovedVolumes();  // only their poses: a mover never changes a shape
        w.FollowPending(false);
    }
    w.TakePoses();
    w.touches.clear();
    w.world.stepSimulation(static_cast<btScalar>(step), 0);  // one step of exactly `step`: we keep the clock
    w.WriteBackDynamicBodies();
    // Each touching pair notes the same touches at every step: unless a pair turned, or one that touched is gone,
    // the overlaps are as they were and nothing is reported.
    const bool asBefore = !w.dispatcher.AnyTurned() && w.touches.size() == w.lastTouchCount;
    w.lastTouchCount = w.touches.size();
    if (asBefore) return;
    w.CollectTouches();
    w.DeliverReports();
}

void PhysicsWorld::LateFrame(float) { impl_->ResolveMovers(*this); }

// Returns whether any mover moved its object.
bool PhysicsWorld::Impl::ResolveMovers(const PhysicsWorld& self) {
    bool moved = false;
    for (CharacterMover* m : movers) moved |= m->Resolve(self);  // moves objects only: the list stays as it is
    return moved;
}

void PhysicsWorld::Impl::Note(VolumeRecord& v, bool settings) {
    v.settingsChanged |= settings;
    if (v.pending) return;
    v.pending = true;
    pending.push_back(&v);
}

// Objects that hold volumes, or are above one, list themselves when they move: only their volumes are looked at.
void PhysicsWorld::Impl::NoteMovedVolumes() {
    if (!scene) return;
    scene->TakeMovedObjects(movedObjects);
    for (const Object* o : movedObjects) NoteVolumesBelow(*o);
}

void PhysicsWorld::Impl::NoteVolumesBelow(const Object& o) {
    for (Component* c : o.PoseFollowers())
        Note(*static_cast<CollisionVolume*>(c)->record_, false);  // only volumes follow
    for (const auto& child : o.Children())
        if (child->HasPoseFollowerBelow()) NoteVolumesBelow(*child);
}

// Settings changed at run time, and the objects' scales, take effect here, in the order the volumes went in, as
// a walk over all of them would meet them; the standalones among them are posed again.
void PhysicsWorld::Impl::FollowPending(bool settings) {
    const auto byOrder = [](const auto* a, const auto* b) { return a->order < b->order; };
    if (!std::is_sorted(pending.begin(), pending.end(), byOrder)) std::sort(pending.begin(), pending.end(), byOrder);
    for (VolumeRecord* v : pending) {
        v->pending = false;
        if (settings) FollowSettings(*v);
        if (v->standalone) posing.push_back(v);
    }
    pending.clear();
}

void PhysicsWorld::Impl::FollowSettings(VolumeRecord& v) {
    // A volume that only moved keeps its shape unless a scale above it changed.
    if (!std::exchange(v.settingsChanged, false) && !v.object->ScaleChangedSince(v.objectPose.scaleAt)) return;
    if (v.volume->isTrigger != v.trigger || v.volume->kinematicOnly != v.kinematicOnly) {
        Unbind(v);
        Bind(v);
    }
    const VolumeShape shape = ScaledShapeOf(v);
    if (shape == v.built) return;
    if (v.standalone) {
        MakeShape(v);
        v.standalone->setCollisionShape(v.shape.get());
        world.updateSingleAabb(v.standalone.get());
        v.movedAt = step;
        if (!v.trigger) {
            WakeAround(*v.standalone, true);
            ++staticVersion;
        }
    } else {
        v.body->dirty = true;
    }
}

// A body turned kinematic or dynamic: the triggers that hear kinematic bodies only judge it again. Its own
// triggers go into the broadphase anew to make their pairs again; its rigid body is made again anyway.
void PhysicsWorld::Impl::PairTriggersAgain(BodyRecord& b) {
    b.kinematic = b.body->kinematic;
    for (VolumeRecord* v : b.triggers) {
        btCollisionObject& o = *v->standalone;
        const int group = o.getBroadphaseHandle()->m_collisionFilterGroup;
        const int mask = o.getBroadphaseHandle()->m_collisionFilterMask;
        world.removeCollisionObject(&o);
        world.addCollisionObject(&o, group, mask);
    }
}

void PhysicsWorld::Impl::RebuildDirtyBodies() {
    for (auto& b : bodies) {
        const PhysicsBody& body = *b->body;
        if (body.kinematic != b->kinematic) PairTriggersAgain(*b);
        if (b->rigid && (body.kinematic != b->builtKinematic || body.useGravity != b->builtGravity)) b->dirty = true;
        if (b->dirty)
            Rebuild(*b);
        else if (b->rigid && !body.kinematic && body.mass != b->builtMass)
            ChangeMass(*b);
    }
}

void PhysicsWorld::Impl::TakePoses() {
    for (auto& b : bodies)
        if (b->rigid) TakePose(*b);
    // A volume the movers moved may have been listed before them too.
    const auto byOrder = [](const auto* a, const auto* b) { return a->order < b->order; };
    std::sort(posing.begin(), posing.end(), byOrder);
    posing.erase(std::unique(posing.begin(), posing.end()), posing.end());
    for (VolumeRecord* v : posing) TakeStandalonePose(*v);
}

void PhysicsWorld::Impl::TakeStandalonePose(VolumeRecord& v) {
    // Unmoved with the same centre: the pose would come out as it is.
    if (!v.object->PoseChangedSince(v.objectPose.poseAt) && v.volume->centre == v.takenCentre) return;
    v.takenCentre = v.volume->centre;
    const btTransform pose = VolumePose(*v.volume, PoseOf(*v.object, v.objectPose));
    if (SamePose(pose, v.pose)) return;
    v.pose = pose;
    v.standalone->setWorldTransform(pose);
    world.updateSingleAabb(v.standalone.get());
    v.movedAt = step;
    if (v.trigger) return;
    WakeAround(*v.standalone, true);
    ++staticVersion;
}

void PhysicsWorld::Impl::TakePose(BodyRecord& b) {
    const ObjectPose pose = PoseOf(*b.object, b.objectPose);
    const btTransform rigidPose = ToBullet(pose) * b.offset;
    const bool shapeMoved = TakeSolidPoses(b, pose);
    btRigidBody& rigid = *b.rigid;
    bool moved = shapeMoved;
    if (b.body->kinematic) {
        // Bullet derives the kinematic velocity (used to push dynamic bodies) from the previous pose.
        if (!SamePose(rigid.getWorldTransform(), rigidPose)) {
            rigid.setWorldTransform(rigidPose);
            moved = true;
        }
    } else {
        if (shapeMoved || pose.position != b.syncedPosition || pose.rotation != b.syncedRotation) {
            rigid.setWorldTransform(rigidPose);
            rigid.setInterpolationWorldTransform(rigidPose);
            rigid.activate(true);
            b.movedAt = step;
        }
        if (b.body->velocity_ != b.syncedVelocity) {
            rigid.setLinearVelocity(ToBullet(b.body->velocity_));
            rigid.activate(true);
        }
    }
    if (!moved) return;
    world.updateSingleAabb(&rigid);  // Bullet updates only the dynamic bodies it moves
    b.movedAt = step;
}

// Solids on child objects may move within their body; returns whether any did.
bool PhysicsWorld::Impl::TakeSolidPoses(BodyRecord& b, const ObjectPose& bodyPose) {
    bool moved = false;
    for (size_t i = 0; i < b.solids.size(); ++i) {
        VolumeRecord& v = *b.solids[i];
        // Unmoved within its body, with the same centre and body scale: its pose in the body is as it was.
        if (!v.object->PoseChangedBelow(b.object, v.inBodyAt) && v.volume->centre == v.takenCentre &&
            bodyPose.scale == v.takenBodyScale)
            continue;
        const btTransform before = v.pose;
        TakeSolidPose(v, b, bodyPose);
        if (SamePose(before, v.pose)) continue;
        moved = true;
        b.compound->updateChildTransform(static_cast<int>(i), b.offset.inverse() * v.pose, false);
    }
    if (moved) b.compound->recalculateLocalAabb();
    return moved;
}

void PhysicsWorld::Impl::WriteBackDynamicBodies() {
    for (auto& b : bodies) {
        if (!b->rigid || b->body->kinematic) continue;
        b->body->velocity_ = b->syncedVelocity = FromBullet(b->rigid->getLinearVelocity());
        if (!b->rigid->isActive()) continue;  // asleep before this step's motion: Bullet has not moved it
        b->movedAt = step + 1;                // it stands elsewhere at the next step's start
        const btTransform pose = b->rigid->getWorldTransform() * b->offset.inverse();
        b->object->SetPosition(FromBullet(pose.getOrigin()));
        b->object->SetRotation(glm::normalize(FromBullet(pose.getRotation())));
        const ObjectPose& written = PoseOf(*b->object, b->objectPose);  // as the next step will read it
        b->syncedPosition = written.position;
        b->syncedRotation = written.rotation;
    }
}

// ----- [SECTION] Trigger reports

// Sorts out the touches that the step's dispatcher noted (a body may touch a trigger with several volumes, so a
// key may come more than once): most went on from the last step and are found among the overlaps, which are in key
// order; only the new ones need sorting.
void PhysicsWorld::Impl::CollectTouches() {
    goesOn.assign(overlaps.size(), 0);
    fresh.clear();
    for (const Touch& t : touches) {
        const auto at = std::lower_bound(overlapKeys.begin(), overlapKeys.end(), t.key);
        if (at != overlapKeys.end() && *at == t.key)
            goesOn[static_cast<size_t>(at - overlapKeys.begin())] = 1;
        else
            fresh.push_back(t);
    }
    const auto byKey = [](const Touch& a, const Touch& b) { return a.key < b.key; };
    const auto sameKey = [](const Touch& a, const Touch& b) { return a.key == b.key; };
    std::sort(fresh.begin(), fresh.end(), byKey);
    fresh.erase(std::unique(fresh.begin(), fresh.end(), sameKey), fresh.end());
}

namespace {

void Report(const Overlap& o, bool enter) {
    Object* trigger = o.triggerObject.get();
    Object* other = o.bodyObject.get();
    if (!trigger || !other) return;
    const auto components = trigger->Components();  // a report may add components
    for (auto& c : components) {
        if (!c->IsActiveAndEnabled()) continue;
        if (enter)
            c->TriggerEnter(*other);
        else
            c->TriggerLeave(*other);
    }
}

}  // namespace

void PhysicsWorld::Impl::DeliverReports() {
    next.clear();
    ended.clear();
    began.clear();
    size_t i = 0, j = 0;
    while (i < overlaps.size() || j < fresh.size()) {
        // Moved, not copied: `overlaps` is done with once the lists are made.
        if (j == fresh.size() || (i < overlaps.size() && overlaps[i].key < fresh[j].key)) {
            (goesOn[i] ? next : ended).push_back(std::move(overlaps[i]));
            ++i;
        } else {
            const Touch& t = fresh[j++];
            next.push_back({t.key, Ref<Object>(t.triggerObject), Ref<Object>(t.bodyObject)});
            began.push_back(next.back());
        }
    }
    std::swap(overlaps, next);
    overlapKeys.clear();
    for (const Overlap& o : overlaps) overlapKeys.push_back(o.key);
    // Reports may switch volumes, but never step the world: these lists stay as they are meanwhile.
    for (const Overlap& o : ended) Report(o, false);
    for (const Overlap& o : began) Report(o, true);
}

// ----- [SECTION] Queries of the character movers

namespace {

bool IsStaticSolidNotOwn(const btBroadphaseProxy* proxy, const Object& mover) {
    if (!(proxy->m_collisionFilterGroup & kStaticSolid)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return !static_cast<const VolumeRecord*>(o->getUserPointer())->object->IsInside(mover);
}

constexpr float kUpright = 0.99f;    // the least upward part of a floor's top face normal that counts as level
constexpr float kEdgeClear = 1e-3f;  // beyond the rounding of a box's edges, so that its flat face alone is met

// A character on a floor, clear of its edges, can only be pushed straight up by it, which a character mover
// ignores (it slides and pushes sideways only). Bullet's contact test would run GJK and EPA to find just that at
// every step of a walk, the floor being under every step.
bool OnlyPushesUp(const VolumeRecord& mover, const Placement& at, const btCollisionObject& solid) {
    const OverlapShape& round = mover.overlapShape;
    const OverlapShape& box = static_cast<const VolumeRecord*>(solid.getUserPointer())->overlapShape;
    if (round.form != OverlapShape::Form::Round || box.form != OverlapShape::Form::Box) return false;
    const Placement boxAt = PlacementOf(solid.getWorldTransform());
    return boxAt.axes[1].y >= kUpright && physics::OverTopFace(round, at, box, boxAt, box.edgeRadius + kEdgeClear);
}

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const VolumeRecord& mover;
    Placement from, to;
    glm::vec3 motion;
    std::optional<StaticHit> hit;
    SweepCallback(const VolumeRecord& m, const btTransform& start, const btTransform& end, const glm::vec3& move)
        : mover(m), from(PlacementOf(start)), to(PlacementOf(end)), motion(move) {}

    // A walk that stays over a floor's top face can only meet its top, which never stops a character.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!IsStaticSolidNotOwn(proxy, *mover.object)) return false;
        const auto& solid = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !OnlyPushesUp(mover, from, solid) || !OnlyPushesUp(mover, to, solid);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const auto out = HorizontalNormal(normal);
        if (!out || glm::dot(out->direction, motion) >= 0.0f) return m_closestHitFraction;  // walls left behind
        m_closestHitFraction = r.m_hitFraction;
        hit = StaticHit{r.m_hitFraction, out->direction};
        return r.m_hitFraction;
    }
};

// The static solids whose boxes a box meets, skipping the mover's own, in the broadphase's order.
struct NearStatic : btBroadphaseAabbCallback {
    const Object& mover;
    std::vector<const btCollisionObject*>& found;
    NearStatic(const Object& m, std::vector<const btCollisionObject*>& f) : mover(m), found(f) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (IsStaticSolidNotOwn(proxy, mover))
            found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct ContactCallback : btCollisionWorld::ContactResultCallback {
    const Object& mover;
    const btCollisionObject& probe;
    std::optional<StaticContact> deepest;
    ContactCallback(const Object& m, const btCollisionObject& p) : mover(m), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return IsStaticSolidNotOwn(proxy, mover); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() >= 0) return 0;
        // Bullet's normal points from the second object towards the first.
        const btVector3 normal = a->getCollisionObject() == &probe ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        const auto out = HorizontalNormal(normal);
        if (!out) return 0;
        const float depth = -point.getDistance() / out->length;  // the sideways move that frees it
        if (!deepest || depth > deepest->depth) deepest = StaticContact{depth, out->direction};
        return 0;
    }
};

}  // namespace

std::optional<StaticHit> PhysicsWorld::SweepAgainstStatic(const CollisionVolume& volume, const glm::vec3& from,
                                                          const glm::vec3& to) const {
    const VolumeRecord* v = volume.record_;
    if (!v || !v->shape || !v->shape->isConvex()) return std::nullopt;
    const btTransform start = PoseAt(volume, from), end = PoseAt(volume, to);
    SweepCallback callback(*v, start, end, to - from);
    impl_->broadphase.LimitRayTestsTo(kStaticSolid);
    impl_->world.convexSweepTest(static_cast<const btConvexShape*>(v->shape.get()), start, end, callback, 0);
    impl_->broadphase.LimitRayTestsTo(~0);
    return callback.hit;
}

// The same volume at the same pose among the same unchanged static solids meets them as it did last time.
std::optional<StaticContact> PhysicsWorld::DeepestStaticContact(const CollisionVolume& volume,
                                                                const glm::vec3& at) const {
    VolumeRecord* v = volume.record_;
    if (!v || !v->shape) return std::nullopt;
    Impl& w = *impl_;
    const btTransform pose = PoseAt(volume, at);
    btVector3 aabbMin, aabbMax;
    v->shape->getAabb(pose, aabbMin, aabbMax);  // as Bullet's contact test looks for candidates
    w.nearStatic.clear();
    NearStatic near(volume.GetObject(), w.nearStatic);
    w.broadphase.AabbTestInGroups(aabbMin, aabbMax, kStaticSolid, near);
    if (!v->contactMemo) v->contactMemo = std::make_unique<physics::ContactMemo>();
    physics::ContactMemo& memo = *v->contactMemo;
    if (memo.built == v->built && memo.staticVersion == w.staticVersion && SamePose(memo.pose, pose) &&
        memo.near == w.nearStatic)
        return memo.deepest;

    btCollisionObject probe;
    probe.setCollisionShape(v->shape.get());
    probe.setWorldTransform(pose);
    ContactCallback callback(volume.GetObject(), probe);
    // The candidates just found, in the broadphase's order: what Bullet's own contact test would find again.
    const Placement placed = PlacementOf(pose);
    for (const btCollisionObject* other : w.nearStatic)
        if (!OnlyPushesUp(*v, placed, *other))
            w.world.contactPairTest(&probe, const_cast<btCollisionObject*>(other), callback);
    memo.pose = pose;
    memo.built = v->built;
    memo.staticVersion = w.staticVersion;
    std::swap(memo.near, w.nearStatic);
    memo.deepest = callback.deepest;
    return callback.deepest;
}

// ----- [SECTION] Bodies that lie at rest

// A body that lies at rest takes no part in the solver, and resting on it costs a falling body no more than resting
// on the sand: a pile of money bricks was most of a late game's step, each landing brick waking the bricks around
// it. What would wake a sleeping body makes a lying one fly again instead: game code moving it or setting its
// velocity, a change of its settings or shape, or the going of what it lies on.
void PhysicsWorld::Impl::FollowLyingBodies() {
    for (auto& b : bodies) {
        if (b->lying) {
            if (Disturbed(*b)) Unlay(*b);
        } else if (b->rigid && b->body->liesAtRest && !b->dirty && !b->rigid->isActive() && !Disturbed(*b)) {
            Lay(*b);
        }
    }
}

// Whether the next step would place, push or rebuild the body, were it a sleeping rigid body.
bool PhysicsWorld::Impl::Disturbed(const BodyRecord& b) {
    const PhysicsBody& body = *b.body;
    if (!body.liesAtRest || body.kinematic || body.useGravity != b.builtGravity || body.velocity_ != b.syncedVelocity)
        return true;
    for (const VolumeRecord* v : b.solids)
        if (v->object->PoseChangedBelow(b.object, v->inBodyAt)) return true;
    if (!b.object->PoseChangedSince(b.objectPose.poseAt)) return false;
    const ObjectPose pose = PoseOf(*b.object);
    return pose.position != b.syncedPosition || pose.rotation != b.syncedRotation;
}

// The rigid body leaves the world without waking anything: it lies as it slept. Its shape stays where its object
// is seen, which the last step before its sleep may have left a hair away from where Bullet had it.
void PhysicsWorld::Impl::Lay(BodyRecord& b) {
    world.removeRigidBody(b.rigid.get());
    b.rigid.reset();
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(b.compound.get());
    o->setWorldTransform(ToBullet(PoseOf(*b.object)) * b.offset);
    o->setUserPointer(&b);
    o->setUserIndex(kBodyObject);
    o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    o->setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(o.get(), kLying, MaskOf(kLying));
    b.lying = std::move(o);
    b.body->velocity_ = b.syncedVelocity = glm::vec3(0.0f);
}

// The body is rebuilt as a rigid body at the next step, and whatever lay on it flies with it.
void PhysicsWorld::Impl::Unlay(BodyRecord& b) {
    if (!b.lying) return;
    raising.push_back(&b);
    RaiseCollected();
}

// The lying bodies whose boxes touch `under`'s and stand higher (what may rest on it), or all that touch it.
void PhysicsWorld::Impl::CollectLyingOn(const btBroadphaseProxy& under, const BodyRecord* self, bool onlyAbove) {
    struct Above : btBroadphaseAabbCallback {
        const BodyRecord* self;
        btScalar middle;
        std::vector<BodyRecord*>& found;
        Above(const BodyRecord* s, btScalar m, std::vector<BodyRecord*>& f) : self(s), middle(m), found(f) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* b = static_cast<BodyRecord*>(ObjectOf(*proxy).getUserPointer());
            if (b != self && proxy->m_aabbMin.y() + proxy->m_aabbMax.y() > middle) found.push_back(b);
            return true;
        }
    } above(self, onlyAbove ? under.m_aabbMin.y() + under.m_aabbMax.y() : -BT_LARGE_FLOAT, raising);
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    broadphase.AabbTestInGroups(under.m_aabbMin - margin, under.m_aabbMax + margin, kLying, above);
}

void PhysicsWorld::Impl::RaiseCollected() {
    while (!raising.empty()) {
        BodyRecord& b = *raising.back();
        raising.pop_back();
        if (!b.lying) continue;
        CollectLyingOn(*b.lying->getBroadphaseHandle(), &b);
        world.removeCollisionObject(b.lying.get());
        b.lying.reset();
        b.dirty = true;
    }
}

}  // namespace sunbed
