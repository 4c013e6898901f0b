#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ResortRun.h"
#include "beach/MatrassAnimationController.h"
#include "beach/MatrassPlaceZone.h"
#include "beach/Matrasses.h"
#include "beach/Visitors.h"
#include "platform/core/Reflection.h"
#include "platform/physics/BoxVolume.h"
#include "platform/physics/CapsuleVolume.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiText.h"
#include "player/JoyStick.h"
#include "stations/ZoneLight.h"

namespace sunbed {
namespace {

const std::string kResort = std::string(SUNBED_SOURCE_DIR) + "/assets/scenes/resort.json";

std::string Temp(const std::string& name) {
    return ::testing::TempDir() + "sunbed_first_zone_" + std::to_string(::getpid()) + "_" + name;
}

/// Runs a scene headless with these extra arguments and returns its state dump.
Json RunScene(const std::string& scene, const std::string& name, const std::string& args) {
    const std::string state = Temp(name + "_state.json");
    const std::string saveDir = Temp(name + "_save");
    std::filesystem::remove_all(saveDir);  // a fresh game: no stored progress
    const std::string command = std::string(SUNBED_BINARY) + " --headless --scene " + scene + " --save-dir " + saveDir +
                                " --log " + Temp(name + "_log.txt") + " --state-out " + state + " " + args +
                                " >/dev/null";
    const int raw = std::system(command.c_str());
    // A child killed by a signal has no exit status, hence WIFEXITED comes first. This is an
    // EXPECT because gtest's ASSERT macros need a function returning void; the command is printed
    // so that a failing run can be repeated by hand.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    std::ifstream in(state);
    // Without a state file the caller gets an empty object instead of a parse exception.
    return in ? Json::parse(in) : Json::object();
}

Json RunResort(const std::string& name, const std::string& args) { return RunScene(kResort, name, args); }

std::string Script(const std::string& name) { return std::string(SUNBED_SOURCE_DIR) + "/tests/app/" + name; }

// The result points into `dump`, so the dump must outlive it; callers keep it in a local variable
// for the whole test. The first object with this path wins.
const Json& ObjectAt(const Json& dump, const std::string& path) {
    for (const Json& object : dump["objects"])
        if (object["path"] == path) return object;
    ADD_FAILURE() << "no object " << path;
    // Being static, the empty object gives the failure case something that can still be referred
    // to after the return.
    static const Json none = Json::object();
    return none;
}

// Finds the object first, then its first component of the given type. Like ObjectAt, it returns a
// reference into `dump`.
const Json& Fields(const Json& dump, const std::string& path, const std::string& type) {
    for (const Json& c : ObjectAt(dump, path)["components"])
        if (c["type"] == type) return c["fields"];
    ADD_FAILURE() << "no " << type << " on " << path;
    static const Json none = Json::object();
    return none;
}

std::string Matrass(int n) { return "/All Matrasses/Matrass " + std::to_string(n); }

// Scene data faults (a state, flag or event receiver the animators cannot find) show as log lines.
void ExpectNoAnimatorWarnings(const Json& dump) {
    for (const Json& line : dump["log"])
        EXPECT_THAT(line.get<std::string>(), ::testing::Not(::testing::HasSubstr("Animator")));
}

// Half a second of play without input shows the opening state. One loop checks both which
// mattresses are visible and how their prices grow.
TEST(FirstZone, ANewGameShowsOnlyTheFirstMattressWhosePriceTheStartingMoneyPays) {
    const Json dump = RunResort("start", "--seconds 0.5");
    const int money = Fields(dump, "/Character", "Character")["money"];
    int previousPrice = 0, previousStep = 0;
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(ObjectAt(dump, Matrass(n))["active"], n == 1) << n;
        const int price = Fields(dump, Matrass(n) + "/Bottom Buy", "MatrassBuyCollider")["price"];
        // The step is the rise over the previous mattress, and each step must beat the last.
        // Prices of 10, 25, 45 and 70 give steps of 10, 15, 20 and 25, which pass; 10, 25, 40
        // would fail at the third, where the step stays 15. Starting from 0 also forces the first
        // price to be positive.
        const int step = price - previousPrice;
        EXPECT_GT(step, previousStep) << "the prices rise ever faster, mattress " << n;
        previousPrice = price;
        previousStep = step;
    }
    EXPECT_LE(Fields(dump, Matrass(1) + "/Bottom Buy", "MatrassBuyCollider")["price"].get<int>(), money);
    EXPECT_EQ(Fields(dump, Matrass(1) + "/Bottom Buy", "MatrassBuyCollider")["firstMatrass"], true);
    EXPECT_EQ(ObjectAt(dump, "/Matrass Tutorial Arrow")["active"], true);
    EXPECT_EQ(ObjectAt(dump, "/Pick Zone Tutorial Arrow")["active"], false);
    EXPECT_EQ(ObjectAt(dump, "/Ice Cream Area")["active"], false);
    ExpectNoAnimatorWarnings(dump);
}

// The scripted finger walks onto the first pad, waits until it is paid, walks to the mat table,
// waits for three mats and walks on into the bought mattress's place zone.
TEST(FirstZone, AScriptedPlayerBuysTheFirstMattressFetchesThreeMatsAndMakesTheBed) {
    const Json dump = RunResort("play", "--input " + std::string(SUNBED_SOURCE_DIR) + "/tests/app/first-zone.jsonl");
    // The checks below describe the game at exactly this moment, so a change to the script's
    // timing can shift them.
    EXPECT_EQ(dump["time"], 7.0);

    const Json& registry = Fields(dump, "/All Matrasses", "Matrasses");
    EXPECT_EQ(registry["matrassesBought"], 1);
    EXPECT_EQ(registry["firstMatrassBought"], true);
    // The first visitor waits at the front of the line, so the made bed is handed to it at once.
    EXPECT_TRUE(registry["matrassesReady"].empty());
    // The dump writes a reference to a component as the object's path, a '#' and the component
    // type.
    EXPECT_EQ(Fields(dump, "/Visitors/Bots/BotNew(Clone)", "Bot")["currentMatrass"],
              Matrass(1) + "/Place Zone#MatrassPlaceZone");
    std::vector<std::string> events;
    for (const Json& e : dump["analytics"]) events.push_back(e["name"]);
    // ElementsAre wants exactly this list, so a purchase reported twice fails as well as one not
    // reported.
    EXPECT_THAT(events, ::testing::ElementsAre("location_1_point_1"));

    EXPECT_EQ(Fields(dump, Matrass(1) + "/Bottom Buy", "MatrassBuyCollider")["paid"], 10);
    EXPECT_EQ(ObjectAt(dump, Matrass(1) + "/Bottom Buy")["active"], false);
    EXPECT_EQ(ObjectAt(dump, Matrass(2))["active"], true);  // the next one is for sale
    EXPECT_EQ(ObjectAt(dump, Matrass(3))["active"], false);

    // Three mats picked: one went into the station, two are still on the player's back.
    const Json& player = Fields(dump, "/Character", "Character");
    EXPECT_EQ(player["money"], 0);
    EXPECT_EQ(player["currentItemsNumber"], 2);
    // The single entry has come down to 0 with one mat delivered, which agrees with the 2 of 3
    // mats still carried.
    EXPECT_THAT(
        Fields(dump, Matrass(1) + "/Place Zone", "MatrassPlaceZone")["acceptedItemQuantity"].get<std::vector<int>>(),
        ::testing::ElementsAre(0));
    EXPECT_EQ(ObjectAt(dump, Matrass(1) + "/Beach Chair/Blanket")["active"], true);
    EXPECT_EQ(ObjectAt(dump, Matrass(1) + "/Beach Chair/Blanket Angeled")["active"], true);

    const Json& tutorial = Fields(dump, "/Game/Tutorial", "Tutorial");
    EXPECT_EQ(tutorial["matrassTutorialArrowActive"], false);
    EXPECT_EQ(tutorial["pickZoneTutorialArrowActive"], false);
    ExpectNoAnimatorWarnings(dump);
}

// The resort with a full wallet: the finger buys mattresses 1 to 4 along the row, waits for the
// flight that the fourth starts to reveal the ice cream cart, walks onto the cart's pad and buys it.
TEST(FirstZone, TheFlightAfterTheFourthMattressRevealsTheIceCreamCartWhosePadWorks) {
    // The shipped scene file stays untouched: the money is changed in a parsed copy, and that copy
    // is written to the temporary folder and run.
    Json scene;
    std::ifstream(kResort) >> scene;
    for (Json& object : scene["objects"])
        if (object["name"] == "Character")
            for (Json& c : object["components"])
                if (c["type"] == "Character") c["money"] = 1000;
    const std::string rich = Temp("rich_resort.json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child process opens it.
    std::ofstream(rich) << scene;

    const Json dump = RunScene(rich, "four", "--input " + Script("first-zone-four-mattresses.jsonl"));
    std::vector<std::string> events;
    for (const Json& e : dump["analytics"]) events.push_back(e["name"]);
    // The order matters here: four mattress purchases, then the cart's own event last.
    EXPECT_THAT(events, ::testing::ElementsAre("location_1_point_1", "location_1_point_2", "location_1_point_3",
                                               "location_1_point_4", "location_1_special"));
    EXPECT_EQ(Fields(dump, "/All Matrasses", "Matrasses")["matrassesBought"], 4);
    EXPECT_EQ(ObjectAt(dump, Matrass(5))["active"], true);
    EXPECT_EQ(ObjectAt(dump, Matrass(6))["active"], false);
    // The four mattresses cost 10 + 25 + 45 + 70 = 150 and the cart another 150, which leaves 700.
    // Changing a price in the scene means changing this sum.
    EXPECT_EQ(Fields(dump, "/Character", "Character")["money"], 1000 - 10 - 25 - 45 - 70 - 150);
    for (const char* part : {"/Ice Cream Area", "/Ice Cream Area/Ice cream Cart", "/Ice Cream Area/PickZone"})
        EXPECT_EQ(ObjectAt(dump, part)["active"], true) << part;
    EXPECT_EQ(ObjectAt(dump, "/Ice Cream Area/Bottom Buy")["active"], false);
    EXPECT_GT(Fields(dump, "/Ice Cream Area/PickZone", "PickZone")["currentNumberOfItems"].get<int>(), 0);
    ExpectNoAnimatorWarnings(dump);
}

// ----- the shipped resort in this process ---------------------------------------------------------

struct Footprint {
    // Used for failure messages only; callers that just need the bounds pass an empty string.
    std::string path;
    glm::vec2 lo, hi;  // world x, z bounds
    /// The gap between two footprints, 0 when they overlap.
    float Gap(const Footprint& o) const {
        // On each axis at most one of the two differences is positive, and overlap on an axis
        // counts as 0. With x 0 to 2, z 0 to 2 against x 5 to 6, z 6 to 7, the differences are 3
        // and 4, so the gap is 5.
        const glm::vec2 d = glm::max(glm::max(o.lo - hi, lo - o.hi), glm::vec2(0.0f));
        return glm::length(d);
    }
    // The same clamping as in Gap, with a point in place of the other rectangle; a point inside
    // gives 0.
    float Distance(const glm::vec2& p) const {
        return glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec2(0.0f)));
    }
};

