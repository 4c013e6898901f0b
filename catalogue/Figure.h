#pragma once

#include "platform/scene/Object.h"

namespace sunbed {

/// The figures of the resort that triggers and zones tell apart.
enum class Figure {
    kNone,        ///< anything else
    kPlayer,      ///< "Character"
    kVisitor,     ///< a clone of the visitor template
    kManager,     ///< a clone of the mattress manager template
    kSurfManager  ///< a clone of the surf manager template
};

/// Which figure `object` is. This is the one place that answers it: the scene names the player, and
/// the figures cloned at run time bear their templates' names.
Figure FigureOf(const Object& object);

/// Whether `object` is the player.
inline bool IsPlayer(const Object& object) { return FigureOf(object) == Figure::kPlayer; }

/// The player's object in `scene`, or null.
Object* FindPlayer(const Scene& scene);

}  // namespace sunbed
