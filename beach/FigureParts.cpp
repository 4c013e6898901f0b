/*
 * Declares four optional child renderers below the path it is given and returns references to
 * those declarations, not renderers.
 */
#include "beach/FigureParts.h"

#include "platform/render/SkinnedRenderer.h"

namespace sunbed {

FigureParts FigureParts::Declare(const PartLookup& figure) {
    auto part = [&figure](const char* name) -> const PartLookup& {
        return DeclarePart(PartLookup(figure).Child(name).With<SkinnedRenderer>().Optional());
    };
    return {part("skin"), part("shorts"), part("hair"), part("glasses")};
}

}  // namespace sunbed