// The world footprint of the box volume on `o`, whatever the object's turn.
Footprint FootprintOf(const Object& o, const std::string& path) {
    // The object must carry a BoxVolume, since the pointer is used unchecked.
    const BoxVolume& box = *o.Get<BoxVolume>();
    const glm::mat4 toWorld = o.LocalToWorld();
    // The bounds start inside out, so the first corner replaces both of them.
    Footprint f{path, glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of `corner` choose the side on x, y and z. Corner 5, binary 101, gives
        // (0.5, -0.5, 0.5).
        const glm::vec3 sign(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
        // Corners are built in local space and then transformed, so turn and scale are included.
        // The result is the upright rectangle around the turned box: a 1 by 1 box turned 45
        // degrees about y measures about 1.41 each way, so gaps can come out smaller than the true
        // ones, not larger.
        const glm::vec3 p = glm::vec3(toWorld * glm::vec4(box.centre + box.size * sign, 1.0f));
        f.lo = glm::min(f.lo, glm::vec2(p.x, p.z));
        f.hi = glm::max(f.hi, glm::vec2(p.x, p.z));
    }
    return f;
}

// Each test gets its own fixture and so a freshly loaded game in `run`. The helpers turn mattress
// numbers 1 to 8 into scene paths and drive the player through `run`, so they depend on the object
// names in the scene file.
struct ShippedResort : ::testing::Test {
    static constexpr float kPlayerWidth = 0.7f;

    std::string Station(int n, const std::string& part) { return Matrass(n) + "/" + part; }
    glm::vec2 PadOf(int n) { return run.Flat(run.At(Station(n, "Bottom Buy")).Position()); }
    glm::vec2 PlaceZoneOf(int n) {
        const Object& trigger = run.At(Station(n, "Place Zone/PlaceZone Collider"));
        // The centre is added along the world axes, so this point is right for a trigger that is
        // neither turned nor scaled.
        return run.Flat(trigger.Position() + trigger.Get<BoxVolume>()->centre);
    }
    // A spot well inside the mat table's trigger, on the side facing the row, clear of the table.
    glm::vec2 TableSpot() {
        const Footprint f = FootprintOf(run.At("/Mat Table/PickZone Collider"), "");
        // The y of a footprint is world z: the spot lies 0.5 in from the high x edge and 0.4 in
        // from the high z edge.
        return {f.hi.x - 0.5f, f.hi.y - 0.4f};
    }
    MatrassPlaceZone& StationOf(int n) { return *run.At(Station(n, "Place Zone")).Get<MatrassPlaceZone>(); }
    int Carried() { return Character::s->currentItemsNumber; }
    // Mattresses have to be bought in order from 1, because the wait is for the total to equal n.
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Buy(int n) {
        run.WalkTo(PadOf(n));
        ASSERT_TRUE(run.Until([&] { return Matrasses::s->matrassesBought == n; }, 20)) << "mattress " << n;
    }
    void FetchMats() {
        run.WalkTo(TableSpot());
        // Three mats are a full stack, so the wait ends on the frame in which the last one is
        // counted.
        ASSERT_TRUE(run.Until([&] { return Carried() == 3; }, 10));
    }
    /// Every mattress bought and made up, as a restored game shows them.
    void FurnishEveryStation() {
        for (int n = 1; n <= 8; ++n) {
            run.At(Matrass(n)).SetActive(true);
            run.At(Matrass(n)).Get<MatrassAnimationController>()->ObjectsSetUpForLoad();
        }
        run.Frames(2);
    }

    test::ResortRun run;
};

// Standing in two zones at once, or in a pad and a zone, made delivering and buying interfere.
TEST_F(ShippedResort, NoTwoPadsOrZonesOfTheFirstZoneLieCloserThanThePlayerIsWide) {
    std::vector<Footprint> zones{FootprintOf(run.At("/Mat Table/PickZone Collider"), "mat table")};
    for (int n = 1; n <= 8; ++n) {
        zones.push_back(FootprintOf(run.At(Station(n, "Bottom Buy")), Station(n, "Bottom Buy")));
        zones.push_back(FootprintOf(run.At(Station(n, "Place Zone/PlaceZone Collider")), Station(n, "Place Zone")));
    }
    // Each pair is compared once. The table plus eight pads and eight place zones make 17
    // footprints, so 136 pairs.
    for (size_t i = 0; i < zones.size(); ++i)
        for (size_t j = i + 1; j < zones.size(); ++j)
            EXPECT_GT(zones[i].Gap(zones[j]), kPlayerWidth) << zones[i].path << " and " << zones[j].path;
}

// Visitors have no mover: each leg of their walk is a straight line that must clear the furniture.
TEST_F(ShippedResort, EveryLegOfAVisitorsWalkKeepsClearOfTheFurniture) {
    FurnishEveryStation();
    std::vector<Footprint> furniture;
    run.GetScene().ForEachObject([&](Object& o) {
        const BoxVolume* box = o.Get<BoxVolume>();
        if (!box || box->isTrigger || !o.ActiveInHierarchy() || o.GetInParent<PhysicsBody>()) return;
        if (o.Parent() && o.Parent()->Name() == "Bounds") return;  // the beach's edges, which visitors come through
        furniture.push_back(FootprintOf(o, o.Name() + " under " + (o.Parent() ? o.Parent()->Name() : "")));
    });
    const Visitors& visitors = *Visitors::s;
    const float clearance = run.At("/Visitors/Line Doll").Get<BoxVolume>()->size.x / 2;
    std::vector<std::pair<glm::vec3, glm::vec3>> legs;
    for (size_t i = 1; i + 1 < visitors.walkPoints.size(); ++i)
        legs.emplace_back(visitors.walkPoints[i - 1], visitors.walkPoints[i]);
    const LineManager& line = visitors.firstLineManager;
    for (int slot = 0; slot <= 9; ++slot) {
        const glm::vec3 at = line.initialPosition + glm::vec3(slot * line.boxSize, 0, 0);
        legs.emplace_back(visitors.walkPoints[visitors.walkPoints.size() - 2], at);
        if (slot > 0) legs.emplace_back(at, line.initialPosition + glm::vec3((slot - 1) * line.boxSize, 0, 0));
    }
    for (int n = 1; n <= 8; ++n) {
        const glm::vec3 in = run.At(Station(n, "Walk Point In")).Position();
        legs.emplace_back(line.initialPosition, in);
        legs.emplace_back(in, visitors.walkBackPoints.front());
    }
    // The last activities end where the walk out begins.
    for (const auto* points : {&visitors.iceCreamMovePoints, &visitors.returnedFromSeconZoneMovePoints})
        legs.emplace_back(points->back()->Position(), visitors.walkBackPoints.front());
    for (size_t i = 1; i < visitors.walkBackPoints.size(); ++i)
        legs.emplace_back(visitors.walkBackPoints[i - 1], visitors.walkBackPoints[i]);
    for (const auto& [from, to] : legs)
        for (const Footprint& f : furniture)
            for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
                const glm::vec2 p = run.Flat(glm::mix(from, to, t));
                if (f.Distance(p) >= clearance) continue;
                ADD_FAILURE() << "the leg from " << from.x << ", " << from.z << " to " << to.x << ", " << to.z
                              << " runs into " << f.path;
                break;
            }
}

