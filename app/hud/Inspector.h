#pragma once

#include "platform/core/Ref.h"

namespace sunbed {

class Object;
class Scene;

/// A HUD window of the scene's objects and their components' reflected fields, editable while the
/// game runs: numbers, flags, texts, vectors, colours, rotations and materials' colours.
class Inspector {
public:
    void Draw(Scene& scene, bool* open);

private:
    void Tree(Object& object);
    void Details(Object& object);

    Ref<Object> selected_;
};

}  // namespace sunbed
