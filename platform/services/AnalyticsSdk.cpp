/*
 * Keeps progression events in memory, offers them as a section of the state dump and appends each
 * to a file opened at the first event.
 */
#include "platform/services/AnalyticsSdk.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace sunbed {

namespace {
Json ToJson(const AnalyticsSdk::Event& e) { return {{"status", e.status}, {"name", e.name}, {"time", e.time}}; }
}  // namespace

AnalyticsSdk::AnalyticsSdk(Scene& scene, std::string file) : scene_(scene), path_(std::move(file)) {
    // The section captures this object and reads its events at dump time, so the destructor must
    // remove it.
    scene_.dumpSections["analytics"] = [this] {
        Json all = Json::array();
        for (const Event& e : events_) all.push_back(ToJson(e));
        return all;
    };
}

AnalyticsSdk::~AnalyticsSdk() {
    scene_.dumpSections.erase("analytics");
    if (file_) std::fclose(file_);
}

void AnalyticsSdk::Initialise() { initialised_ = true; }

void AnalyticsSdk::ProgressionEvent(const std::string& status, const std::string& name) {
    events_.push_back({status, name, scene_.clock.time});
    Append(events_.back());
}

void AnalyticsSdk::Append(const Event& event) {
    // After one failure no further write is tried, which limits the log to one line; events still
    // collect in memory.
    if (path_.empty() || failed_) return;
    if (!file_) {
        // An error here is not reported itself: if the folder is missing, the open below fails.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
        file_ = std::fopen(path_.c_str(), "a");
    }
    const std::string line = ToJson(event).dump() + "\n";
    if (!file_ || std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        failed_ = true;
        scene_.log.Write("Analytics events are not written: cannot write " + path_);
    }
}

}  // namespace sunbed
