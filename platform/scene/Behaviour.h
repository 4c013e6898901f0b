#pragma once

#include <string>

#include "platform/core/Clock.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/ReflectRef.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Task.h"

namespace sunbed {

/// A game behaviour: a component that runs frame tasks and reaches the scene's services.
class Behaviour : public Component {
public:
    /// Starts a frame task owned by this behaviour; its first step runs now. A behaviour on an
    /// inactive object starts nothing and gets an empty handle.
    TaskHandle StartTask(Task task);
    /// Stops the task if the handle names one, and clears the handle.
    static void StopTask(TaskHandle& handle) { handle.Stop(); }
    void StopAllTasks();

    const Clock& Time() const;
    DebugLog& Log() const;
    Random& Rand() const;
};

/// A task handle is run-time state: the dump shows whether it runs.
template <>
struct FieldTraits<TaskHandle> {
    static constexpr bool holdsRefs = false;
    static void ToJson(const TaskHandle& h, Json& out) { ScalarToJson(h.Running(), out); }
    static void FromJson(TaskHandle&, const Json&, LoadContext&, const std::string& pointer) {
        ThrowFieldError(pointer, "a frame task handle cannot be set from a file");
    }
    static void Remap(TaskHandle&, const RefRemap&) {}
};

/// Registers `self` in a single-instance slot. If another live instance holds it, the slot is
/// kept, the line "More than one instance of <object name> found!" is logged and false returned.
template <class T>
bool ClaimSlot(Ref<T>& slot, T& self) {
    if (slot && slot.get() != &self) {
        self.Log().Write("More than one instance of " + self.GetObject().Name() + " found!");
        return false;
    }
    slot = &self;
    return true;
}

}  // namespace sunbed
