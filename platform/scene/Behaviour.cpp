/*
 * Passes a behaviour's calls on to the scene that holds its object, where the tasks, clock, log
 * and random numbers live, so the behaviour must be attached to an object first.
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/Scene.h"

namespace sunbed {

TaskHandle Behaviour::StartTask(Task task) {
    if (!GetObject().ActiveInHierarchy()) {
        Log().Write("A frame task of " + GetObject().Name() + " was not started: the object is inactive");
        return {};
    }
    return GetScene().Tasks().Start(std::move(task), *this);
}

void Behaviour::StopAllTasks() { GetScene().Tasks().StopAllOf(*this); }

const Clock& Behaviour::Time() const { return GetScene().clock; }

DebugLog& Behaviour::Log() const { return GetScene().log; }

Random& Behaviour::Rand() const { return GetScene().random; }

}  // namespace sunbed
