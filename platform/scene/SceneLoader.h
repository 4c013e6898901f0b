#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace sunbed {

/// Reads a scene file into a scene: its templates, then its objects, then every reference; the
/// objects become active (and their creation steps run) only once the whole file has been read.
/// Bad data throws SceneError with the file, a JSON pointer to the faulty place and the reason; a load that
/// throws, while reading or in a creation step, leaves nothing of the file in the scene.
class SceneLoader {
public:
    SceneLoader(Scene& scene, const ComponentRegistry& registry) : scene_(scene), registry_(registry) {}

    /// Scene files above this size are refused unread: the shipped resort is under 300 kB.
    static constexpr size_t kMaxFileBytes = 64 << 20;

    void LoadFile(const std::string& path);
    /// Loads an already parsed document; `file` names it in errors.
    void Load(const Json& document, const std::string& file);

private:
    Scene& scene_;
    const ComponentRegistry& registry_;
};

/// Parses a whole JSON text; any fault throws SceneError naming `file`, with the line where known.
Json ParseJsonText(const std::string& text, const std::string& file);
/// The reason of a JSON reading fault, without the library's id and with the place where it can be found.
std::string JsonErrorReason(const std::string& text, const std::exception& e);

}  // namespace sunbed
