#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Reflection.h"

namespace sunbed {

/// The procedurally drawn pictures of the game, written by name in scene files ("circle", "money").
enum class Sprite {
    None,
    Circle,
    Ring,
    Square,
    SquareFrame,
    Arrow,
    Money,
    Mat,
    SurfBoard,
    IceCream,
    Buff,
    Manager,
    Zone,
    Hand,
    MusicOn,
    MusicOff,
    SoundOn,
    SoundOff,
    Sparkle,
    Shadow,
    Gear,
    Cross,
};

constexpr int kSpriteCount = static_cast<int>(Sprite::Cross) + 1;

const char* SpriteName(Sprite sprite);

/// The sprite drawn into a square of `size` pixels: RGBA bytes, rows from the top, white where a
/// tint should colour it fully; "none" is fully transparent.
std::vector<uint8_t> DrawSprite(Sprite sprite, int size);

template <>
struct FieldTraits<Sprite> {
    static constexpr bool holdsRefs = false;
    static void Remap(Sprite&, const RefRemap&) {}
    static void ToJson(const Sprite& v, Json& out) { ScalarToJson(SpriteName(v), out); }
    static void FromJson(Sprite& v, const Json& j, LoadContext&, const std::string& p);
};

}  // namespace sunbed
