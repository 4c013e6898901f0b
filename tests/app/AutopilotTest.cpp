#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Reflection.h"

namespace sunbed {
namespace {

// Ten minutes of game time from a new game with a fixed seed: the autopilot plays through the
// joystick only, and the dump shows what it achieved and where every coin went.
TEST(Autopilot, InTenMinutesItBuysFourMattressesAndNoMoneyIsLost) {
    const std::string dir = ::testing::TempDir() + "sunbed_autopilot";
    std::filesystem::remove_all(dir);
    auto run = [&](const std::string& args) {
        const std::string state = dir + "_state.json";
        const std::string command = std::string(SUNBED_BINARY) + " --headless --seed 7 --scene " + SUNBED_SOURCE_DIR +
                                    "/assets/scenes/resort.json --save-dir " + dir + " --log " + dir +
                                    "_log.txt --state-out " + state + " " + args + " >/dev/null";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
        std::ifstream in(state);
        return in ? Json::parse(in) : Json::object();
    };
    int startingMoney = -1;
    const Json start = run("--seconds 0");
    for (const Json& object : start["objects"])
        for (const Json& c : object["components"])
            if (c["type"] == "Character") startingMoney = c["fields"]["money"];
    const Json dump = run("--new-game --autopilot --seconds 600");  // the first run left a save

    int bought = 0, wallet = 0, spent = 0, onFloor = 0, inTransit = 0, lying = 0;
    int laidDown = 0, payments = 0, thrown = 0;
    for (const Json& object : dump["objects"]) {
        const std::string path = object["path"];
        for (const Json& c : object["components"]) {
            const Json& f = c["fields"];
            if (c["type"] == "Matrasses") bought = f["matrassesBought"];
            if (c["type"] == "Character") wallet = f["money"];
            if (c["type"] == "MatrassBuyCollider" || c["type"] == "IceCreamBuyZoneCollider")
                spent += f["paid"].get<int>();
            if (c["type"] == "MoneyCollider") onFloor += f["amount"].get<int>();
            if (c["type"] == "UI") inTransit = f["moneyInTransit"];
            if (c["type"] == "Visitors") {
                laidDown = static_cast<int>(f["botsOnMatrass"].size());
                payments = f["payments"];
                thrown = f["moneyThrown"];
            }
        }
        if (path.starts_with("/All Matrasses/") && path.ends_with("/Bot") && object["active"]) ++lying;
    }
    EXPECT_GE(bought, 4);
    EXPECT_GT(laidDown, 4);
    EXPECT_EQ(payments, laidDown - lying) << "every visitor who lay down and got up paid";
    const int collected = wallet - startingMoney + spent;
    EXPECT_GT(collected, 0);
    EXPECT_EQ(thrown, onFloor + inTransit + collected) << "paid by visitors = on the floor + on its way + collected";
}

}  // namespace
}  // namespace sunbed
