/*
 * Builds the JSON dump by walking the scene's objects and letting each component's own Reflect
 * supply its fields; only DumpState catches the scene up, so DumpObject alone shows the object as
 * it stands.
 */
#include "platform/scene/StateDump.h"

#include <nlohmann/json.hpp>

namespace sunbed {

Json DumpObject(const Object& object) {
    Json components = Json::array();
    for (auto& c : object.Components()) {
        Json entry{{"type", c->TypeName()}, {"enabled", c->IsEnabled()}};
        DumpFields([&](Reflector& r) { c->Reflect(r); }, entry["fields"]);
        components.push_back(std::move(entry));
    }
    Json dump{
        {"path", object.Path()},
        {"active", object.ActiveInHierarchy()},
        {"activeSelf", object.ActiveSelf()},
    };
    ScalarToJson(object.Position(), dump["position"]);
    dump["components"] = std::move(components);
    return dump;
}

Json DumpState(Scene& scene) {
    scene.CatchUp();
    Json objects = Json::array();
    scene.ForEachObject([&](Object& o) { objects.push_back(DumpObject(o)); });
    Json state{
        {"time", scene.clock.time}, {"frames", scene.clock.frame + 1},   {"objects", std::move(objects)},
        {"log", scene.log.Lines()}, {"logDropped", scene.log.Dropped()}, {"analytics", Json::array()},
    };
    // Runs last, so a section named like an existing key replaces it: without an "analytics"
    // section, the empty array set above stays.
    for (auto& [name, section] : scene.dumpSections) state[name] = section();
    return state;
}

}  // namespace sunbed
