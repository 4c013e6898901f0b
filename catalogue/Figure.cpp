/*
 * Tells figures apart by exact object name, so renaming an object or a template changes the
 * answer.
 */
#include "catalogue/Figure.h"

#include <string>

#include "platform/scene/Scene.h"

namespace sunbed {

Figure FigureOf(const Object& object) {
    const std::string& name = object.Name();
    if (name == "Character") return Figure::kPlayer;
    // The suffix is part of the match: an object named plain "BotNew" gives kNone.
    if (name == "BotNew(Clone)") return Figure::kVisitor;
    if (name == "AdditionalManager(Clone)") return Figure::kManager;
    if (name == "AdditionalManagerSerfing(Clone)") return Figure::kSurfManager;
    return Figure::kNone;
}

Object* FindPlayer(const Scene& scene) { return scene.FindPath("/Character"); }

}  // namespace sunbed
