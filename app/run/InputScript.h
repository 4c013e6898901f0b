#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace sunbed {

/// Touch and app events replayed at given game times, read from a JSON-lines file:
/// {"t": 0.5, "type": "press", "x": 270, "y": 300}; types press, drag, release, pause, resume, quit.
class InputScript {
public:
    struct Timed {
        double t;
        InputEvent event;
    };

    /// Throws SceneError naming the file, the line and the reason.
    static InputScript Load(const std::string& path);
    /// Input files above this size are refused unread: a drag in every frame of an hour is about 11 MB.
    static constexpr size_t kMaxFileBytes = 64 << 20;
    /// The latest time an event may have, as for --seconds.
    static constexpr double kMaxSeconds = 1e7;
    static InputScript Parse(const std::string& text, const std::string& file);

    /// The events whose time has come by `time`, in file order (equal times keep their order).
    std::vector<InputEvent> Due(double time);
    bool Empty() const { return next_ >= events_.size(); }

private:
    std::vector<Timed> events_;
    size_t next_ = 0;
};

}  // namespace sunbed