// The bought station's appearing must run to its end, or it never waits for a mat.
TEST_F(ShippedResort, BuyingAMattressWhileCarryingMatsLetsItAppearAndItTakesItsMatFromItsPlaceZone) {
    Character::s->money = 1000;
    Buy(1);
    // Long enough for the first mattress to finish appearing; the second is shown below to take at
    // least 1.0 second.
    run.Seconds(1.2);
    FetchMats();
    run.WalkTo(PlaceZoneOf(1));
    // The first station takes one mat, which leaves two in hand for the purchase of the second
    // mattress.
    ASSERT_TRUE(run.Until([&] { return Carried() == 2; }, 2));

    Buy(2);
    // Taken as soon as the purchase counts, as the start for measuring how long the handover is
    // held back.
    const double bought = run.Now();
    EXPECT_EQ(Carried(), 2) << "nothing was handed over on the pad";
    run.WalkTo(PlaceZoneOf(2));  // quicker than the mattress appears
    EXPECT_EQ(Carried(), 2) << "nothing is handed over while the mattress appears";
    ASSERT_TRUE(run.Until([&] { return Carried() == 1; }, 2));
    EXPECT_GE(run.Now(), bought + 1.0);
    EXPECT_TRUE(StationOf(2).waitingForMat) << "its appearing ran to its end before the mat went";
    EXPECT_THAT(StationOf(2).acceptedItemQuantity, ::testing::ElementsAre(0));
    run.Seconds(1.0);
    EXPECT_TRUE(run.At(Station(2, "Beach Chair/Blanket")).ActiveSelf()) << "the bed is made up";
}

