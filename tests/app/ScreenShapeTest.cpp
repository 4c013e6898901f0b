#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ResortRun.h"
#include "platform/physics/BoxVolume.h"
#include "platform/physics/CapsuleVolume.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "player/JoyStick.h"
#include "purchases/PurchasePad.h"
#include "stations/PickZone.h"
#include "stations/PlaceZone.h"

namespace sunbed {
namespace {

// Phones from 9:16 to 21:9 with their notches and home indicators, a tablet, and a phone turned.
struct Shape {
    const char* name;
    glm::vec2 size;
    glm::vec4 safeArea;      // top, right, bottom, left
    bool clearOfEverything;  // no figure nor scenery under the HUD either, not only no pad or station
};
const Shape kShapes[] = {
    {"9:16", {540, 960}, {0, 0, 0, 0}, true},
    {"19.5:9", {1170, 2532}, {141, 0, 102, 0}, true},
    {"20:9", {1080, 2400}, {96, 0, 60, 0}, true},
    {"4:3", {768, 1024}, {24, 0, 20, 0}, true},
    {"21:9", {1080, 2520}, {120, 0, 80, 0}, true},
    // The top bar takes twice as much of a landscape screen's height: a surfer out on the waves
    // passes under the money bar at times.
    {"landscape", {2532, 1170}, {0, 141, 63, 141}, false},
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ':' || c == '.') c = '_';
    return name;
}

bool IsGround(const Object& o) {
    const std::string path = o.Path();
    for (const char* ground : {"/Beach/Sand", "/Beach/Shore", "/Beach/Sea Floor", "/Beach/Sea", "/Beach/Foam"})
        if (path == ground) return true;
    return false;
}

struct ScreenShape : ::testing::TestWithParam<Shape> {
    static RunOptions Options() {
        RunOptions o = test::ResortRun::Options(1, "shape");
        o.width = static_cast<int>(GetParam().size.x);
        o.height = static_cast<int>(GetParam().size.y);
        const glm::vec4 inset = GetParam().safeArea;
        o.safeArea = {int(inset.x), int(inset.y), int(inset.z), int(inset.w)};
        o.autopilot = true;
        return o;
    }

    UiRect Rect(const std::string& path) { return run.At(path).Get<UiImage>()->ScreenRect(); }
    std::vector<UiRect> Hud() { return {Rect("/Canvas/Settings Button"), Rect("/Canvas/Money Bar")}; }
    glm::vec2 Screen() { return run.GetScene().screenSize; }
    glm::vec3 Seen(const glm::vec3& world) { return Camera::Main(run.GetScene())->WorldToScreen(world); }

    /// On the screen, a margin from its edges, and under no HUD element.
    void ExpectInView(const glm::vec3& world, const std::string& what) {
        const glm::vec3 s = Seen(world);
        constexpr float kMargin = 8.0f;
        EXPECT_TRUE(s.z > 0 && s.x > kMargin && s.y > kMargin && s.x < Screen().x - kMargin &&
                    s.y < Screen().y - kMargin)
            << what << " off the screen at " << s.x << ", " << s.y;
        for (const UiRect& r : Hud()) EXPECT_FALSE(r.Contains(s)) << what << " under the HUD at " << s.x << ", " << s.y;
    }

