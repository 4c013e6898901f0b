/*
 * Runs the game binary as a separate process, again and again on the same save folder, and checks
 * what time away earns and how it is paid out. The wall clock is handed in on the command line, so
 * hours away cost no waiting. Results come back two ways: a JSON dump of the scene written by the
 * launch, and the save itself, opened from the folder. Played resorts are made once and cached;
 * tests work on copies of them, because a launch may write to its save folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "DumpMoney.h"
#include "ProgramRun.h"
#include "platform/core/DebugLog.h"
#include "platform/services/SaveStore.h"

namespace sunbed {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using test::Temp;
using test::TempFolder;

constexpr int64_t kStart = 1'800'000'000;  // the wall clock of the first launch
constexpr int64_t kTwoHours = 2 * 3600;

// The old dump is deleted first, so a launch that dies early cannot pass off the previous launch's
// state as its own; it gives an empty object instead. A bad exit is a non-fatal failure, and the
// caller goes on with whatever came back.
Json Launch(const std::string& dir, const std::string& args) {
    const std::string state = dir + "_state.json";
    fs::remove(state);
    const std::string command = std::string(SUNBED_BINARY) + " --headless --seed 2 --save-dir " + dir +
                                " --log /dev/null --state-out " + state + " " + args + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    std::ifstream in(state);
    return in ? Json::parse(in) : Json::object();
}

// Gives the fields of the first component of that type in dump order. The result is a reference
// into the dump, so the dump has to outlive it; the empty fallback is static for the same reason.
const Json& Fields(const Json& dump, const std::string& type) {
    for (const Json& object : dump["objects"])
        for (const Json& c : object["components"])
            if (c["type"] == type) return c["fields"];
    ADD_FAILURE() << "no " << type;
    static const Json none = Json::object();
    return none;
}

bool Active(const Json& dump, const std::string& path) {
    for (const Json& object : dump["objects"])
        if (object["path"] == path) return object["active"];
    ADD_FAILURE() << "no object " << path;
    return false;
}

/// What the panel says in its line `name`, or "" while that line is hidden.
std::string PanelLine(const Json& dump, const std::string& name) {
    const std::string path = "/Canvas/Welcome Back/Panel/" + name;
    // The text is read from the object's first component, so these panel lines need their text
    // component in front.
    for (const Json& object : dump["objects"])
        if (object["path"] == path && object["active"]) return object["components"][0]["fields"]["text"];
    // A line that does not exist ends here as well and reads as hidden, without a failure.
    return "";
}

bool PanelShown(const Json& dump) { return Active(dump, "/Canvas/Welcome Back/Panel"); }
// Copies the number out, which is why a temporary dump may be passed straight in, as in
// Owed(Launch(...)).
int64_t Owed(const Json& dump) { return Fields(dump, "Save")["owed"]; }

/// A key of the save in `dir`, as the next launch reads it.
int64_t Saved(const std::string& dir, const char* key) {
    DebugLog log;
    return SaveStore(log, dir).GetInt(key);
}

// The target is emptied first: a folder left by an earlier run would make the copy throw on files
// that already exist, or mix old files into the new state.
std::string Copy(const std::string& from, const std::string& name) {
    const std::string to = Temp(name);
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
    return to;
}

std::string Now(int64_t seconds) { return " --now " + std::to_string(seconds); }

// A resort the autopilot played for `seconds` from a new game, saved at its end; made once per state.
const std::string& PlayedFor(int seconds) {
    static std::map<int, std::string> played;
    // try_emplace leaves an existing entry alone and reports whether it made one, so the slow
    // launch happens once per length of play. References to map values survive later insertions,
    // so a returned path stays valid when another length is added.
    auto [it, made] = played.try_emplace(seconds, TempFolder() + "/played_" + std::to_string(seconds));
    if (made) Launch(it->second, "--new-game --autopilot --seconds " + std::to_string(seconds) + Now(kStart));
    return it->second;
}

// Five minutes in, three managers carry mats to six mattresses.
const std::string& Managed() { return PlayedFor(300); }

TEST(WelcomeBackRun, TimeAwayEarnsAtTheModelsRateForTwoHoursAtMostAndNothingForASecondOrASaveFromTheFuture) {
    struct Case {
        const char* name;
        int64_t away;
        int64_t counted;  // the seconds that earn
        const char* cap;  // the panel's line on what earns
    };
    const int64_t savedAt = Saved(Managed(), "savedAt");
    // The save is stamped with the given clock plus the time played: 1,800,000,000 + 300. The
    // clocks of the later launches are counted from this stamp.
    ASSERT_EQ(savedAt, kStart + 300);
    const char* capped = "Managers work 2 h at most while you are away";
    for (const Case c : {Case{"two hours", kTwoHours, kTwoHours, ""}, Case{"ten hours", 10 * 3600, kTwoHours, capped},
                         Case{"one second", 1, 0, ""}, Case{"a day in the future", -24 * 3600, 0, ""}}) {
        const std::string dir = Copy(Managed(), std::to_string(c.away));
        const Json dump = Launch(dir, "--seconds 0.5" + Now(savedAt + c.away));
        const double perMinute = Fields(dump, "AwayEarnings")["moneyPerMinute"];
        // Only counted seconds earn, rounded down: at 100 a minute, 7,200 s give 12,000. Ten hours
        // away give the same 12,000, although secondsAway still reports 36,000. A save from the
        // future reports -86,400 and earns nothing.
        const auto expected = static_cast<int64_t>(std::floor(perMinute * static_cast<double>(c.counted) / 60.0));
        EXPECT_EQ(Owed(dump), expected) << c.name;
        EXPECT_EQ(Fields(dump, "Save")["secondsAway"], c.away) << c.name;
        EXPECT_EQ(PanelShown(dump), expected > 0) << c.name;
        EXPECT_EQ(PanelLine(dump, "Cap Text"), c.cap) << c.name << ": the panel tells the real time away";
        EXPECT_EQ(Saved(dir, "owed"), expected) << c.name << ": what is owed stays saved until collected";
        if (c.counted > 0) {
            EXPECT_EQ(PanelLine(dump, "Away Text"), "You were away " + std::to_string(c.away / 3600) + " h") << c.name;
            EXPECT_GT(expected, 10'000) << c.name << ": three managers earn well in two hours";
        }
    }
}

TEST(WelcomeBackRun, CollectPutsWhatIsOwedIntoTheWalletOnce) {
    const std::string dir = Copy(Managed(), "collect");
    const int64_t back = Saved(dir, "savedAt") + kTwoHours;
    const int64_t owed = Owed(Launch(dir, "--seconds 0.5" + Now(back)));  // closed without collecting
    ASSERT_GT(owed, 0);
    // Read after the launch that showed the panel but did not collect, so the sum below holds only
    // if the amount is added to the wallet by the collecting launch.
    const int64_t wallet = Saved(dir, "money");

    // Back 10 s later: less than a minute earns nothing more, and the autopilot presses Collect.
    const Json collected = Launch(dir, "--autopilot --seconds 0.5" + Now(back + 10));
    EXPECT_FALSE(PanelShown(collected));
    EXPECT_EQ(Owed(collected), 0);
    EXPECT_EQ(test::MoneyOf(collected).Saved(), wallet + owed);

    // A further launch without the autopilot shows that the payment reached the save and that the
    // debt was cleared with it; otherwise the panel would return.
    const Json again = Launch(dir, "--seconds 0.5" + Now(back + 20));
    EXPECT_FALSE(PanelShown(again));
    EXPECT_EQ(test::MoneyOf(again).Saved(), wallet + owed);
}

TEST(WelcomeBackRun, AGameKilledBeforeCollectOwesTheSameAmountOnceAtTheNextLaunch) {
    const std::string dir = Copy(Managed(), "kill");
    const int64_t back = Saved(dir, "savedAt") + kTwoHours;
    const int64_t wallet = Saved(dir, "money");
    const std::string now = std::to_string(back);
    // The game is started by fork and exec, not through a shell as in Launch, so the process id
    // belongs to the game itself and the kill hits it directly. Its 100,000 s of play keep it from
    // finishing by itself while the folder is polled, which goes on for at least 10 s if nothing
    // is saved.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl(SUNBED_BINARY, SUNBED_BINARY, "--headless", "--seconds", "100000", "--save-dir", dir.c_str(), "--now",
                now.c_str(), "--log", "/dev/null", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The panel shows only once the amount is on disk.
    for (int i = 0; i < 100'000 && Saved(dir, "owed") == 0; ++i) ::usleep(100);
    ::kill(child, SIGKILL);
    // Waiting for the child's end makes sure that nothing writes to the folder any more when the
    // save is read. It also gives the status: a failed exec ends with exit code 127, which is not
    // a signal and fails the next check.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself, status " << status;
    const int64_t owed = Saved(dir, "owed");
    ASSERT_GT(owed, 0) << "the game never saved what it owes";

    // Thirty seconds are too short to earn. If the two hours were still counted as unpaid time,
    // they would be added here to the amount already owed.
    const Json relaunched = Launch(dir, "--seconds 0.5" + Now(back + 30));
    EXPECT_TRUE(PanelShown(relaunched));
    EXPECT_EQ(Owed(relaunched), owed) << "the time before the kill is not earned twice";
    const Json collected = Launch(dir, "--autopilot --seconds 0.5" + Now(back + 40));
    EXPECT_EQ(test::MoneyOf(collected).Saved(), wallet + owed);
    EXPECT_EQ(Saved(dir, "owed"), 0);
}

TEST(WelcomeBackRun, ResumingAfterMoreThanAMinuteInTheBackgroundEarnsThatTime) {
    const std::string dir = Copy(Managed(), "resume");
    // Ten seconds after the save the launch itself earns nothing, so what is owed at the end comes
    // from the pauses alone.
    const int64_t launch = Saved(dir, "savedAt") + 10;  // too soon to earn
    const std::string script = Temp("pauses.jsonl");
    test::Write(script,
                "{\"t\": 1, \"type\": \"pause\"}\n{\"t\": 31, \"type\": \"resume\"}\n"
                "{\"t\": 40, \"type\": \"pause\"}\n{\"t\": 140, \"type\": \"resume\"}\n");
    const Json dump = Launch(dir, "--seconds 141 --input " + script + Now(launch));
    const double perMinute = Fields(dump, "AwayEarnings")["moneyPerMinute"];
    // Half a minute away earns nothing; the 100 s after it do.
    EXPECT_EQ(Fields(dump, "Save")["secondsAway"], 100);
    // The pauses last 31 - 1 = 30 s and 140 - 40 = 100 s. At 90 a minute the second one gives 150;
    // had the first counted too, it would be 195.
    EXPECT_EQ(Owed(dump), static_cast<int64_t>(std::floor(perMinute * 100.0 / 60.0)));
    EXPECT_TRUE(PanelShown(dump));
}

TEST(WelcomeBackRun, WithNoManagerHiredTheReturnShowsNoPanelAndNoWalkingHint) {
    const std::string dir = Temp("new");
    fs::remove_all(dir);
    const Json fresh = Launch(dir, "--new-game --seconds 1" + Now(kStart));
    EXPECT_TRUE(Active(fresh, "/Canvas/JoyStick/Finger Hint")) << "a new player learns to walk";
    // The clock is two hours past the end of the one second played, long enough to earn if a
    // manager had been hired. Without --new-game this launch continues the save made above.
    const Json back = Launch(dir, "--seconds 0.5" + Now(kStart + 1 + kTwoHours));
    EXPECT_EQ(Owed(back), 0);
    EXPECT_FALSE(PanelShown(back));
    EXPECT_FALSE(Active(back, "/Canvas/JoyStick/Finger Hint"));
}

// The model against the game: what visitors throw onto the piles in ten minutes with the player standing
// still, after the first minute (the restored visitors and managers coming back one by one).
TEST(WelcomeBackRun, TheModelsRateMatchesWhatTheResortThrowsOntoThePilesWithinTenPercent) {
    struct Case {
        const char* name;
        int played;
    };
    for (const Case c :
         {Case{"managers only on mattresses", 300}, Case{"with surfing", 600}, Case{"the whole resort", 1200}}) {
        const std::string& state = PlayedFor(c.played);
        const std::string now = Now(Saved(state, "savedAt") + 120);
        // Both launches start from copies of one state with the same clock and the fixed seed, so
        // the short run stands for the first minute of the long one and can be subtracted from it.
        const Json warm = Launch(Copy(state, std::to_string(c.played) + "_warm"), "--seconds 60" + now);
        const Json still = Launch(Copy(state, std::to_string(c.played) + "_still"), "--seconds 660" + now);
        const double model = Fields(still, "AwayEarnings")["moneyPerMinute"];
        // What is left covers 660 - 60 = 600 s, hence the division by 10 minutes. With 1,500
        // thrown after the first minute and 13,500 at the end, the rate is 1,200 a minute; a model
        // of 1,300 would pass and one of 1,400 would not.
        const double thrown = (Fields(still, "Visitors")["moneyThrown"].get<double>() -
                               Fields(warm, "Visitors")["moneyThrown"].get<double>()) /
                              10.0;
        ASSERT_GT(thrown, 0.0) << c.name;
        EXPECT_NEAR(model / thrown, 1.0, 0.1) << c.name << ": model " << model << " a minute, thrown " << thrown;
    }
}

}  // namespace
}  // namespace sunbed
