#pragma once

#include <optional>
#include <string>

#include "platform/scene/Scene.h"

namespace sunbed {

/// The player's data folder (where the save lives) and small files kept in it.
class UserData : public SceneSystem {
public:
    /// The folder; empty: the default folder of the user's data.
    explicit UserData(std::string folder);

    const std::string& Folder() const { return folder_; }
    /// $XDG_DATA_HOME/sunbed, or ~/.local/share/sunbed.
    static std::string DefaultFolder();

    /// The whole content of a file of the folder, or nothing if it cannot be read.
    std::optional<std::string> Read(const std::string& name) const;
    /// Replaces a file of the folder so that a crash leaves either the old or the new content;
    /// creates the folder if needed. False if it cannot be written.
    bool Write(const std::string& name, const std::string& content) const;

private:
    std::string folder_;
};

}  // namespace sunbed