TEST_F(ShippedResort, TheRingOfTheZoneThePlayerStandsInIsLitAndAFullStackSaysMax) {
    Character::s->money = 1000;
    const SpriteRenderer& pad = *run.At(Station(1, "Bottom Buy")).Get<SpriteRenderer>();
    // Read before the player moves, while nobody stands on the pad.
    const Color padRest = pad.GetColor();
    run.WalkTo(PadOf(1));
    EXPECT_NE(pad.GetColor(), padRest) << "the pad lights up under the player";
    // The player is already on the pad, so the walk inside Buy ends at once and only the waiting
    // is left.
    Buy(1);
    run.Seconds(1.2);
    const ZoneLight* tableLight = run.At("/Mat Table/PickZone Collider").Get<ZoneLight>();
    const ZoneLight* stationLight = run.At(Station(1, "Place Zone/PlaceZone Collider")).Get<ZoneLight>();
    const Object* maxText = run.GetScene().FindPath("/Character/Back/Max Sign/Max Text");
    // All three are checked before the references below are formed, so something absent ends the
    // test here instead of crashing it.
    ASSERT_TRUE(tableLight && stationLight && maxText);
    const ZoneLight& table = *tableLight;
    const ZoneLight& station = *stationLight;
    const Object& max = *maxText;
    EXPECT_EQ(table.ring->GetColor(), table.restColor);
    EXPECT_FALSE(max.ActiveSelf());

    FetchMats();
    EXPECT_EQ(table.ring->GetColor(), table.litColor);
    run.Frames(1);
    EXPECT_TRUE(max.ActiveSelf());
    EXPECT_GT(max.Position().y, Character::s->items.back()->Position().y) << "over the stack";

    run.WalkTo(PlaceZoneOf(1));
    EXPECT_EQ(table.ring->GetColor(), table.restColor);
    EXPECT_EQ(station.ring->GetColor(), station.litColor);
    // Time for the station to take a mat, which ends the full stack and with it the sign.
    run.Seconds(0.2);
    EXPECT_FALSE(max.ActiveSelf()) << "two mats left";
    run.WalkTo(PadOf(2));
    EXPECT_EQ(station.ring->GetColor(), station.restColor);
}

