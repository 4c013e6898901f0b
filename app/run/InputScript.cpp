/*
 * Reads a JSON-lines script into a list of events sorted by time, then hands them out as the run's
 * time advances. Parse takes the text line by line through ParseLine, whose field errors it
 * rethrows with the file and line number. Due moves the cursor next_ over the sorted list, so an
 * event is given out once, and a later call with a smaller time brings nothing back.
 */
#include "app/run/InputScript.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/TextFile.h"
#include "platform/scene/SceneLoader.h"

namespace sunbed {

namespace {
const std::map<std::string, InputEvent::Type>& Types() {
    static const std::map<std::string, InputEvent::Type> types{
        {"press", InputEvent::Type::Press},     {"drag", InputEvent::Type::Drag},
        {"release", InputEvent::Type::Release}, {"pause", InputEvent::Type::Pause},
        {"resume", InputEvent::Type::Resume},   {"quit", InputEvent::Type::Quit},
    };
    return types;
}

InputScript::Timed ParseLine(const std::string& line, const std::string& where) {
    const Json j = ParseJsonText(line, where);
    if (!j.is_object()) ThrowFieldError("", "expected a JSON object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "t" && it.key() != "type" && it.key() != "x" && it.key() != "y")
            ThrowFieldError("/" + it.key(), "unknown field \"" + it.key() + "\"");
    InputScript::Timed timed{};
    if (!j.contains("t")) ThrowFieldError("/t", "missing the time \"t\"");
    ScalarFromJson(timed.t, j["t"], "/t");
    // The same bound as --seconds: a later event could never come due.
    if (!(timed.t >= 0.0 && timed.t <= InputScript::kMaxSeconds))
        ThrowFieldError("/t", "a time must be from 0 to 1e7 seconds");
    std::string type;
    if (!j.contains("type")) ThrowFieldError("/type", "missing \"type\"");
    ScalarFromJson(type, j["type"], "/type");
    auto found = Types().find(type);
    if (found == Types().end()) ThrowFieldError("/type", "unknown event type \"" + type + "\"");
    timed.event.type = found->second;
    // A press or drag must have both axes; the other types may leave them out, and the position
    // then keeps its initial value.
    const bool positioned = timed.event.type == InputEvent::Type::Press || timed.event.type == InputEvent::Type::Drag;
    for (const char* axis : {"x", "y"}) {
        if (!j.contains(axis)) {
            if (positioned) ThrowFieldError(std::string("/") + axis, "a " + type + " needs \"x\" and \"y\"");
            continue;
        }
        float v = 0;
        ScalarFromJson(v, j[axis], std::string("/") + axis);
        timed.event.position[axis[0] == 'x' ? 0 : 1] = v;
    }
    return timed;
}
}  // namespace

InputScript InputScript::Load(const std::string& path) { return Parse(ReadTextFile(path, kMaxFileBytes), path); }

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    // Blank lines are skipped yet still counted, so the number in an error matches the line in the
    // file.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = file + ":" + std::to_string(number);
        try {
            script.events_.push_back(ParseLine(line, where));
        } catch (const FieldError& e) {
            throw SceneError(where, e.pointer, e.reason);
        }
    }
    // Lines may stand in any time order, but Due stops at the first event that is not yet due, so
    // it needs them sorted.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Timed& a, const Timed& b) { return a.t < b.t; });
    return script;
}

std::vector<InputEvent> InputScript::Due(double time) {
    std::vector<InputEvent> due;
    // The tolerance lets an event at 0.5 come due when summed frame steps land a hair below 0.5.
    while (next_ < events_.size() && events_[next_].t <= time + Clock::kTolerance)
        due.push_back(events_[next_++].event);
    return due;
}

}  // namespace sunbed
