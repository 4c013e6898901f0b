/*
 * Keeps a scene node consistent as it is moved, reparented and switched on or off. Local values
 * are what a node stores; world values are worked out up the parent chain, and the two matrices
 * are cached against stamps from one shared clock. Each change of pose raises that clock and, when
 * something follows the node or one below it, lists the node with its scene. Reparenting touches
 * all of this, so it runs in a fixed order that ends with the activity callbacks.
 */
#include "platform/scene/Object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Maths.h"
#include "platform/scene/Scene.h"

namespace sunbed {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() {
    // Clears the slot instead of erasing it, because the other listed objects remember their own
    // indices; the list can therefore hold nulls.
    if (movedIndex_ != kUnlisted) scene_->moved_[movedIndex_] = nullptr;
}

std::string Object::Path() const {
    std::vector<const Object*> chain;
    const Object* o = this;
    for (; o->parent_; o = o->parent_) chain.push_back(o);
    // The topmost object gives just the prefix, not its name: Pad under Resort under the root
    // gives "/Resort/Pad", and the root itself "/".
    std::string path = o->isTemplate_ ? "@" : "/";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += "/";
        path += (*it)->name_;
    }
    return path;
}

// ----- activity

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivity();
}

void Object::RefreshActivity() {
    // Without a parent the result is false, so this can never switch on a tree's topmost object.
    const bool active = activeSelf_ && !isTemplate_ && parent_ && parent_->activeInHierarchy_;
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    const auto components = components_;  // callbacks may add components
    for (auto& c : components) {
        // The nested call has already dealt with the newer state; going on would hand the
        // remaining components an outdated one.
        if (activeInHierarchy_ != active) return;  // a callback switched us back
        if (active)
            scene_->Activate(*c);
        else
            scene_->Deactivate(*c);
    }
    const auto children = children_;  // callbacks may reparent children
    for (auto& child : children)
        if (child->parent_ == this) child->RefreshActivity();
}

// ----- hierarchy

void Object::SetParent(Object* parent, bool keepWorldPose) {
    // With no parent given, a template stays among the templates instead of coming alive under the
    // scene root.
    Object* target = parent ? parent : (isTemplate_ ? scene_->templates_.get() : scene_->root_.get());
    // Moving an object under itself or its own descendant is ignored: the loop it makes would trap
    // every walk up the parents.
    if (target == parent_ || target->IsInside(*this)) return;
    // Read before detaching, since without a parent these return the local values.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    std::shared_ptr<Object> self = DetachFromParent();
    parent_ = target;
    // Walks up from the new parent_, so it must follow that assignment.
    CountFollowersAbove(1);
    Rescaled();
    target->children_.push_back(std::move(self));
    MarkTemplate(target->isTemplate_);
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = parent_->LossyScale();
        // World scale 6 under a parent of -2 gives 6 / 2 * -1 = -3. The floor avoids dividing by
        // zero; on an axis where the parent is 0, the sign makes the local scale 0.
        localScale_ = scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
        Rescaled();
    }
    // Comes last so that callbacks see the final parent, template mark and pose.
    RefreshActivity();
}

void Object::MarkTemplate(bool isTemplate) {
    isTemplate_ = isTemplate;
    for (auto& child : children_) child->MarkTemplate(isTemplate);
}

std::shared_ptr<Object> Object::DetachFromParent() {
    // Once erased from the siblings, the object may have no other owner; dropping the returned
    // pointer can destroy it.
    std::shared_ptr<Object> self = shared_from_this();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), self));
        CountFollowersAbove(-1);
        parent_ = nullptr;
        Rescaled();
    }
    return self;
}

// ----- followers of the pose

void Object::ListAsMoved() {
    movedIndex_ = static_cast<uint32_t>(scene_->moved_.size());
    scene_->moved_.push_back(this);
}

void Object::AddPoseFollower(Component& follower) {
    followers_.push_back(&follower);
    // Counted on every ancestor too, so that a move higher up knows in one test whether anything
    // below follows. The pointer is not owned: remove the follower before it is destroyed.
    for (Object* o = this; o; o = o->parent_) ++o->followersBelow_;
}

// Call once for each add: the counts drop by one even when the follower is not found.
void Object::RemovePoseFollower(Component& follower) {
    std::erase(followers_, &follower);
    for (Object* o = this; o; o = o->parent_) --o->followersBelow_;
}

void Object::CountFollowersAbove(int delta) {
    if (followersBelow_ == 0) return;
    const auto count = static_cast<int>(followersBelow_) * delta;
    // The unsigned sum wraps, so a negative count subtracts: 5 plus -3 leaves 2.
    for (Object* o = parent_; o; o = o->parent_) o->followersBelow_ += count;
}

// Hides the scene's own root objects, so their transforms never enter a world pose.
Object* Object::Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }

Object* Object::Find(const std::string& name) const {
    for (auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

size_t Object::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

bool Object::IsInside(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

// ----- transform

glm::vec3 Object::LocalEulerAngles() const { return QuatToEuler(localRotation_); }

void Object::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

// Both matrices are kept until this object or one above it changes: most objects stand still, and game code
// asks for positions all the time. Made again, they come out the same, bit for bit.
glm::mat4 Object::LocalToWorld() const {
    // Stamps start at 1 and toWorldAt_ at 0, so the first call computes the matrix.
    if (!PoseChangedSince(toWorldAt_)) return toWorld_;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    toWorld_ = Parent() ? parent_->LocalToWorld() * local : local;
    toWorldAt_ = poseClock_;
    return toWorld_;
}

glm::mat4 Object::WorldToLocal() const {
    if (!PoseChangedSince(toLocalAt_)) return toLocal_;
    toLocal_ = glm::inverse(LocalToWorld());
    toLocalAt_ = poseClock_;
    return toLocal_;
}

glm::vec3 Object::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Object::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Object::Position() const { return Parent() ? parent_->TransformPoint(localPosition_) : localPosition_; }

glm::quat Object::Rotation() const { return Parent() ? parent_->Rotation() * localRotation_ : localRotation_; }

glm::vec3 Object::EulerAngles() const { return QuatToEuler(Rotation()); }

// Multiplied axis by axis, without regard to rotation, so below a turned and unevenly scaled
// parent it is an approximation.
glm::vec3 Object::LossyScale() const { return Parent() ? parent_->LossyScale() * localScale_ : localScale_; }

void Object::SetPosition(const glm::vec3& world) {
    SetLocalPosition(Parent() ? parent_->InverseTransformPoint(world) : world);
}

void Object::SetRotation(const glm::quat& world) {
    SetLocalRotation(Parent() ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world);
}

void Object::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Object::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Object::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Object::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

// ----- components

void Object::Attach(std::shared_ptr<Component> component) {
    // Set before activation, whose callbacks may ask for the object. On an inactive object,
    // activation waits for RefreshActivity.
    component->object_ = this;
    components_.push_back(component);
    if (activeInHierarchy_) scene_->Activate(*component);
}

}  // namespace sunbed