// At 9:16, from anywhere on a pad, the next pad and its price are on the screen, clear of the money bar.
// A visitor is removed at the exit: wherever the player stands in any zone, on a phone, a tall phone
// or in a wide window, the exit lies beyond the camera's view, so nobody vanishes in sight.
TEST_F(ShippedResort, TheExitLiesOutOfTheCamerasViewWhereverThePlayerStands) {
    run.Frames(1);
    Camera& camera = *Camera::Main(run.GetScene());
    const glm::vec3 exit = Visitors::s->walkBackPoints.back();
    const float reach = Character::s->GetObject().Get<CapsuleVolume>()->radius;
    // Inside the walls of all three zones.
    const Footprint west = FootprintOf(run.At("/Bounds/Wall West"), ""),
                    farEast = FootprintOf(run.At("/Bounds/Wall Far East"), "");
    const Footprint south = FootprintOf(run.At("/Bounds/Wall South"), ""),
                    sea = FootprintOf(run.At("/Bounds/Wall Sea"), "");
    const glm::vec2 lo(west.hi.x + reach, south.hi.y + reach), hi(farEast.lo.x - reach, sea.lo.y - reach);
    for (const glm::vec2 screen : {glm::vec2(390, 844), glm::vec2(1080, 2520), glm::vec2(1280, 720)}) {
        run.GetScene().screenSize = screen;
        const glm::vec3 offset = JoyStick::s->CameraOffset();
        for (float x = lo.x; x <= hi.x; x += 0.5f)
            for (float z = lo.y; z <= hi.y; z += 0.5f) {
                camera.GetObject().SetPosition(glm::vec3(x, 0, z) + offset);
                for (const float height : {0.0f, 2.0f}) {  // its feet and the top of its head
                    const glm::vec3 s = camera.WorldToScreen(exit + glm::vec3(0, height, 0));
                    const bool inView = s.z > 0 && s.x >= 0 && s.x <= screen.x && s.y >= 0 && s.y <= screen.y;
                    if (!inView) continue;
                    ADD_FAILURE() << "seen at " << s.x << ", " << s.y << " on " << screen.x << " x " << screen.y
                                  << " from " << x << ", " << z;
                    return;
                }
            }
    }
}

