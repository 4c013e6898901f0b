#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/core/Reflection.h"

namespace sunbed {

class Object;
class Scene;

/// What a finger or the mouse did on the screen, in pixels from the bottom-left corner.
struct PointerEvent {
    glm::vec2 position{0.0f};
};

/// A part of a scene object: an engine component or a game behaviour. It receives the lifecycle
/// callbacks; the default callbacks do nothing, and a component that does not override its
/// each-frame or physics step costs nothing per frame.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// The registered type name, as written in scene files.
    virtual const char* TypeName() const = 0;
    /// A default-constructed component of the same type (clones copy the settings into it).
    virtual std::shared_ptr<Component> NewOfSameType() const = 0;
    /// Declares the fields once, for loading, clones, the state dump and the inspector.
    virtual void Reflect(Reflector&) {}

    Object& GetObject() const { return *object_; }
    Scene& GetScene() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lifecycle, called by the scene.
    virtual void Create() {}      ///< once, when the object first becomes active
    virtual void FirstFrame() {}  ///< once, at the start of the next frame
    virtual void EachFrame() { eachFrameOverridden_ = false; }
    virtual void PhysicsStep() { physicsStepOverridden_ = false; }
    virtual void WhenEnabled() {}   ///< after creation, and on each re-enable or re-activation
    virtual void WhenDisabled() {}  ///< on disable, deactivation and destruction
    virtual void AppPause(bool /*paused*/) {}
    virtual void TriggerEnter(Object& /*other*/) {}
    virtual void TriggerLeave(Object& /*other*/) {}
    virtual void PointerPress(const PointerEvent&) { pointerOverridden_ = false; }
    virtual void PointerDrag(const PointerEvent&) {}
    virtual void PointerRelease(const PointerEvent&) {}
    /// An animation event of the animator on this object names `method`: a behaviour that exposes
    /// that method to animation data runs it and returns true (a switch over the names it exposes).
    virtual bool AnimationEvent(const std::string& /*method*/) { return false; }

private:
    friend class Object;
    friend class Scene;
    friend class Scheduler;

    Object* object_ = nullptr;  // the owner outlives its components
    bool enabled_ = true;
    bool created_ = false;
    bool firstFrameDone_ = false;
    bool firstFrameQueued_ = false;
    bool live_ = false;  // enabled and active in the hierarchy, as last told by WhenEnabled/WhenDisabled
    bool eachFrameOverridden_ = true;
    bool physicsStepOverridden_ = true;
    bool pointerOverridden_ = true;
    uint32_t firstTask_ = UINT32_MAX;  // head of this component's frame tasks in the scheduler
};

/// Declares the type name and the factory of a component class; put it in the class body.
#define SUNBED_COMPONENT(Type)                                                                               \
public:                                                                                                      \
    static constexpr const char* kTypeName = #Type;                                                          \
    const char* TypeName() const override { return kTypeName; }                                              \
    std::shared_ptr<::sunbed::Component> NewOfSameType() const override { return std::make_shared<Type>(); } \
                                                                                                             \
private:

}  // namespace sunbed
