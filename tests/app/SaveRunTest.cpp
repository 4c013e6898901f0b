#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DumpMoney.h"
#include "ProgramRun.h"
#include "platform/core/Reflection.h"
#include "platform/services/SaveStore.h"

namespace sunbed {
namespace {

namespace fs = std::filesystem;

// The shipped game, run through its binary twice or more over one save folder.
struct SaveRun : ::testing::Test {
    // The test's name and the process id keep the files of tests that run side by side apart.
    const std::string base = ::testing::TempDir() + "sunbed_save_run_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                             std::to_string(::getpid());
    // Must stay below base, since members are initialised in the order of their declaration.
    const std::string dir = base + "_save";
    SaveRun() { fs::remove_all(dir); }

    Json Run(const std::string& args) {
        const std::string state = base + "_state.json";
        // Without this, a run that wrote no dump would be judged by the dump of the run before it.
        fs::remove(state);
        // The fixed seed makes separate launches comparable. Only standard output is thrown away,
        // so the game's error messages still reach the test's output.
        const std::string command = std::string(SUNBED_BINARY) + " --headless --seed 7 --save-dir " + dir + " --log " +
                                    base + "_log.txt --state-out " + state + " " + args + " >/dev/null";
        const int raw = std::system(command.c_str());
        // The result of system() is a wait status: the exit code counts only if the process ended
        // by itself and was not killed by a signal. ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
        std::ifstream in(state);
        return in ? Json::parse(in) : Json::object();
    }

