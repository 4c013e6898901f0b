#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Scene.h"

namespace sunbed {

class Renderer;
class SpriteRenderer;
class ParticleEffect;
class Camera;
class RenderingEnvironment;
class UiCanvas;
class UiElement;

/// The live components of one kind, for the renderer to walk without searching the scene graph.
template <class T>
class LiveList {
public:
    void Add(T& item) { items_.emplace_back(&item); }
    void Remove(T& item) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const Ref<T>& r) { return r.get() == &item; });
        if (it == items_.end()) return;
        *it = items_.back();
        items_.pop_back();
    }
    /// Visits the live items; items destroyed without being disabled are dropped.
    template <class F>
    void ForEach(F&& visit) const {
        for (size_t i = 0; i < items_.size();) {
            if (T* item = items_[i].get()) {
                visit(*item);
                ++i;
            } else {
                items_[i] = items_.back();
                items_.pop_back();
            }
        }
    }
    T* First() const {
        for (const Ref<T>& r : items_)
            if (T* item = r.get()) return item;
        return nullptr;
    }
    size_t Size() const { return items_.size(); }

private:
    mutable std::vector<Ref<T>> items_;
};

/// The scene's rendering data as the window's renderer reads it: every live renderer, sprite,
/// particle effect, camera, light setting and UI element. Headless runs keep it too.
class RenderingSystem : public SceneSystem {
public:
    LiveList<Renderer> renderers;
    LiveList<SpriteRenderer> sprites;
    LiveList<ParticleEffect> particles;
    LiveList<Camera> cameras;
    LiveList<RenderingEnvironment> environments;
    LiveList<UiCanvas> canvases;
    LiveList<UiElement> uiElements;

    /// The rendering system of the component's scene, or null when rendering is not installed.
    static RenderingSystem* Of(const Component& c) { return c.GetScene().System<RenderingSystem>(); }
};

}  // namespace sunbed
