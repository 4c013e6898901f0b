#include "catalogue/Figure.h"

#include <string>

namespace sunbed {

Figure FigureOf(const Object& object) {
    const std::string& name = object.Name();
    if (name == "Character") return Figure::kPlayer;
    if (name == "BotNew(Clone)") return Figure::kVisitor;
    if (name == "AdditionalManager(Clone)") return Figure::kManager;
    if (name == "AdditionalManagerSerfing(Clone)") return Figure::kSurfManager;
    return Figure::kNone;
}

}  // namespace sunbed
