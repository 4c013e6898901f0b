/*
 * Runs the game binary headless as a child process and checks the goal pointer in the JSON state
 * it writes out. The first test works out the expected pad from the dumped objects, compares it
 * with the game's own choice and then checks where the pointer stands. The second goes on from a
 * saved game on a larger screen and measures the pointer's distance from the border.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "ProgramRun.h"

namespace sunbed {
namespace {

using Json = nlohmann::json;

// Must match the size the game takes without --size, as the first test passes none.
constexpr float kWidth = 540, kHeight = 960;  // the headless screen

// The pad the pointer should name, worked out from the dump: the cheapest left to pay among the pads
// shown (themselves and every parent active), the nearest to the player on a tie.
std::string ExpectedGoal(const Json& dump) {
    // A type missing here is never expected as a goal, and one listed must have both "price" and
    // "paid" in the dump.
    static const std::set<std::string> kPads = {
        "MatrassBuyCollider",  "SerfBuyCollider",    "AdditionalManagerCollider", "IceCreamBuyZoneCollider",
        "BuffBuyZoneCollider", "NewZoneBuyCollider", "JuiceBuyZoneCollider",      "UpgradePad"};
    std::map<std::string, bool> active;
    glm::vec3 player(0.0f);
    // The whole dump is read once before any pad is judged, because a pad needs its parents'
    // states and the player's position, wherever they come in the list.
    for (const Json& o : dump["objects"]) {
        active[o["path"]] = o["active"];
        if (o["path"] == "/Character") player = {o["position"][0], o["position"][1], o["position"][2]};
    }
    const auto shown = [&](std::string path) {
        // Cuts one name off at a time: "/A/B" is looked up, then "/A", then the empty path ends
        // the loop. That end relies on the leading slash. A path the dump doesn't hold counts as
        // inactive.
        for (; !path.empty(); path = path.substr(0, path.rfind('/')))
            if (!active[path]) return false;
        return true;
    };
    std::string best;
    int64_t bestLeft = std::numeric_limits<int64_t>::max();
    float bestDistance = std::numeric_limits<float>::max();
    for (const Json& o : dump["objects"])
        for (const Json& c : o["components"]) {
            if (!kPads.count(c["type"]) || !shown(o["path"])) continue;
            const int64_t left = c["fields"]["price"].get<int64_t>() - c["fields"]["paid"].get<int64_t>();
            const float distance =
                glm::distance(glm::vec3(o["position"][0], o["position"][1], o["position"][2]), player);
            // Paid-up pads drop out. With 50 left at distance 9, then 30 at 12, then 30 at 4, the
            // second beats the first on price and the third beats the second on distance. On a
            // full tie the earlier pad stays.
            if (left <= 0 || left > bestLeft || (left == bestLeft && distance >= bestDistance)) continue;
            best = o["path"].get<std::string>() + "#" + c["type"].get<std::string>();
            bestLeft = left;
            bestDistance = distance;
        }
    return best;
}

// A 20-minute autopilot game, looked at every two minutes (each look a run of its own: the game is the
// same up to there).
TEST(NextGoalRun, ThePointerNamesTheCheapestPadLeftAndStandsOnTheScreenOrAtItsEdge) {
    int shownOnScreen = 0, shownAtTheEdge = 0;
    for (int seconds = 120; seconds <= 1200; seconds += 120) {
        const std::string state = test::Temp("state.json");
        const std::string command = std::string(SUNBED_BINARY) +
                                    " --headless --autopilot --new-game --seed 1 --seconds " + std::to_string(seconds) +
                                    " --save-dir " + test::Temp("save") + " --log /dev/null --state-out " + state +
                                    " >/dev/null 2>&1";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
        const Json dump = Json::parse(std::ifstream(state));
        Json goal;
        for (const Json& o : dump["objects"])
            for (const Json& c : o["components"])
                if (c["type"] == "NextGoal") goal = c["fields"];
        ASSERT_TRUE(goal.is_object());
        const std::string expected = ExpectedGoal(dump);
        // A null goal equals the empty string ExpectedGoal returns when no pad qualifies. This is
        // checked even while the pointer is hidden; only the position checks are skipped then.
        EXPECT_EQ(goal["goal"].is_null() ? "" : goal["goal"].get<std::string>(), expected) << "at " << seconds << " s";
        if (!goal["shown"]) continue;
        const float x = goal["pointerAt"][0], y = goal["pointerAt"][1], margin = goal["edgeMargin"];
        EXPECT_TRUE(x >= margin - 0.01f && x <= kWidth - margin + 0.01f && y >= margin - 0.01f &&
                    y <= kHeight - margin + 0.01f)
            << "at " << seconds << " s: " << x << ", " << y;
        if (goal["onScreen"]) {
            ++shownOnScreen;
        } else {
            ++shownAtTheEdge;
            // Touching one side of the rectangle inset by the margin is enough; the range check
            // above has already ruled out lying beyond it.
            const bool onEdge = std::abs(x - margin) < 0.01f || std::abs(y - margin) < 0.01f ||
                                std::abs(x - (kWidth - margin)) < 0.01f || std::abs(y - (kHeight - margin)) < 0.01f;
            EXPECT_TRUE(onEdge) << "at " << seconds << " s: " << x << ", " << y;
        }
    }
    // Without this the test could pass with every position check skipped.
    EXPECT_GT(shownOnScreen + shownAtTheEdge, 0) << "the pointer never showed";
}

// A phone's screen at a pixel ratio of 3 draws the arrow 2.17 times the reference size: its margin
// from the border grows with it, or half of it would stand off the screen.
TEST(NextGoalRun, OnADenseScreenTheArrowAtTheEdgeKeepsItsMarginInCanvasUnits) {
    const std::string save = test::Temp("save"), state = test::Temp("state.json");
    const std::string game = std::string(SUNBED_BINARY) + " --headless --save-dir " + save + " --log /dev/null";
    const std::string played = game + " --autopilot --new-game --seed 1 --seconds 300 >/dev/null 2>&1";
    // Has no --new-game, so it picks up the save that the first command leaves in the same
    // directory; the two must run in this order.
    const std::string dense = game + " --size 1170x2532 --seconds 0.5 --state-out " + state + " >/dev/null 2>&1";
    for (const std::string& command : {played, dense}) {
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    }
    const Json dump = Json::parse(std::ifstream(state));
    for (const Json& o : dump["objects"])
        for (const Json& c : o["components"]) {
            if (c["type"] != "NextGoal") continue;
            const Json& goal = c["fields"];
            ASSERT_TRUE(goal["shown"] && !goal["onScreen"]) << "the next mattress lies off the narrow view: " << goal;
            // Canvas units become pixels by the ratio of the widths: a margin of 60 would be 130
            // pixels.
            const float margin = goal["edgeMargin"].get<float>() * 1170.0f / 540.0f;
            const float x = goal["pointerAt"][0], y = goal["pointerAt"][1];
            // The smallest of the four distances to the borders is the one to the edge the arrow
            // stands at.
            EXPECT_NEAR(std::min({x, y, 1170.0f - x, 2532.0f - y}), margin, 0.5f) << x << ", " << y;
            return;
        }
    FAIL() << "no NextGoal in the dump";
}

}  // namespace
}  // namespace sunbed
