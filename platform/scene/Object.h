#pragma once

#include <cstdint>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace sunbed {

class Scene;

/// A named node of the scene graph: an active flag, a local transform, components and ordered children.
/// Axes: +y up, +z forward, +x right; Euler angles in degrees, applied z first, then x, then y.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object(Scene& scene, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }
    /// The path from the scene root ("/Resort/Pad"), or from the template root ("@Brick/Body").
    std::string Path() const;

    // ----- activity
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs creation, enabling and queues first frames; deactivation disables and ends tasks.
    void SetActive(bool active);
    bool IsTemplate() const { return isTemplate_; }
    /// Destroy has been asked for; the object goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // ----- hierarchy
    /// The parent, or null for a top-level object or template root.
    Object* Parent() const;
    /// Moves under a new parent (null: the scene root), keeping the world pose unless told otherwise.
    void SetParent(Object* parent, bool keepWorldPose = true);
    size_t ChildCount() const { return children_.size(); }
    Object* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    /// The direct child with exactly this name, or null.
    Object* Find(const std::string& name) const;
    const std::vector<std::shared_ptr<Object>>& Children() const { return children_; }
    size_t SiblingIndex() const;
    bool IsInside(const Object& ancestor) const;  ///< this object or one below it

    // ----- transform (local)
    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        if (Same(p, localPosition_)) return;  // the same value again moves nothing
        localPosition_ = p;
        Moved();
    }
    void SetLocalRotation(const glm::quat& q) {
        if (Same(q, localRotation_)) return;  // the same value again moves nothing
        localRotation_ = q;
        Moved();
    }
    void SetLocalScale(const glm::vec3& s) {
        if (Same(s, localScale_)) return;  // the same value again moves nothing
        localScale_ = s;
        Rescaled();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // ----- transform (world)
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& degrees);
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    /// A count that rises with every change of any object's local transform or parent; a reader that keeps
    /// a world pose notes it, and PoseChangedSince tells whether the pose must be read again.
    static uint64_t PoseClock() { return poseClock_; }
    /// Whether this object or one above it has scaled or changed parent since `clock`: LossyScale is the same if not.
    bool ScaleChangedSince(uint64_t clock) const {
        for (const Object* o = this; o; o = o->parent_)
            if (o->scaleStamp_ > clock) return true;
        return false;
    }
    /// Whether this object or one above it has moved, turned, scaled or changed parent since `clock`.
    bool PoseChangedSince(uint64_t clock) const { return PoseChangedBelow(nullptr, clock); }
    /// The same, for this object and those above it up to, and not counting, `top` (null: up to the root): its
    /// pose relative to `top` has changed only if this says so.
    bool PoseChangedBelow(const Object* top, uint64_t clock) const {
        for (const Object* o = this; o && o != top; o = o->parent_)
            if (o->poseStamp_ > clock) return true;
        return false;
    }

    // ----- followers of the pose
    /// Counts something that follows this object's world pose (a physics volume or body). While anything follows
    /// at or below an object, its moves put it on its scene's list of moved objects (Scene::TakeMovedObjects),
    /// so that followers need not look at every object they follow at every step.
    void AddPoseFollower(Component& follower);
    void RemovePoseFollower(Component& follower);
    /// The components that follow this object's own pose, in the order they began to.
    const std::vector<Component*>& PoseFollowers() const { return followers_; }
    /// Whether anything follows the pose of this object or of one below it.
    bool HasPoseFollowerBelow() const { return followersBelow_ > 0; }

    // ----- components
    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(DeclaredComponent<T>, "a component class declares itself with SUNBED_COMPONENT");
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    /// Adds a component made elsewhere (by the scene loader or a clone).
    void Attach(std::shared_ptr<Component> component);
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// The first T on this object or below it (depth first, inactive ones included).
    template <class T>
    T* GetInChildren() const {
        if (T* t = Get<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetInChildren<T>()) return t;
        return nullptr;
    }
    /// The first T on this object or above it.
    template <class T>
    T* GetInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->Get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;

    void RefreshActivity();  // recomputes activeInHierarchy below here and runs the callbacks
    std::shared_ptr<Object> DetachFromParent();
    void MarkTemplate(bool isTemplate);  // this subtree now lives among the templates, or no longer
    void Moved() {
        poseStamp_ = ++poseClock_;
        if (followersBelow_ > 0 && movedIndex_ == kUnlisted) ListAsMoved();
    }
    void Rescaled() {
        Moved();
        scaleStamp_ = poseStamp_;
    }
    void ListAsMoved();
    void CountFollowersAbove(int delta);  // this object's followers, on the objects above it
    // Bit for bit, so that a zero that changes its sign still counts as a change.
    template <class V>
    static bool Same(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }

    Scene* scene_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the scene attaches the object to a live tree
    bool isTemplate_ = false;
    bool destroyPending_ = false;
    Object* parent_ = nullptr;  // the parent owns this object
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // The game runs its scenes on one thread; the clock only ever rises, so one count serves them all.
    inline static uint64_t poseClock_ = 0;
    uint64_t poseStamp_ = ++poseClock_;  // when the local transform or the parent last changed
    uint64_t scaleStamp_ = poseStamp_;   // when the local scale or the parent last changed
    mutable glm::mat4 toWorld_{1.0f}, toLocal_{1.0f};
    mutable uint64_t toWorldAt_ = 0, toLocalAt_ = 0;  // the pose clock when they were made
    std::vector<Component*> followers_;               // of the pose of this object
    uint32_t followersBelow_ = 0;                     // on this object and every one below it
    static constexpr uint32_t kUnlisted = UINT32_MAX;
    uint32_t movedIndex_ = kUnlisted;  // where it stands in the scene's list of moved objects
};

}  // namespace sunbed
