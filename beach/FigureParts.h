#pragma once

#include "platform/scene/PartLookup.h"

namespace sunbed {

/// The renderers of a figure that carry a visitor's looks, declared for one owner's path to the figure.
/// A visitor hands its looks over to the figures that stand in for it; every owner copes without them.
struct FigureParts {
    const PartLookup& skin;
    const PartLookup& shorts;
    const PartLookup& hair;
    const PartLookup& glasses;

    /// Declares the children "skin", "shorts", "hair" and "glasses" of `figure`, each with a SkinnedRenderer.
    static FigureParts Declare(const PartLookup& figure);
};

}  // namespace sunbed
