#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace sunbed {
namespace {

const std::string kResort = std::string(SUNBED_SOURCE_DIR) + "/assets/scenes/resort.json";

std::string Temp(const std::string& name) { return ::testing::TempDir() + "sunbed_first_zone_" + name; }

/// Runs a scene headless with these extra arguments and returns its state dump.
Json RunScene(const std::string& scene, const std::string& name, const std::string& args) {
    const std::string state = Temp(name + "_state.json");
    const std::string saveDir = Temp(name + "_save");
    std::filesystem::remove_all(saveDir);  // a fresh game: no stored progress
    const std::string command = std::string(SUNBED_BINARY) + " --headless --scene " + scene + " --save-dir " + saveDir +
                                " --log " + Temp(name + "_log.txt") + " --state-out " + state + " " + args +
                                " >/dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    std::ifstream in(state);
    return in ? Json::parse(in) : Json::object();
}

Json RunResort(const std::string& name, const std::string& args) { return RunScene(kResort, name, args); }

std::string Script(const std::string& name) { return std::string(SUNBED_SOURCE_DIR) + "/tests/app/" + name; }

const Json& ObjectAt(const Json& dump, const std::string& path) {
    for (const Json& object : dump["objects"])
        if (object["path"] == path) return object;
    ADD_FAILURE() << "no object " << path;
    static const Json none = Json::object();
    return none;
}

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

TEST(FirstZone, ANewGameShowsOnlyTheFirstMattressWhosePriceTheStartingMoneyPays) {
    const Json dump = RunResort("start", "--seconds 0.5");
    const int money = Fields(dump, "/Character", "Character")["money"];
    int previousPrice = 0, previousStep = 0;
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(ObjectAt(dump, Matrass(n))["active"], n == 1) << n;
        const int price = Fields(dump, Matrass(n) + "/Bottom Buy", "MatrassBuyCollider")["price"];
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
    EXPECT_EQ(dump["time"], 7.0);

    const Json& registry = Fields(dump, "/All Matrasses", "Matrasses");
    EXPECT_EQ(registry["matrassesBought"], 1);
    EXPECT_EQ(registry["firstMatrassBought"], true);
    // The first visitor waits at the front of the line, so the made bed is handed to it at once.
    EXPECT_TRUE(registry["matrassesReady"].empty());
    EXPECT_EQ(Fields(dump, "/Visitors/Bots/BotNew(Clone)", "Bot")["currentMatrass"],
              Matrass(1) + "/Place Zone#MatrassPlaceZone");
    std::vector<std::string> events;
    for (const Json& e : dump["analytics"]) events.push_back(e["name"]);
    EXPECT_THAT(events, ::testing::ElementsAre("location_1_point_1"));

    EXPECT_EQ(Fields(dump, Matrass(1) + "/Bottom Buy", "MatrassBuyCollider")["paid"], 10);
    EXPECT_EQ(ObjectAt(dump, Matrass(1) + "/Bottom Buy")["active"], false);
    EXPECT_EQ(ObjectAt(dump, Matrass(2))["active"], true);  // the next one is for sale
    EXPECT_EQ(ObjectAt(dump, Matrass(3))["active"], false);

    // Three mats picked: one went into the station, two are still on the player's back.
    const Json& player = Fields(dump, "/Character", "Character");
    EXPECT_EQ(player["money"], 0);
    EXPECT_EQ(player["currentItemsNumber"], 2);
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
    Json scene;
    std::ifstream(kResort) >> scene;
    for (Json& object : scene["objects"])
        if (object["name"] == "Character")
            for (Json& c : object["components"])
                if (c["type"] == "Character") c["money"] = 1000;
    const std::string rich = Temp("rich_resort.json");
    std::ofstream(rich) << scene;

    const Json dump = RunScene(rich, "four", "--input " + Script("first-zone-four-mattresses.jsonl"));
    std::vector<std::string> events;
    for (const Json& e : dump["analytics"]) events.push_back(e["name"]);
    EXPECT_THAT(events, ::testing::ElementsAre("location_1_point_1", "location_1_point_2", "location_1_point_3",
                                               "location_1_point_4", "location_1_special"));
    EXPECT_EQ(Fields(dump, "/All Matrasses", "Matrasses")["matrassesBought"], 4);
    EXPECT_EQ(ObjectAt(dump, Matrass(5))["active"], true);
    EXPECT_EQ(ObjectAt(dump, Matrass(6))["active"], false);
    EXPECT_EQ(Fields(dump, "/Character", "Character")["money"], 1000 - 10 - 25 - 45 - 70 - 150);
    for (const char* part : {"/Ice Cream Area", "/Ice Cream Area/Ice cream Cart", "/Ice Cream Area/PickZone"})
        EXPECT_EQ(ObjectAt(dump, part)["active"], true) << part;
    EXPECT_EQ(ObjectAt(dump, "/Ice Cream Area/Bottom Buy")["active"], false);
    EXPECT_GT(Fields(dump, "/Ice Cream Area/PickZone", "PickZone")["currentNumberOfItems"].get<int>(), 0);
    ExpectNoAnimatorWarnings(dump);
}

}  // namespace
}  // namespace sunbed
