/*
 * Keeps one game's object tree, clones and destroys its objects, and takes components through
 * creation, activity and the frame. Objects hang under one of two hidden roots, an active one for
 * the playing scene and an inactive one for templates. Activate creates a component once, enters
 * it in the lists its callbacks ask for and queues its first-frame step; Frame then walks those
 * lists and passes over components that are not live. Destroy only queues an object, and
 * RunDestroys frees it at the end of the frame.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace sunbed {

// ----- component lists

template <class F>
void Scene::ComponentList::ForEach(F&& visit) {
    // The size is fixed before the first visit, so components a visit adds wait for the next pass.
    // With A, a destroyed entry and C, C moves to index 1, kept ends at 2 and the erase removes
    // index 2 alone, leaving later additions in place.
    const size_t n = items_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Component* c = items_[i].get();
        if (!c) continue;
        visit(*c);
        if (kept != i) items_[kept] = std::move(items_[i]);  // index again: the visit may have grown the list
        ++kept;
    }
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(kept), items_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Scene::ComponentList::DropDestroyed() {
    ForEach([](Component&) {});
}

// ----- construction

Scene::Scene(uint32_t seed)
    : random(seed),
      root_(std::make_shared<Object>(*this, "")),
      templates_(std::make_shared<Object>(*this, "")),
      scheduler_(clock, [this](const std::string& line) { log.Write(line); }) {
    root_->activeInHierarchy_ = true;
    templates_->isTemplate_ = true;
}

// Left to the members' own reverse order, systems_ would go before the scheduler and both object
// trees, so the teardown is spelled out.
Scene::~Scene() {
    scheduler_.StopAll();  // task frames may hold references into objects: end them first
    root_.reset();
    templates_.reset();
    systems_.clear();  // components may still talk to their systems while they go
}

// ----- objects

void Scene::BeginLoad() {
    root_->activeInHierarchy_ = false;
    // The two counts mark where AbortLoad stops: with 3 top-level objects here and 5 at the
    // failure, the last 2 are discarded.
    loadRoots_ = root_->children_.size();
    loadTemplates_ = templates_->children_.size();
}

void Scene::EndLoad() {
    root_->activeInHierarchy_ = true;
    // Creation steps run in this loop and may add or remove top-level objects, so it walks a copy,
    // which also keeps each object alive until its turn.
    const auto roots = root_->children_;
    for (auto& o : roots) o->RefreshActivity();
}

void Scene::AbortLoad() {
    root_->activeInHierarchy_ = true;
    // What the file made comes after what was there before the load.
    while (root_->children_.size() > loadRoots_) Discard(*root_->children_.back());
    while (templates_->children_.size() > loadTemplates_) Discard(*templates_->children_.back());
    DropDestroyedComponents();
}

Object& Scene::CreateObject(std::string name, Object* parent) {
    auto object = std::make_shared<Object>(*this, std::move(name));
    Object* target = parent ? parent : root_.get();
    object->parent_ = target;
    object->isTemplate_ = target->isTemplate_;
    target->children_.push_back(object);
    object->RefreshActivity();
    return *object;
}

void Scene::TakeMovedObjects(std::vector<Object*>& out) {
    out.clear();
    std::swap(out, moved_);
    std::erase(out, nullptr);
    for (Object* o : out) o->movedIndex_ = Object::kUnlisted;
}

Object& Scene::CreateTemplate(std::string name) {
    Object& t = CreateObject(std::move(name), templates_.get());
    return t;
}

namespace {
// Tests each child before its subtree and the subtree before the next sibling, so a match deep
// under the first child wins over one on a later sibling. The starting object itself is not
// tested.
Object* FindDepthFirst(const Object& under, const std::string& name) {
    for (auto& child : under.Children()) {
        if (child->Name() == name) return child.get();
        if (Object* found = FindDepthFirst(*child, name)) return found;
    }
    return nullptr;
}

void VisitDepthFirst(Object& o, const std::function<void(Object&)>& visit) {
    visit(o);
    // Copied after the visit, so children the visit added are walked too, and changes deeper down
    // cannot upset this loop or free a child before its turn.
    const auto children = o.Children();
    for (auto& child : children) VisitDepthFirst(*child, visit);
}
}  // namespace

Object* Scene::Find(const std::string& name) const { return FindDepthFirst(*root_, name); }

Object* Scene::FindPath(const std::string& path) const {
    if (path.empty() || (path[0] != '/' && path[0] != '@')) return nullptr;
    Object* at = path[0] == '/' ? root_.get() : templates_.get();
    size_t start = 1;
    // For "/A/B" start goes from 1 to 3 to 5 and the loop ends at B. Going on while start equals
    // the length lets "/A/" reach the empty-part test, which gives A, while "/" and "/A//B" give
    // null.
    while (at && start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end == start) return end == path.size() && at != root_.get() && at != templates_.get() ? at : nullptr;
        at = at->Find(path.substr(start, end - start));
        start = end + 1;
    }
    return at == root_.get() || at == templates_.get() ? nullptr : at;
}

Object* Scene::FindTemplate(const std::string& name) const { return templates_->Find(name); }

const std::vector<std::shared_ptr<Object>>& Scene::Roots() const { return root_->Children(); }

const std::vector<std::shared_ptr<Object>>& Scene::Templates() const { return templates_->Children(); }

void Scene::ForEachObject(const std::function<void(Object&)>& visit) const {
    const auto roots = root_->Children();
    for (auto& o : roots) VisitDepthFirst(*o, visit);
}

// ----- clones

namespace {
class CloneMap : public RefRemap {
public:
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;

    // A target outside the copied tree is returned as it is, so a copy keeps pointing at the same
    // outside object as its original.
    Object* Map(Object* target) const override {
        auto it = objects.find(target);
        return it == objects.end() ? target : it->second;
    }
    Component* Map(Component* target) const override {
        auto it = components.find(target);
        return it == components.end() ? target : it->second;
    }
};

std::vector<FieldRef> Settings(Component& c) {
    std::vector<FieldRef> fields;
    LambdaReflector r([&](const char*, FieldRef f, FieldKind kind) {
        if (kind == FieldKind::Setting) fields.push_back(f);
    });
    c.Reflect(r);
    return fields;
}

void CopySettings(const Component& from, Component& to) {
    const auto source = Settings(const_cast<Component&>(from));
    const auto target = Settings(to);
    for (size_t i = 0; i < source.size() && i < target.size(); ++i)
        if (source[i].ops == target[i].ops) source[i].ops->copy(target[i].field, source[i].field);
}
}  // namespace

Object& Scene::Clone(const Object& original, Object* parent) {
    CloneMap map;
    std::vector<Component*> made;
    std::function<std::shared_ptr<Object>(const Object&)> copyTree = [&](const Object& src) {
        auto dst = std::make_shared<Object>(*this, src.name_);
        dst->activeSelf_ = src.activeSelf_;
        dst->localPosition_ = src.localPosition_;
        dst->localRotation_ = src.localRotation_;
        dst->localScale_ = src.localScale_;
        dst->Rescaled();
        map.objects[&src] = dst.get();
        for (auto& c : src.components_) {
            std::shared_ptr<Component> copy = c->NewOfSameType();
            CopySettings(*c, *copy);
            copy->enabled_ = c->enabled_;
            copy->object_ = dst.get();
            map.components[c.get()] = copy.get();
            made.push_back(copy.get());
            dst->components_.push_back(std::move(copy));
        }
        for (auto& child : src.children_) {
            auto childCopy = copyTree(*child);
            childCopy->parent_ = dst.get();
            dst->children_.push_back(std::move(childCopy));
        }
        return dst;
    };
    std::shared_ptr<Object> clone = copyTree(original);
    // Remapping waits until the whole tree is copied, since a field may point at something copied
    // later. A child's field that named its parent now names the parent's copy.
    for (Component* c : made) RemapFields([c](Reflector& r) { c->Reflect(r); }, map);
    clone->name_ += "(Clone)";

    // The copy is linked in only when complete, so cloning under the original itself does not copy
    // the copy. RefreshActivity comes last, because creation steps run in it and may follow
    // references.
    Object* target = parent ? parent : root_.get();
    clone->parent_ = target;
    clone->MarkTemplate(target->isTemplate_);
    target->children_.push_back(clone);
    clone->RefreshActivity();
    return *clone;
}

void Scene::Destroy(Object& object) {
    // A second call for the same object does nothing, and the two hidden roots cannot be
    // destroyed.
    if (object.destroyPending_ || &object == root_.get() || &object == templates_.get()) return;
    object.destroyPending_ = true;
    destroys_.emplace_back(&object);
}

// ----- component lifecycle

void Scene::Activate(Component& c) {
    // The flag is set before Create so that a nested call does not create twice. A disabled
    // component is created too, but goes live only once enabled under an active object.
    if (!c.created_) {
        c.created_ = true;
        Register(c);
        c.Create();
    }
    if (c.enabled_ && !c.live_ && c.object_->activeInHierarchy_) {
        c.live_ = true;
        c.WhenEnabled();
        QueueFirstFrame(c);
    }
}

void Scene::Deactivate(Component& c) {
    if (c.live_) {
        c.live_ = false;
        c.WhenDisabled();
    }
    // Outside the test, because a component that is created but not live may still have tasks.
    scheduler_.StopAllOf(c);
}

void Scene::Register(Component& c) {
    const Callbacks wanted = c.DeclaredCallbacks();
    all_.Add(c);
    if (wanted.eachFrame) eachFrame_.Add(c);
    if (wanted.physicsStep) physicsStep_.Add(c);
    if (wanted.pointer) pointer_.Add(c);
}

void Scene::QueueFirstFrame(Component& c) {
    if (c.firstFrameDone_ || c.firstFrameQueued_) return;
    c.firstFrameQueued_ = true;
    firstFrames_.emplace_back(&c);
}

// ----- the frame

void Scene::Frame(double step) {
    if (standStill) return StillFrame();
    clock.Advance(step);                   // 1
    RunFirstFrames();                      // 2
    RunPhysicsSteps();                     // 3
    DeliverInput();                        // 4
    eachFrame_.ForEach([](Component& c) {  // 5
        // A component that went live after step 2 of this frame has not had its first-frame step
        // and waits for the next frame.
        if (c.live_ && c.firstFrameDone_) c.EachFrame();
    });
    scheduler_.ResumeFrameWaits();  // 6
    for (auto& s : systems_) s->LateFrame(clock.delta);
    if (rendering)  // 7
        for (auto& s : systems_) s->Render();
    scheduler_.ResumeEndOfFrameWaits();  // 8
    RunDestroys();                       // 9
}

void Scene::CatchUp() {
    for (auto& s : systems_) s->CatchUp();
}

void Scene::StillFrame() {
    DeliverInput();
    for (auto& s : systems_) s->LateFrame(0.0f);  // sound levels follow the sliders at once
    if (rendering)
        for (auto& s : systems_) s->Render();
    RunDestroys();
}

void Scene::RunFirstFrames() {
    firstFramesSwap_.clear();
    // Swapped out so that components queued by a first-frame step land in the other list and run
    // next frame, not in this loop.
    std::swap(firstFrames_, firstFramesSwap_);
    for (auto& ref : firstFramesSwap_) {
        Component* c = ref.get();
        if (!c) continue;
        c->firstFrameQueued_ = false;
        if (!c->live_ || c->firstFrameDone_) continue;  // queued again when it becomes live
        c->firstFrameDone_ = true;
        c->FirstFrame();
    }
}

void Scene::RunPhysicsSteps() {
    // Multiplying the step count, not adding up times, keeps rounding errors from piling up. Step
    // 0 falls at time 0: with a fixed step of 0.02, say, and a time of 0.05, the steps at 0, 0.02
    // and 0.04 run and the one at 0.06 waits.
    while (static_cast<double>(physicsSteps_) * Clock::kFixedStep <= clock.time + Clock::kTolerance) {
        physicsStep_.ForEach([](Component& c) {
            if (c.live_ && c.firstFrameDone_) c.PhysicsStep();
        });
        for (auto& s : systems_) s->FixedStep(Clock::kFixedStep);
        ++physicsSteps_;
    }
}

void Scene::DeliverInput() {
    // Moved out first, so events queued by a handler wait for the next frame.
    const auto events = std::move(input_);
    input_.clear();
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::Press:
            case InputEvent::Type::Drag:
            case InputEvent::Type::Release:
                DeliverPointer(e);
                break;
            case InputEvent::Type::Pause:
                SendAppPause(true);
                break;
            case InputEvent::Type::Resume:
                SendAppPause(false);
                break;
            case InputEvent::Type::Quit:
                break;  // the runner ends the run
        }
    }
}

void Scene::DeliverPointer(const InputEvent& e) {
    const PointerEvent pointer{e.position};
    pointer_.ForEach([&](Component& c) {
        if (!c.live_) return;
        if (e.type == InputEvent::Type::Press)
            c.PointerPress(pointer);
        else if (e.type == InputEvent::Type::Drag)
            c.PointerDrag(pointer);
        else
            c.PointerRelease(pointer);
    });
}

void Scene::SendAppPause(bool paused) {
    all_.ForEach([&](Component& c) {
        if (c.live_) c.AppPause(paused);
    });
}

namespace {
size_t CountComponents(const Object& o) {
    size_t n = o.Components().size();
    for (auto& child : o.Children()) n += CountComponents(*child);
    return n;
}
}  // namespace

void Scene::RunDestroys() {
    while (!destroys_.empty()) {
        // Disabling callbacks may destroy more objects, so batches run until none is left. An
        // object freed with its parent earlier in the batch reads as null here.
        const auto batch = std::move(destroys_);
        destroys_.clear();
        for (auto& ref : batch)
            if (Object* o = ref.get()) Discard(*o);
    }
    // A destroyed component's memory stays allocated while a list still refers to it. Dropping them once they
    // make up a quarter of the lists keeps that memory bounded at a cost that stays constant per destroy.
    if (destroyedSinceDrop_ > 0 && destroyedSinceDrop_ * 4 >= all_.Size()) DropDestroyedComponents();
}

void Scene::Discard(Object& o) {
    destroyedSinceDrop_ += CountComponents(o);
    o.activeSelf_ = false;
    o.RefreshActivity();   // disables its components and ends their tasks
    o.DetachFromParent();  // the last owner lets go: the subtree and its components are freed
}

// With 100 tracked entries and 24 destroyed, 96 is below 100 and RunDestroys waits; the 25th
// brings it here.
void Scene::DropDestroyedComponents() {
    for (ComponentList* list : {&all_, &eachFrame_, &physicsStep_, &pointer_}) list->DropDestroyed();
    destroyedSinceDrop_ = 0;
}

}  // namespace sunbed
