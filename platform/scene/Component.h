#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Reflection.h"

namespace sunbed {

class Object;
class Scene;

/// What a finger or the mouse did on the screen, in pixels from the bottom-left corner.
struct PointerEvent {
    glm::vec2 position{0.0f};
};

/// The per-frame callbacks that a component class declares. The scene calls each-frame, physics-step
/// and pointer callbacks only on components whose class declares them, so the rest cost nothing per frame.
struct Callbacks {
    bool eachFrame = false;
    bool physicsStep = false;
    bool pointer = false;  ///< any of press, drag and release: the others keep their empty defaults
};

/// A part of a scene object: an engine component or a game behaviour. It receives the lifecycle
/// callbacks; the default callbacks do nothing.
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
    /// The per-frame callbacks its class declares, fixed when the class is compiled.
    virtual Callbacks DeclaredCallbacks() const = 0;
    /// Declares the fields once, for loading, clones, the state dump and the inspector.
    virtual void Reflect(Reflector&) {}
    /// Called after its settings may have been written through `Reflect` at run time (the inspector).
    virtual void SettingsWritten() {}

    Object& GetObject() const { return *object_; }
    Scene& GetScene() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lifecycle, called by the scene.
    virtual void Create() {}        ///< once, when the object first becomes active
    virtual void FirstFrame() {}    ///< once, at the start of the next frame
    virtual void EachFrame() {}     ///< each frame from its first frame on, if the class declares it
    virtual void PhysicsStep() {}   ///< each physics step from its first frame on, if the class declares it
    virtual void WhenEnabled() {}   ///< after creation, and on each re-enable or re-activation
    virtual void WhenDisabled() {}  ///< on disable, deactivation and destruction
    virtual void AppPause(bool /*paused*/) {}
    virtual void TriggerEnter(Object& /*other*/) {}
    virtual void TriggerLeave(Object& /*other*/) {}
    /// Pointer events, if the class declares any of the three.
    virtual void PointerPress(const PointerEvent&) {}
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
    bool live_ = false;                // enabled and active in the hierarchy, as last told by WhenEnabled/WhenDisabled
    uint32_t firstTask_ = UINT32_MAX;  // head of this component's frame tasks in the scheduler
};

/// The callbacks declared by a class whose members, as found from it, are these: a member that is still
/// Component's own is the empty default, one declared by the class or by a base in between is wanted.
template <auto eachFrame, auto physicsStep, auto press, auto drag, auto release>
constexpr Callbacks CallbacksOf() {
    constexpr auto declared = [](auto member, auto defaultMember) {
        return !std::is_same_v<decltype(member), decltype(defaultMember)>;
    };
    return {
        declared(eachFrame, &Component::EachFrame),
        declared(physicsStep, &Component::PhysicsStep),
        declared(press, &Component::PointerPress) || declared(drag, &Component::PointerDrag) ||
            declared(release, &Component::PointerRelease),
    };
}

/// Declares the type name, the factory and the per-frame callbacks of a component class; put it in the
/// body of every concrete component class (a subclass too, or its clones and callbacks are its base's).
#define SUNBED_COMPONENT(Type)                                                                                      \
public:                                                                                                             \
    static constexpr const char* kTypeName = #Type;                                                                 \
    using DeclaredType = Type;                                                                                      \
    const char* TypeName() const override { return kTypeName; }                                                     \
    std::shared_ptr<::sunbed::Component> NewOfSameType() const override { return std::make_shared<Type>(); }        \
    ::sunbed::Callbacks DeclaredCallbacks() const override {                                                        \
        return ::sunbed::CallbacksOf<&Type::EachFrame, &Type::PhysicsStep, &Type::PointerPress, &Type::PointerDrag, \
                                     &Type::PointerRelease>();                                                      \
    }                                                                                                               \
                                                                                                                    \
private:

/// True when T carries its own SUNBED_COMPONENT, so that its name, clones and callbacks are its own.
template <class T>
concept DeclaredComponent = std::is_same_v<typename T::DeclaredType, T>;

}  // namespace sunbed