    test::ResortRun run{Options()};
};

// The gear and the money bar keep to the top of the safe area, within 3 % of the screen's height,
// all through five minutes of the autopilot's game; the player is never off the screen nor under
// them, nor is any pad for sale, any station, nor anything else drawn but the sand and the sea.
TEST_P(ScreenShape, TheHudKeepsToTheSafeTopAndCoversNothingThatPlays) {
    const Shape& shape = GetParam();
    const float safeTop = shape.size.y - shape.safeArea.x;
    const float reach = 0.03f * shape.size.y;
    for (int sample = 0; sample < 600; ++sample) {
        run.Seconds(0.5);
        if (JoyStick::s->cinematicAnimation) continue;  // a flight shows what was bought, not the player
        const std::string when = " at " + std::to_string(run.Now()) + " s";
        for (const UiRect& r : Hud()) {
            EXPECT_LE(r.max.y, safeTop + 0.5f) << "into the notch" << when;
            EXPECT_GE(r.max.y, safeTop - reach) << "too far down" << when;
            EXPECT_GE(r.min.x, shape.safeArea.w) << "into the left edge" << when;
            EXPECT_LE(r.max.x, shape.size.x - shape.safeArea.y) << "into the right edge" << when;
        }
        const glm::vec3 feet = Character::s->GetObject().Position();
        ExpectInView(feet, "the player's feet" + when);
        ExpectInView(feet + glm::vec3(0, 2, 0), "the player's head" + when);
        run.GetScene().ForEachObject([&](Object& o) {
            const bool plays = o.Get<PurchasePad>() || o.Get<PickZone>() || o.Get<PlaceZone>();
            const bool drawn = (o.Get<MeshRenderer>() || o.Get<SkinnedRenderer>()) && !IsGround(o);
            if (!(plays || (drawn && shape.clearOfEverything)) || !o.ActiveInHierarchy() || Seen(o.Position()).z <= 0)
                return;
            for (const UiRect& r : Hud()) {
                EXPECT_FALSE(r.Contains(Seen(o.Position()))) << o.Path() << " under the HUD" << when;
            }
        });
        if (HasFailure()) return;
    }
}

// The ground a box volume covers, as world x, z corners, whatever the object's turn.
std::pair<glm::vec2, glm::vec2> Footprint(const Object& o) {
    const BoxVolume& box = *o.Get<BoxVolume>();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
        const glm::vec3 p = glm::vec3(o.LocalToWorld() * glm::vec4(box.centre + box.size * sign, 1.0f));
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    return {lo, hi};
}

// From anywhere on the mat table's trigger or on a mattress's pad, the next mattress's pad and its
// price are in full view.
TEST_P(ScreenShape, FromTheTableAndEveryPadTheNextPadAndItsPriceAreInView) {
    run.Frames(1);
    const auto station = [](int n, const char* part) {
        return "/All Matrasses/Matrass " + std::to_string(n) + "/" + part;
    };
    const float reach = Character::s->GetObject().Get<CapsuleVolume>()->radius;
    const glm::vec3 offset = JoyStick::s->CameraOffset();
    Object& camera = Camera::Main(run.GetScene())->GetObject();
    std::vector<std::pair<const Object*, int>> stands{{&run.At("/Mat Table/PickZone Collider"), 1}};
    for (int n = 1; n < 8; ++n) stands.emplace_back(&run.At(station(n, "Bottom Buy")), n + 1);
    for (const auto& [stand, next] : stands) {
        const auto [lo, hi] = Footprint(*stand);
        // The table is worked from inside its trigger; a pad takes a player whose volume touches it.
        const glm::vec2 mid = (lo + hi) / 2.0f, half = (hi - lo) / 2.0f + (next == 1 ? 0.0f : reach);
        const auto [padLo, padHi] = Footprint(run.At(station(next, "Bottom Buy")));
        const glm::vec3 price = run.At(station(next, "Bottom Buy Price")).Position();
        const glm::vec2 label = run.At(station(next, "Bottom Buy Price/Money Number Text")).Get<UiText>()->size;
        for (const glm::vec2 at : {mid, mid - glm::vec2(half.x, 0), mid + glm::vec2(half.x, 0),
                                   mid - glm::vec2(0, half.y), mid + glm::vec2(0, half.y)}) {
            camera.SetPosition(glm::vec3(at.x, 0, at.y) + offset);
            const std::string from = " seen from " + std::to_string(at.x) + ", " + std::to_string(at.y);
            for (const float sx : {0.0f, 1.0f})
                for (const float sz : {0.0f, 1.0f}) {
                    ExpectInView({glm::mix(padLo.x, padHi.x, sx), 0, glm::mix(padLo.y, padHi.y, sz)},
                                 "pad " + std::to_string(next) + from);
                    ExpectInView(price + glm::vec3((sx - 0.5f) * label.x, 0, (sz - 0.5f) * label.y),
                                 "the price of pad " + std::to_string(next) + from);
                }
        }
    }
}

// The headless binary takes the screen and its insets from the command line, and its state dump
// tells where the HUD lies and what the camera sees.
TEST(ScreenReport, TheHeadlessBinarysDumpShowsTheHudInsideTheSafeAreaAndThePlayerInView) {
    const std::string base = ::testing::TempDir() + "sunbed_screen_" + std::to_string(::getpid());
    std::filesystem::remove_all(base + "_save");
    const std::string command = std::string(SUNBED_BINARY) + " --headless --autopilot --seconds 60 --size 390x844" +
                                " --safe-area 47,0,34,0 --save-dir " + base + "_save --log " + base +
                                "_log.txt --state-out " + base + "_state.json";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(base + "_state.json");
    const Json screen = Json::parse(in)["screen"];
    EXPECT_EQ(screen["size"], Json::array({390, 844}));
    EXPECT_EQ(screen["safeArea"], Json::array({47, 0, 34, 0}));
    ASSERT_EQ(screen["hud"].size(), 2u) << screen["hud"];
    for (const auto& [path, rect] : screen["hud"].items()) {
        EXPECT_LE(rect[3].get<float>(), 844 - 47) << path;
        EXPECT_GE(rect[3].get<float>(), 844 - 47 - 0.03f * 844) << path;
    }
    const Json player = screen["player"];
    EXPECT_TRUE(player[0] > 0 && player[0] < 390 && player[1] > 0 && player[1] < 844) << player;
    EXPECT_EQ(screen["underHud"], Json::array());
    EXPECT_TRUE(screen["nextPad"].is_object()) << screen["nextPad"];
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShape, ::testing::ValuesIn(kShapes), ShapeName);

}  // namespace
}  // namespace sunbed
