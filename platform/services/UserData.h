#pragma once

#include <optional>
#include <string>

#include "platform/scene/Scene.h"

namespace sunbed {

/// The player's data folder (where the save lives) and small files kept in it.
class UserData : public SceneSystem {
public:
    /// The folder; empty: the default folder of the user's data. Skipped files are noted in `log`.
    explicit UserData(std::string folder, DebugLog* log = nullptr);

    const std::string& Folder() const { return folder_; }
    /// $XDG_DATA_HOME/sunbed, or ~/.local/share/sunbed.
    static std::string DefaultFolder();

    /// Player files above this size are not read: nothing this game stores comes near it.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    /// The whole content of a file of the folder, or nothing if it cannot be read. A file that is not
    /// a regular file (a pipe would block the start) or is above kMaxFileBytes is skipped with one log line.
    std::optional<std::string> Read(const std::string& name) const;
    /// Replaces a file of the folder so that a crash leaves either the old or the new content;
    /// creates the folder if needed. False if it cannot be written.
    bool Write(const std::string& name, const std::string& content) const;

private:
    void Skip(const std::string& path, const std::string& reason) const;

    std::string folder_;
    DebugLog* log_;
};

}  // namespace sunbed
