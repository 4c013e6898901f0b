#include "platform/scene/StateDump.h"

namespace sunbed {

Json DumpObject(const Object& object) {
    Json components = Json::array();
    for (auto& c : object.Components()) {
        Json entry{{"type", c->TypeName()}, {"enabled", c->IsEnabled()}};
        entry["fields"] = DumpFields([&](Reflector& r) { c->Reflect(r); });
        components.push_back(std::move(entry));
    }
    return {
        {"path", object.Path()},
        {"active", object.ActiveInHierarchy()},
        {"activeSelf", object.ActiveSelf()},
        {"position", ScalarToJson(object.Position())},
        {"components", std::move(components)},
    };
}

Json DumpState(const Scene& scene) {
    Json objects = Json::array();
    scene.ForEachObject([&](Object& o) { objects.push_back(DumpObject(o)); });
    Json state{
        {"time", scene.clock.time}, {"frames", scene.clock.frame + 1},   {"objects", std::move(objects)},
        {"log", scene.log.Lines()}, {"logDropped", scene.log.Dropped()}, {"analytics", Json::array()},
    };
    for (auto& [name, section] : scene.dumpSections) state[name] = section();
    return state;
}

}  // namespace sunbed
