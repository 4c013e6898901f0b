#pragma once

// A behaviour that records its lifecycle calls, for tests of the frame loop.

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace sunbed::test {

/// Every call, as "<tag> <callback> f<frame>", in the order they happened.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Probe : public Behaviour {
    SUNBED_COMPONENT(Probe)
public:
    Probe() = default;
    explicit Probe(std::string t) : tag(std::move(t)) {}

    std::string tag = "probe";
    bool everyFrame = false;  ///< record each-frame calls too
    Ref<Object> target;

    void Reflect(Reflector& r) override {
        r.Field("tag", tag);
        r.Field("everyFrame", everyFrame);
        r.Field("target", target);
    }
    void Create() override { Record("create"); }
    void FirstFrame() override { Record("first"); }
    void EachFrame() override {
        if (everyFrame) Record("frame");
    }
    void WhenEnabled() override { Record("enabled"); }
    void WhenDisabled() override { Record("disabled"); }
    void AppPause(bool paused) override { Record(paused ? "pause" : "resume"); }

    void Record(const std::string& what) {
        Calls().push_back(tag + " " + what + " f" + std::to_string(GetScene().clock.frame));
    }
};

/// A scene whose probes start with an empty record.
struct ProbeTest : ::testing::Test {
    ProbeTest() { Calls().clear(); }
    Scene scene;
    static constexpr double kStep = 1.0 / 60.0;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kStep);
    }
    Probe& AddProbe(Object& o, const std::string& tag) { return o.Add<Probe>(tag); }
};

}  // namespace sunbed::test
