#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Random.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scheduler.h"

namespace sunbed {

/// An engine service that takes part in the frame (physics, animation, rendering, sound).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// One fixed physics step of Clock::kFixedStep seconds, after the physics-step callbacks.
    virtual void FixedStep(double /*step*/) {}
    /// After the frame tasks of the frame, before rendering (animation runs here).
    virtual void LateFrame(float /*delta*/) {}
    /// Rendering (windowed runs only).
    virtual void Render() {}
    /// Brings up to date what the system leaves for later while nothing is drawn, before the scene is
    /// read as a whole.
    virtual void CatchUp() {}
};

/// Touch and app events, delivered at step 4 of the frame.
struct InputEvent {
    enum class Type { Press, Drag, Release, Pause, Resume, Quit };
    Type type = Type::Press;
    glm::vec2 position{0.0f};
};

/// One running game: the scene graph, its templates, the frame loop and the engine services.
///
/// A frame runs these steps in order:
///  1. advance the clock;
///  2. first-frame steps of components that became live since the last frame, in creation order;
///  3. fixed physics steps (0, 1 or more): physics-step callbacks, then the systems' fixed steps;
///  4. input events (pointer press, drag, release; app pause and resume);
///  5. each-frame steps of every live component whose class declares one;
///  6. frame tasks: one-frame waits, then timed waits, each task at most once per frame;
///     then the systems' late step (animation);
///  7. rendering (windowed only);
///  8. end-of-frame waits;
///  9. deferred destroys.
class Scene {
public:
    explicit Scene(uint32_t seed = 1);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // ----- services
    Clock clock;
    DebugLog log;
    Random random;
    Scheduler& Tasks() { return scheduler_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systemIndex_[typeid(T)] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* System() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ----- objects
    /// A new object under `parent` (null: the scene root), active and with no components yet.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    /// A new, never-active template root, found by FindTemplate and in paths as "@name".
    Object& CreateTemplate(std::string name);
    /// The first live object with this name in the whole scene, depth first, or null.
    Object* Find(const std::string& name) const;
    /// The object at "/A/B" (from the scene root) or "@Template/B", or null.
    Object* FindPath(const std::string& path) const;
    Object* FindTemplate(const std::string& name) const;
    /// The top-level objects, in order.
    const std::vector<std::shared_ptr<Object>>& Roots() const;
    const std::vector<std::shared_ptr<Object>>& Templates() const;
    /// Visits every live object, depth first, parents before children.
    void ForEachObject(const std::function<void(Object&)>& visit) const;

    /// Copies an object or template under `parent` (null: the scene root), keeping the original's local
    /// placement. The copy is named after the original with "(Clone)" and its creation steps run inside this
    /// call; its first-frame steps run at the next frame.
    Object& Clone(const Object& original, Object* parent = nullptr);
    /// Removes the object and everything below it at the end of the frame.
    void Destroy(Object& object);

    // ----- the frame
    /// Runs one frame with the given time step, in seconds; while the game stands still, only the
    /// input, the late steps at a step of zero and the rendering run.
    void Frame(double step);
    /// Set while a panel holds the game (the settings panel): the clock, physics, first-frame and
    /// per-frame steps and frame tasks wait, while touches still reach the UI and it is drawn.
    bool standStill = false;
    void QueueInput(const InputEvent& event) { input_.push_back(event); }
    /// Tells every live component that the app is paused or resumed.
    void SendAppPause(bool paused);
    /// Set by windowed runs: rendering happens at step 7.
    bool rendering = false;
    /// Shows on the objects what a drawn frame would have shown (bones that no frame drew).
    void CatchUp();
    /// The screen (or window) size in pixels, for cameras and screen-space UI.
    glm::vec2 screenSize{540.0f, 960.0f};
    /// What the notch, the rounded corners and the home indicator take from each edge of the screen,
    /// in pixels: top, right, bottom, left. The HUD stays inside what is left.
    glm::vec4 safeArea{0.0f};

    /// Extra sections of the state dump, by name, added by services (the analytics events).
    std::map<std::string, std::function<Json()>> dumpSections;

    /// While loading, new top-level objects stay inactive; ending the load activates them in order,
    /// so creation steps run once every object and reference of the file is in place.
    void BeginLoad();
    void EndLoad();
    /// Ends a load that failed, at any point up to and including EndLoad: every top-level object and
    /// template made since BeginLoad goes at once, with its tasks, system entries and slots.
    void AbortLoad();

    /// Hands over the objects with a pose follower at or below them that moved, turned, scaled or changed parent
    /// since the last call, each once, in the order they first did; the list then starts again.
    void TakeMovedObjects(std::vector<Object*>& out);

    /// How many components the scene's lists hold, destroyed ones not yet dropped included.
    size_t TrackedComponents() const { return all_.Size(); }

private:
    friend class Object;
    friend class Component;

    // Components in creation order; a list drops members that were destroyed as it visits them.
    class ComponentList {
    public:
        void Add(Component& c) { items_.emplace_back(&c); }
        template <class F>
        void ForEach(F&& visit);
        void DropDestroyed();
        size_t Size() const { return items_.size(); }

    private:
        std::vector<Ref<Component>> items_;
    };

    void Activate(Component& c);    // the owner became active in the hierarchy
    void Deactivate(Component& c);  // the owner became inactive
    void Register(Component& c);    // once, at creation
    void QueueFirstFrame(Component& c);
    void StillFrame();
    void RunFirstFrames();
    void RunPhysicsSteps();
    void DeliverInput();
    void DeliverPointer(const InputEvent& event);
    void RunDestroys();
    void DropDestroyedComponents();
    void Discard(Object& object);  // at once, not at the end of the frame

    std::shared_ptr<Object> root_;       // always active; its children are the top-level objects
    std::shared_ptr<Object> templates_;  // never active
    Scheduler scheduler_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, SceneSystem*> systemIndex_;
    ComponentList all_, eachFrame_, physicsStep_, pointer_;
    std::vector<Ref<Component>> firstFrames_, firstFramesSwap_;
    std::vector<Ref<Object>> destroys_;
    std::vector<Object*> moved_;     // objects with pose followers, moved since TakeMovedObjects; gone ones null
    size_t destroyedSinceDrop_ = 0;  // components destroyed since the lists last dropped theirs
    size_t loadRoots_ = 0, loadTemplates_ = 0;  // how many there were when the load began
    std::vector<InputEvent> input_;
    int64_t physicsSteps_ = 0;
};

}  // namespace sunbed
