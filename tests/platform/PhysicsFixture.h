#pragma once

// Small physics scenes built in code: a floor, walls, triggers and bodies, run at a fixed frame step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Physics.h"

namespace sunbed::test {

/// Records the trigger reports that its object receives, as "<tag> enter <other>" or "<tag> leave <other>".
class TriggerLog : public Component {
    SUNBED_COMPONENT(TriggerLog)
public:
    std::string tag;
    std::vector<std::string>* log = nullptr;

    void TriggerEnter(Object& other) override { log->push_back(tag + " enter " + other.Name()); }
    void TriggerLeave(Object& other) override { log->push_back(tag + " leave " + other.Name()); }
};

struct PhysicsScene : ::testing::Test {
    static constexpr float kStep = 1.0f / 60.0f;

    PhysicsScene() { InstallPhysics(scene, registry); }

    void Frames(int n, float step = kStep) {
        for (int i = 0; i < n; ++i) scene.Frame(step);
    }

    /// A static solid box, or a trigger when `trigger` is set, with a log of its reports.
    Object& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger = false) {
        Object& o = scene.CreateObject(name);
        o.SetPosition(position);
        auto& box = o.Add<BoxVolume>();
        box.size = size;
        box.isTrigger = trigger;
        if (trigger) {
            auto& t = o.Add<TriggerLog>();
            t.tag = name;
            t.log = &log;
        }
        return o;
    }
    Object& Trigger(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        return Box(name, position, size, true);
    }
    /// A floor whose top is at height 0.
    Object& Floor() { return Box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }

    /// A kinematic figure: a capsule of radius 0.5 and height 2 standing on the ground at `position`.
    Object& Figure(const std::string& name, const glm::vec3& position) {
        Object& o = scene.CreateObject(name);
        o.SetPosition(position);
        o.Add<PhysicsBody>().kinematic = true;
        auto& capsule = o.Add<CapsuleVolume>();
        capsule.centre = {0, 1, 0};
        return o;
    }
    Object& Player(const glm::vec3& position) {
        Object& o = Figure("Character", position);
        o.Add<CharacterMover>();
        return o;
    }
    /// A dynamic box of the given edge.
    Object& Brick(const std::string& name, const glm::vec3& position, float edge = 0.4f) {
        Object& o = scene.CreateObject(name);
        o.SetPosition(position);
        o.Add<PhysicsBody>();
        o.Add<BoxVolume>().size = glm::vec3(edge);
        return o;
    }

    /// Moves `o` by `velocity` each frame, as a frame task of game code would, for `frames` frames.
    void Walk(Object& o, const glm::vec3& velocity, int frames, float step = kStep) {
        for (int i = 0; i < frames; ++i) {
            o.Translate(velocity * step);
            scene.Frame(step);
        }
    }

    Scene scene;
    ComponentRegistry registry;
    std::vector<std::string> log;
};

}  // namespace sunbed::test
