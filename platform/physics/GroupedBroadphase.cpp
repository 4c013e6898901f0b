#include "platform/physics/GroupedBroadphase.h"

#include <algorithm>
#include <bit>

namespace sunbed::physics {

namespace {

// How much larger than its box a leaf is made when it is moved: an object that moves a little stays inside it, and
// neither the tree nor the pairs need to change. Four times Bullet's own margin: a walking figure then moves its
// leaf every seventh step or so, which measured fastest for crowds of 1,000 and 10,000.
constexpr btScalar kLeafMargin = 0.2f;
// A moved leaf goes back into the tree below its ancestor this many levels up, near where it was, rather than
// from the root down.
constexpr int kLookahead = 1;
constexpr int kOptimisePercent = 1;  // of each tree's leaves, re-placed at each step to keep the tree balanced
// Leaves put in one by one, as a scene is built, make a lopsided tree: once this many, and a quarter of a tree, are
// new, it is rebuilt balanced, split by its boxes' centres down to a few leaves.
constexpr int kRebuildAfter = 64;
constexpr int kRebuildLeaves = 4;

template <class F>
struct LeafVisitor : btDbvt::ICollide {
    F visit;
    explicit LeafVisitor(F f) : visit(std::move(f)) {}
    void Process(const btDbvtNode* leaf) override { visit(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

}  // namespace

GroupedBroadphase::GroupedBroadphase() {
    for (btDbvt& tree : trees_) tree.m_lkhd = kLookahead;
}

GroupedBroadphase::~GroupedBroadphase() {
    for (btDbvt& tree : trees_) {
        LeafVisitor free([](btBroadphaseProxy* p) { delete static_cast<Proxy*>(p); });
        if (tree.m_root) tree.enumLeaves(tree.m_root, free);
    }
}

btBroadphaseProxy* GroupedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher*) {
    auto* proxy = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = nextId_++;
    // By the group's lowest bit; the world gives every object one bit.
    proxy->tree = std::min(std::countr_zero(static_cast<unsigned>(collisionFilterGroup)), kGroups - 1);
    proxy->leaf = trees_[proxy->tree].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    ++inserted_[proxy->tree];
    MarkMoved(*proxy);
    return proxy;
}

void GroupedBroadphase::destroyProxy(btBroadphaseProxy* p, btDispatcher* dispatcher) {
    auto* proxy = static_cast<Proxy*>(p);
    trees_[proxy->tree].remove(proxy->leaf);
    pairs_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
    if (proxy->moved) std::erase(moved_, proxy);
    delete proxy;
}

void GroupedBroadphase::setAabb(btBroadphaseProxy* p, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher*) {
    auto* proxy = static_cast<Proxy*>(p);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (trees_[proxy->tree].update(proxy->leaf, volume, kLeafMargin)) MarkMoved(*proxy);
}

void GroupedBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void GroupedBroadphase::MarkMoved(Proxy& proxy) {
    if (proxy.moved) return;
    proxy.moved = true;
    moved_.push_back(&proxy);
}

void GroupedBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
    LeafVisitor tester([&callback](btBroadphaseProxy* p) { callback.process(p); });
    for (int group = 0; group < kGroups; ++group) {
        const btDbvt& tree = trees_[group];
        if (tree.m_root && (rayGroups_ & (1 << group)))
            tree.rayTestInternal(tree.m_root, rayFrom, rayTo, callback.m_rayDirectionInverse, callback.m_signs,
                                 callback.m_lambda_max, aabbMin, aabbMax, nodes_, tester);
    }
}

void GroupedBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    AabbTestInGroups(aabbMin, aabbMax, ~0, callback);
}

void GroupedBroadphase::AabbTestInGroups(const btVector3& aabbMin, const btVector3& aabbMax, int groups,
                                         btBroadphaseAabbCallback& callback) {
    LeafVisitor tester([&callback](btBroadphaseProxy* p) { callback.process(p); });
    const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (int group = 0; group < kGroups; ++group)
        if (groups & (1 << group)) trees_[group].collideTVNoStackAlloc(trees_[group].m_root, bounds, nodes_, tester);
}

void GroupedBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    RebalanceGrownTrees();
    FindPairsOfMoved();
    RemoveSeparatedPairs(dispatcher);
    for (btDbvt& tree : trees_)
        if (tree.m_leaves > 0) tree.optimizeIncremental(1 + tree.m_leaves * kOptimisePercent / 100);
}

void GroupedBroadphase::RebalanceGrownTrees() {
    for (int group = 0; group < kGroups; ++group) {
        if (inserted_[group] < kRebuildAfter || inserted_[group] * 4 < trees_[group].m_leaves) continue;
        trees_[group].optimizeTopDown(kRebuildLeaves);  // keeps the leaves, so the proxies' leaves stay valid
        inserted_[group] = 0;
    }
}

// Pairs are made of leaves, as Bullet's tree broadphase makes them; the filter on the pair cache has the last word.
void GroupedBroadphase::FindPairsOfMoved() {
    for (Proxy* proxy : moved_) {
        proxy->moved = false;
        LeafVisitor pair([this, proxy](btBroadphaseProxy* other) {
            if (other != proxy) pairs_.addOverlappingPair(proxy, other);
        });
        for (int group = 0; group < kGroups; ++group)
            if (proxy->m_collisionFilterMask & (1 << group))
                trees_[group].collideTVNoStackAlloc(trees_[group].m_root, proxy->leaf->volume, nodes_, pair);
    }
    moved_.clear();
}

void GroupedBroadphase::RemoveSeparatedPairs(btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = pairs_.getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        auto* a = static_cast<Proxy*>(pairs[i].m_pProxy0);
        auto* b = static_cast<Proxy*>(pairs[i].m_pProxy1);
        if (Intersect(a->leaf->volume, b->leaf->volume)) {
            ++i;
            continue;
        }
        pairs_.removeOverlappingPair(a, b, dispatcher);  // moves the last pair here
    }
}

void GroupedBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtVolume bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    bool any = false;
    for (const btDbvt& tree : trees_) {
        if (!tree.m_root) continue;
        if (any)
            Merge(bounds, tree.m_root->volume, bounds);
        else
            bounds = tree.m_root->volume;
        any = true;
    }
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

}  // namespace sunbed::physics
