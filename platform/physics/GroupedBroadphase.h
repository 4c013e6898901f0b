#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <array>
#include <vector>

namespace sunbed::physics {

/// A broadphase with one box tree per collision group. At each step, an object whose box left its tree's slightly
/// larger leaf looks for partners only in the trees of the groups that its mask lets it meet. Bullet's own tree
/// broadphase pairs every moving object with every other one and with everything at rest before asking the masks,
/// so a crowd of kinematic figures on one floor would cost a test of each figure against the floor and against
/// its neighbours at every step. Each group is one bit below 1 << kGroups.
class GroupedBroadphase : public btBroadphaseInterface {
public:
    static constexpr int kGroups = 8;

    GroupedBroadphase();
    ~GroupedBroadphase() override;
    GroupedBroadphase(const GroupedBroadphase&) = delete;
    GroupedBroadphase& operator=(const GroupedBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    /// The same, among the proxies of the given groups only.
    void AabbTestInGroups(const btVector3& aabbMin, const btVector3& aabbMax, int groups,
                          btBroadphaseAabbCallback& callback);
    /// Ray tests, and so the world's sweeps, look among the given groups only until this is called again
    /// (all groups: ~0). A sweep's callback only says no to the other groups' proxies, one by one.
    void LimitRayTestsTo(int groups) { rayGroups_ = groups; }
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

private:
    struct Proxy : btBroadphaseProxy {
        using btBroadphaseProxy::btBroadphaseProxy;
        btDbvtNode* leaf = nullptr;
        int tree = 0;
        bool moved = false;  // its leaf changed since the last step: it looks for partners
    };

    void MarkMoved(Proxy& proxy);
    void RebalanceGrownTrees();
    void FindPairsOfMoved();
    void RemoveSeparatedPairs(btDispatcher* dispatcher);

    btHashedOverlappingPairCache pairs_;
    std::array<btDbvt, kGroups> trees_;
    std::array<int, kGroups> inserted_{};  // leaves put into each tree since it was last rebuilt
    std::vector<Proxy*> moved_;
    btNodeStack nodes_;  // of the tree walks, kept so that they allocate nothing
    int rayGroups_ = ~0;
    int nextId_ = 1;
};

}  // namespace sunbed::physics