// At 9:16, from anywhere on a pad, the next pad and its price are on the screen, clear of the money bar.
TEST_F(ShippedResort, FromEveryPadThePlayerSeesTheNextPadAndItsPrice) {
    run.Frames(1);
    Camera& camera = *Camera::Main(run.GetScene());
    const glm::vec2 screen = run.GetScene().screenSize;
    ASSERT_FLOAT_EQ(screen.x / screen.y, 9.0f / 16.0f);
    // Screen y grows upwards here: the bar's lower edge is below its position, and visible points
    // must have a smaller y.
    const float moneyBarBottom = run.At("/Canvas/Money Bar").Position().y - 40.0f;
    const glm::vec3 offset = JoyStick::s->camToPlayerDistance;
    for (int n = 1; n < 8; ++n) {
        const glm::vec3 pad = run.At(Station(n, "Bottom Buy")).Position();
        const Footprint next = FootprintOf(run.At(Station(n + 1, "Bottom Buy")), "");
        const glm::vec3 price = run.At(Station(n + 1, "Bottom Buy Price")).Position();
        const glm::vec2 label = run.At(Station(n + 1, "Bottom Buy Price/Money Number Text")).Get<UiText>()->size;
        // Eight points must be visible: the four corners of the next pad and the four corners of
        // its price label, which lies flat with its height along z.
        std::vector<glm::vec3> seen;
        for (float sx : {-0.5f, 0.5f})
            for (float sz : {-0.5f, 0.5f}) {
                // Adding 0.5 turns -0.5 and 0.5 into 0 and 1, so mix picks the low or the high
                // bound exactly.
                seen.emplace_back(glm::mix(next.lo.x, next.hi.x, sx + 0.5f), 0.0f,
                                  glm::mix(next.lo.y, next.hi.y, sz + 0.5f));
                seen.push_back(price + glm::vec3(sx * label.x, 0.0f, sz * label.y));
            }
        // The pad serves a player whose volume touches it: its centre may stand that far beyond the edge.
        const glm::vec2 half =
            glm::vec2(next.hi - next.lo) / 2.0f + Character::s->GetObject().Get<CapsuleVolume>()->radius;
        for (const glm::vec2 stand :
             {glm::vec2(0), glm::vec2(-half.x, 0), glm::vec2(0, half.y), glm::vec2(0, -half.y)}) {
            // The camera is put where it would be with the player at this spot, which saves
            // walking there for every combination.
            camera.GetObject().SetPosition(pad + glm::vec3(stand.x, 0, stand.y) + offset);
            for (const glm::vec3& p : seen) {
                const glm::vec3 s = camera.WorldToScreen(p);
                // A margin of 10 pixels keeps points from counting when they only touch the edge
                // of the screen.
                EXPECT_TRUE(s.x > 10 && s.x < screen.x - 10 && s.y > 10 && s.y < moneyBarBottom)
                    << "pad " << n + 1 << " seen from pad " << n << " at " << s.x << ", " << s.y;
            }
        }
    }
}

}  // namespace
}  // namespace sunbed