    /// What a restart must bring back, by object path and field.
    static Json Progress(const Json& dump) {
        Json progress = Json::object();
        for (const Json& object : dump["objects"])
            for (const Json& c : object["components"]) {
                const std::string type = c["type"];
                const Json& f = c["fields"];
                const std::string at = object["path"].get<std::string>() + " " + type;
                if (type == "Character") progress[at] = test::MoneyOf(dump).Saved();
                if (type == "Matrasses") progress[at] = {f["matrassesBought"], f["firstMatrassBought"]};
                if (type == "MatrassBuyCollider" || type == "IceCreamBuyZoneCollider") progress[at] = f["paid"];
                if (type == "Tutorial") progress[at] = f["pickZoneTutorialArrowActive"];
            }
        return progress;
    }
    static const Json& Object(const Json& dump, const std::string& path) {
        for (const Json& object : dump["objects"])
            if (object["path"] == path) return object;
        ADD_FAILURE() << "no object " << path;
        static const Json none = Json::object();
        return none;
    }
    static const Json& Fields(const Json& dump, const std::string& path, const std::string& type) {
        for (const Json& c : Object(dump, path)["components"])
            if (c["type"] == type) return c["fields"];
        ADD_FAILURE() << "no " << type << " on " << path;
        static const Json none = Json::object();
        return none;
    }
    static int Visitors(const Json& dump) {
        int n = 0;
        for (const Json& object : dump["objects"]) n += object["path"] == "/Visitors/Bots/BotNew(Clone)";
        return n;
    }
    static std::vector<std::string> Events(const Json& dump) {
        std::vector<std::string> names;
        for (const Json& e : dump["analytics"]) names.push_back(e["name"]);
        return names;
    }
    /// A save of the format's first version, with 32-bit integers, as players' folders hold them.
    void SaveOfTheFirstVersion(const std::string& key, int32_t value) {
        const auto u32 = [](uint32_t v) {
            std::string bytes(4, '\0');
            for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(v >> (8 * i));
            return bytes;
        };
        const std::string payload =
            u32(1) + u32(static_cast<uint32_t>(key.size())) + key + '\x02' + u32(static_cast<uint32_t>(value));
        std::string bytes = std::string(save_format::kMagic, sizeof save_format::kMagic) + u32(1) +
                            u32(static_cast<uint32_t>(payload.size())) + payload;
        bytes += u32(save_format::Crc32(bytes));
        fs::create_directories(dir);
        std::ofstream(dir + "/set.tsf", std::ios::binary) << bytes;
    }
    static std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(SaveRun, AfterFiveMinutesOfAutopilotTheNextLaunchStartsWhereTheRunEnded) {
    const Json played = Run("--autopilot --seconds 300");
    ASSERT_TRUE(fs::exists(dir + "/set.tsf")) << "the end of the run saves";
    const int bought = Fields(played, "/All Matrasses", "Matrasses")["matrassesBought"];
    // If nothing had been bought, the comparison below could pass with a launch that restored
    // nothing.
    ASSERT_GE(bought, 2) << "the autopilot should have bought a few mattresses";

    // Zero seconds still runs the frame at time 0, so the dump shows the restored state before
    // play can change it.
    const Json restarted = Run("--seconds 0");
    EXPECT_EQ(Progress(restarted), Progress(played));
    EXPECT_EQ(Object(restarted, "/Matrass Tutorial Arrow")["active"], false);
    EXPECT_EQ(Object(restarted, "/Canvas/blackener")["active"], false) << "the cover is gone after the load";

    // The spawner's own visitor at once, then the restored ones, 2 s apart.
    EXPECT_EQ(Visitors(restarted), 1);
    // These are launches of their own whose clocks start at 0, so 1.98 s falls just short of the
    // arrival at 2 s and 3.98 s just short of the one at 4 s.
    EXPECT_EQ(Visitors(Run("--seconds 1.98")), 1);
    EXPECT_EQ(Visitors(Run("--seconds 2")), 2);
    EXPECT_EQ(Visitors(Run("--seconds 3.98")), 2);
    EXPECT_EQ(Visitors(Run("--seconds 4")), 3);
}

// Quitting with a full beach loses nothing: money taken and still flying is in the next launch's
// wallet, and each pile's money lies on the sand again (as one pile, near where it lay).
TEST_F(SaveRun, AfterHalfAnHourTheNextLaunchHasTheMoneyOnTheSandAndInFlight) {
    const test::DumpMoney played = test::MoneyOf(Run("--autopilot --seconds 1800"));
    ASSERT_GT(played.onSand, 1000) << "half an hour leaves money on the sand";
    const test::DumpMoney restarted = test::MoneyOf(Run("--seconds 0"));
    EXPECT_EQ(restarted.wallet, played.Saved());
    EXPECT_EQ(restarted.onSand, played.onSand);
    EXPECT_EQ(restarted.inFlight, 0);
    EXPECT_LE(restarted.bricks, restarted.cashPiles) << "one pile for each cash pile of the resort at most";
}

// Money is 64-bit from the wallet to the file: a wallet just short of 2^31, from a file of the first
// version, keeps growing past it (it wrapped to a negative amount, then loaded as 0), and the next
// launch has it whole.
TEST_F(SaveRun, AWalletPast2To31GrowsOnAndComesBackWhole) {
    SaveOfTheFirstVersion("money", 2'147'483'000);
    // Without upgrades to buy: a rich player would spend those minutes buying every one of them.
    const Json played = Run("--autopilot --seconds 300 --scene " + test::ResortWithoutUpgrades());
    const test::DumpMoney money = test::MoneyOf(played);
    EXPECT_GT(money.wallet, int64_t{2'147'483'647}) << "five minutes of a rich game earn more than they spend";
    const test::DumpMoney restarted = test::MoneyOf(Run("--seconds 0"));
    EXPECT_EQ(restarted.wallet, money.Saved());
    DebugLog log;
    const SaveStore reopened(log, dir);
    EXPECT_EQ(reopened.GetInt("money"), restarted.wallet);
}

TEST_F(SaveRun, ANewGameStartsFreshAndKeepsTheSavedGameAside) {
    Run("--autopilot --seconds 20");
    const std::string saved = Slurp(dir + "/set.tsf");
    // Slurp gives an empty string for a missing file, so without this check two missing files
    // would compare as equal below.
    ASSERT_FALSE(saved.empty());
    const Json fresh = Run("--new-game --seconds 0");
    EXPECT_EQ(Fields(fresh, "/All Matrasses", "Matrasses")["matrassesBought"], 0);
    EXPECT_EQ(Object(fresh, "/Matrass Tutorial Arrow")["active"], true);
    EXPECT_EQ(Slurp(dir + "/set.tsf.before-new-game-1"), saved);
    EXPECT_THAT(fresh["log"].dump(), ::testing::HasSubstr("kept as set.tsf.before-new-game-1"));
}

// A damaged file beside a good backup of a game with the ice cream cart bought: the shipped resort
// starts from the backup, shows the cart without confetti and sends its event again.
TEST_F(SaveRun, ADamagedSaveStartsFromItsBackupWithTheIceCreamCartShown) {
    fs::create_directories(dir);
    SaveValues backup;
    backup.Set("firstMatrassBought", true);
    backup.Set("money", 500);
    backup.Set("matrassesBought", 4);
    backup.Set("paidForMatrasses", std::vector<int64_t>{10, 25, 45, 70});
    backup.Set("paidForIceCream", 150);
    std::ofstream(dir + "/set.tsf.bak", std::ios::binary) << EncodeSave(backup);
    std::ofstream(dir + "/set.tsf", std::ios::binary) << "half a save";

    const Json dump = Run("--seconds 0.1");
    EXPECT_EQ(Fields(dump, "/Character", "Character")["money"], 500);
    EXPECT_EQ(Object(dump, "/All Matrasses/Matrass 5")["active"], true);
    EXPECT_EQ(Object(dump, "/All Matrasses/Matrass 6")["active"], false);
    EXPECT_EQ(Object(dump, "/All Matrasses/Matrass 4/Bottom Buy")["active"], false);
    EXPECT_EQ(Object(dump, "/Ice Cream Area/Ice cream Cart")["active"], true);
    EXPECT_EQ(Object(dump, "/Ice Cream Area/Confetti3DBlastShapes")["active"], false);
    EXPECT_THAT(Events(dump), ::testing::ElementsAre("location_1_special"));
    int damagedLines = 0;
    for (const Json& line : dump["log"]) damagedLines += line.get<std::string>().find("damaged") != std::string::npos;
    EXPECT_EQ(damagedLines, 1);
    EXPECT_EQ(Slurp(dir + "/set.tsf.damaged-1"), "half a save");
    EXPECT_TRUE(DecodeSave(Slurp(dir + "/set.tsf")).values) << "the backup is the saved game again";

    // The cover is a black panel over the whole screen, drawn after everything else on the canvas.
    const Json& panel = Fields(dump, "/Canvas/blackener", "UiPanel");
    EXPECT_EQ(panel["color"], Json::array({0.0, 0.0, 0.0, 1.0}));
    EXPECT_GE(panel["size"][0].get<double>(), 540 * 2.0);
    EXPECT_GE(panel["size"][1].get<double>(), 960 * 2.0);
    std::string lastOnCanvas;
    for (const Json& object : dump["objects"]) {
        const std::string path = object["path"];
        if (path.starts_with("/Canvas/") && path.find('/', 8) == std::string::npos) lastOnCanvas = path;
    }
    EXPECT_EQ(lastOnCanvas, "/Canvas/blackener");
}

}  // namespace
}  // namespace sunbed
