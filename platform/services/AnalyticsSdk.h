#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace sunbed {

/// The analytics service as the game sees it: one initialisation call and progression events with
/// a status and a name. This stand-in sends nothing over a network: it keeps the events for the
/// state dump and appends each as one JSON line to a file in the player's data folder. A file that
/// cannot be written costs one log line and never stops the game.
class AnalyticsSdk : public SceneSystem {
public:
    struct Event {
        std::string status;
        std::string name;
        double time;  ///< game seconds when it was sent
    };

    /// `file` empty: keep the events in memory only.
    AnalyticsSdk(Scene& scene, std::string file);
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;
    ~AnalyticsSdk() override;

    void Initialise();
    bool Initialised() const { return initialised_; }
    void ProgressionEvent(const std::string& status, const std::string& name);
    const std::vector<Event>& Events() const { return events_; }

private:
    void Append(const Event& event);

    Scene& scene_;
    std::string path_;
    std::FILE* file_ = nullptr;
    bool initialised_ = false;
    bool failed_ = false;
    std::vector<Event> events_;
};

}  // namespace sunbed
