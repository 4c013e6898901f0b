#pragma once

#include <cstdint>

namespace sunbed {

/// Item types index the catalogue's item templates and icons; the scene decides what most of them
/// are. These are the values that code gives a meaning of its own.
struct ItemType {
    static constexpr int32_t kMat = 0;   ///< laid tilted in its pick zone, carried three at a time
    static constexpr int32_t kSerf = 2;  ///< the surf board: a random board shape, carried alone

    /// Whether an item of this type, spawned in a pick zone, is measured by its mesh rather than by
    /// its collision box (the mat, the surf board and type 3; every other type uses its box).
    static constexpr bool MeasuredByMesh(int32_t type) { return type == kMat || type == kSerf || type == 3; }
};

}  // namespace sunbed
