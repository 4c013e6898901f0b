/*
 * Runs the game as a program on faulty scenes, input scripts, options and output paths, and checks
 * its exit status and what it writes to standard error or its log. Helpers build scene files, from
 * scratch or by altering the shipped resort, and return their paths; a test puts such a path into
 * the argument string for RunGame and compares the Outcome. A fault in what the caller asked for,
 * or a missing display, must end with status 2 and one line. An unusable player file in the save
 * folder must leave status 0 and one line in the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace sunbed::test {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Matcher;
using ::testing::StartsWith;
using Json = nlohmann::json;

const std::string kResort = SourcePath("assets/scenes/resort.json");

// Names must differ between the cases of one test: the scenes are all written before the first
// run, so a repeated name would overwrite an earlier case's file. The returned path is also what
// the expected messages start with.
std::string Scene(const std::string& name, const std::string& text) {
    const std::string path = Temp(name + ".json");
    Write(path, text);
    return path;
}

// The shipped resort with one change, so that a fault is met where the game meets it.
std::string ResortWith(const std::string& name, void (*change)(Json&)) {
    // The stream is not tested here because parsing an unreadable, hence empty, input throws and
    // so fails the test.
    std::ifstream in(kResort);
    Json resort = Json::parse(in);
    // The change works on the parsed tree in place, so the shipped file stays as it is. Being a
    // plain function pointer, it accepts lambdas without captures only.
    change(resort);
    return Scene(name, resort.dump());
}

// Returns a reference into the list, so that an edit by the caller lands in the tree that
// ResortWith writes out. It looks at the list's own entries, not at their children; a nested
// object takes one call per level. The first match wins, and an entry without a name is passed
// over.
Json& ObjectNamed(Json& list, const std::string& name) {
    for (Json& o : list)
        if (o.value("name", "") == name) return o;
    // Throwing fails the test at once; otherwise a renamed object would leave a case running on a
    // scene without its fault.
    throw std::runtime_error("no object " + name);
}

// An object without components gets a null entry from the subscript; looping over null does
// nothing, so the search ends in the throw below.
Json& ComponentOf(Json& object, const std::string& type) {
    for (Json& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}

// Each level opens an object and its children list, and the second loop closes as many. Nested(1)
// gives {"objects": [{"name": "N", "children": []}]}, where the last "]}" closes the root.
std::string Nested(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Template i holds ten instances of template i - 1: a few hundred bytes that would make 10^8 objects.
std::string Exploding() {
    // T0 is an empty template and ends the chain. T1 then stands for 1 + 10 objects, T2 for 1 + 10
    // + 100, and T8 for 111,111,111, far above the limit of 1,000,000 in the expected message.
    std::string text = R"({"templates": {"T0": {}, )";
    for (int i = 1; i <= 8; ++i) {
        text += "\"T" + std::to_string(i) + "\": {\"children\": [";
        for (int k = 0; k < 10; ++k)
            text += (k ? ", " : "") + std::string("{\"instance\": \"T") + std::to_string(i - 1) + "\"}";
        text += "]}, ";
    }
    // Every template was written with a trailing ", "; the last one has to go, or the text would
    // be refused as invalid JSON before any template is expanded.
    text.resize(text.size() - 2);
    return text + R"(}, "objects": [{"instance": "T8"}]})";
}

// The component has its type and nothing else, on an object with no parent and no children, so
// whatever it needs from its surroundings is absent. The object is /objects/0 in the file and
// /Lonely in the scene, and the messages name both.
std::string Alone(const std::string& type) {
    return R"({"objects": [{"name": "Lonely", "components": [{"type": ")" + type + R"("}]}]})";
}

// Ends in an option that still waits for its value: a user appends the save folder and then a
// space before further options. It contains --headless and discards the log, so cases about the
// window or the log spell out their own options.
const std::string kRun = "--headless --seconds 1 --log /dev/null --save-dir ";

TEST(BadInput, EachBadInputStopsWithStatusTwoAndOneLineThatNamesThePlace) {
    const std::string folder = Temp("folder");
    std::filesystem::create_directories(folder);
    const std::string run = kRun + Temp("save") + " ";
    const std::string demo = SourcePath("assets/scenes/demo.json");
    const std::string overflowInput = Temp("overflow.jsonl");
    // The number stands on the second line so that the expected ":2:" proves the line is counted.
    // 1e400 is beyond even a double, whose largest value is about 1.8e308.
    Write(overflowInput, "{\"t\": 0.5, \"type\": \"pause\"}\n{\"t\": 1e400, \"type\": \"quit\"}\n");
    // The matcher is applied to the whole of standard error: a plain string there demands
    // equality, newline included. The environment text goes in front of the command and therefore
    // ends with a space.
    struct Case {
        std::string args;
        Matcher<std::string> line;
        std::string environment = "";
    };
    const std::string pipe = Temp("pipe.json");
    ::mkfifo(pipe.c_str(), 0600);
    const std::string huge = Temp("huge.json");
    // The file must exist before it can be resized, so the comma expression writes it empty first
    // and then yields its path. (64 << 20) + 1 is 67108865, one byte above the limit named in the
    // message.
    std::filesystem::resize_file((Write(huge, ""), huge), (64 << 20) + 1);  // sparse: nothing is read
    const std::string manyParticles = ResortWith("particles", [](Json& r) {
        ComponentOf(r["templates"]["Matrass"]["children"][8], "ParticleEffect")["count"] = 1'000'000'000;
    });
    const std::string owing = ResortWith("money", [](Json& r) {
        // This is the lowest value of a 32-bit int, so it still fits that type and has to be
        // refused for its range, which starts at 0.
        ComponentOf(ObjectNamed(r["objects"], "Character"), "Character")["money"] = -2147483648LL;
    });
    // The window's GL driver leaks a few bytes when it is unloaded: the sanitizer build checks no leaks there.
    const std::string window = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" ";
    const std::string overflow = Scene("overflow", "{\"objects\": [\n{\"name\": \"A\", \"position\": [1e400, 0, 0]}]}");
    // 1e39 fits a double, so the JSON parser accepts it; it is refused later as a float, when the
    // place in the scene is known and can be named down to /position/1.
    const std::string beyondFloat = Scene("float", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})");
    const std::string deep = Scene("deep", Nested(100000));
    const std::string exploding = Scene("exploding", Exploding());
    const std::string noFloor = Scene("pick_zone", Alone("PickZone"));
    const std::string zeroWidth = ResortWith("zero_width", [](Json& r) {
        // Zeroing the first size entry alone leaves the depth, hence "0 x 0.8" in the expected
        // message.
        for (Json& part : ObjectNamed(r["templates"]["Meshes"]["children"], "Mat")["components"][0]["parts"])
            part["size"][0] = 0;
    });
    const std::string noTemplate = ResortWith("zone_type", [](Json& r) {
        // The two changes work together: the catalogue shrinks to the mat, and the table then asks
        // for type 1, which that catalogue does not have. The braced text becomes a JSON array
        // with one entry.
        ComponentOf(ObjectNamed(r["objects"], "Game")["children"][0], "Constants")["itemPrefabs"] = {"@Item Mat"};
        ComponentOf(ObjectNamed(r["objects"], "Mat Table"), "PickZone")["zoneType"] = 1;
    });
    // The flight that reveals the juice stand names its area by path.
    const std::string noStand = ResortWith("juice_stand", [](Json& r) {
        // No object has this path. The expected message quotes it as written, so the spelling must
        // stay the same in both places.
        ComponentOf(ObjectNamed(ObjectNamed(r["objects"], "Canvas")["children"], "JoyStick"),
                    "JoyStick")["juiceStandObject"] = "/Juice Stand Aera";
    });
    // Messages are matched whole where the place is known. Where it includes an object's index in
    // the resort, the start and end are matched, so reordering the resort breaks nothing. Writes
    // to /dev/full fail with "No space left on device", which tests output errors without filling
    // a disk.
    const Case cases[] = {
        {run + "--scene " + folder, "sunbed: " + folder + ": /: not a regular file (a folder)\n"},
        {run + "--scene /dev/zero", "sunbed: /dev/zero: /: not a regular file (a device)\n"},
        {run + "--scene " + pipe, "sunbed: " + pipe + ": /: not a regular file (a named pipe)\n"},
        {run + "--scene " + huge, "sunbed: " + huge + ": /: larger than 67108864 bytes\n"},
        {run + "--scene " + demo + " --input /dev/zero", "sunbed: /dev/zero: /: not a regular file (a device)\n"},
        {run + "--scene " + demo + " --input " + pipe, "sunbed: " + pipe + ": /: not a regular file (a named pipe)\n"},
        {run + "--scene " + manyParticles,
         AllOf(StartsWith("sunbed: " + manyParticles + ": /templates/Matrass/children/8/components/"),
               EndsWith("/count: expected a whole number from 0 to 10000\n"))},
        {run + "--scene " + owing, AllOf(StartsWith("sunbed: " + owing + ": /objects/"),
                                         EndsWith("/money: expected a whole number from 0 to 1000000000\n"))},
        {"--seconds 1 --log /dev/null --save-dir " + Temp("save") + " --size 99999x99999 --scene " + demo,
         "sunbed: --size: expected WxH in pixels, such as 540x960, each from 1 to 16384, not \"99999x99999\"\n"},
        {run + "--scene " + demo + " --screenshot " + Temp("shot.png"),
         "sunbed: --screenshot: a headless run draws no picture; run with a window (SDL_VIDEODRIVER=offscreen needs "
         "no display)\n"},
        {"--seconds 0.2 --log /dev/null --save-dir " + Temp("save") + " --scene " + demo + " --screenshot /dev/full",
         "sunbed: /dev/full: cannot write the screenshot (No space left on device)\n", window},
        {"--headless --seconds 1 --log /dev/full --save-dir " + Temp("save") + " --scene " + demo,
         "sunbed: /dev/full: cannot write the log (No space left on device)\n"},
        {run + "--scene " + demo + " --state-out /nonexistent/s.json",
         "sunbed: --state-out: no folder \"/nonexistent\" to write into\n"},
        {run + "--scene " + demo + " --state-out /dev/full",
         "sunbed: /dev/full: cannot write the state dump (No space left on device)\n"},
        {run + "--scene " + overflow,
         StartsWith("sunbed: " + overflow + ": /: invalid JSON: number overflow parsing '1e400' at line 2")},
        {run + "--scene " + demo + " --input " + overflowInput,
         StartsWith("sunbed: " + overflowInput + ":2: /: invalid JSON: number overflow parsing '1e400'")},
        {run + "--scene " + beyondFloat,
         "sunbed: " + beyondFloat + ": /objects/0/position/1: a number beyond the range of a float (at most 3.4e38)\n"},
        {run + "--scene " + deep, AllOf(StartsWith("sunbed: " + deep + ": /objects/0/children/0/children/0/"),
                                        EndsWith(": objects nested more than 256 deep\n"))},
        {run + "--scene " + exploding, HasSubstr("would make more than 1000000 objects\n")},
        {run + "--scene " + noFloor,
         "sunbed: " + noFloor + ": /objects/0: /Lonely: PickZone needs child \"PickUpZone Size\" with MeshRenderer\n"},
        {run + "--scene " + Scene("pick_collider", Alone("PickZoneCollider")),
         HasSubstr(": /objects/0: /Lonely: PickZoneCollider needs the parent with PickZone\n")},
        {run + "--scene " + Scene("place_collider", Alone("PlaceZoneCollider")),
         HasSubstr(": /objects/0: /Lonely: PlaceZoneCollider needs the parent with PlaceZone\n")},
        {run + "--scene " + Scene("joystick", Alone("JoyStick")),
         HasSubstr(": /objects/0: /Lonely: JoyStick needs the parent / child \"Money Bar\"\n")},
        {run + "--scene " + Scene("constants", Alone("Constants")),
         HasSubstr(": /objects/0: /Lonely: Constants needs the object in \"itemPrefabs\" with Item\n")},
        {run + "--scene " + zeroWidth,
         "sunbed: /Mat Table: PickZone: an item of zoneType 0 measures 0 x 0.8; it needs a width and a depth above "
         "zero\n"},
        {run + "--scene " + noStand, AllOf(StartsWith("sunbed: " + noStand + ": /objects/"),
                                           EndsWith("/juiceStandObject: no object at path \"/Juice Stand Aera\"\n"))},
        {run + "--scene " + noTemplate,
         "sunbed: /Mat Table: PickZone: the catalogue has no item template for zoneType 1\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = RunGame(c.args, c.environment);
        EXPECT_EQ(o.status, 2) << c.args << "\n" << o.errors;
        EXPECT_THAT(o.errors, c.line) << c.args;
        // Needed beside the matcher: a row that checks a start or a part of the text would accept
        // further lines.
        EXPECT_EQ(std::count(o.errors.begin(), o.errors.end(), '\n'), 1) << c.args;
    }
}

// SDL falls back on its offscreen driver where it finds no display, and the window would run unseen
// for ever. An empty runtime folder keeps a desktop session's display out of reach too; the window's
// own tests, which ask for the offscreen driver by name, show that asking for it still works.
TEST(BadInput, AWindowWithNoDisplayToShowItOnStopsWithStatusTwoAndPointsToHeadless) {
    // The display library writes an error of its own to standard error when the socket path it builds in
    // this folder passes 108 bytes: the folder's path must not grow with the process id or the test's name.
    const std::string runtime = TempFolder() + "/run";
    // A Unix socket path has 108 bytes including its terminating null, so 107 characters remain.
    // "/wayland-0" takes 10, which leaves 97 for the folder.
    ASSERT_LE(runtime.size() + std::string("/wayland-0").size(), 107u) << "TMPDIR is too long for a socket path";
    std::filesystem::create_directories(runtime);
    // Clearing SDL_VIDEODRIVER matters as much as clearing the displays: a driver inherited from
    // the caller would count as asked for. --seconds limits the run if a window opens after all.
    const Outcome o = RunGame(
        "--seconds 1 --log /dev/null --save-dir " + Temp("save") + " --scene " + SourcePath("assets/scenes/demo.json"),
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + runtime + " ");
    EXPECT_EQ(o.status, 2) << o.errors;
    EXPECT_EQ(o.errors,
              "sunbed: no display to show the window on (SDL fell back on its offscreen driver): use --headless to run "
              "without one, or SDL_VIDEODRIVER to choose a driver\n");
}

// A pipe would block the start for ever and a huge file would be read whole: both are passed over.
TEST(BadInput, PlayerFilesThatAreNotRegularOrTooLargeAreSkippedWithOneLogLine) {
    struct Case {
        const char* name;
        // A failed ASSERT inside such a function leaves that function alone; the loop below still
        // runs the game.
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "not a regular file (a named pipe)"},
        {"large", [](const std::string& path) { std::filesystem::resize_file((Write(path, ""), path), 200 << 20); },
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        const std::string save = Temp(std::string(c.name) + "_save");
        // A leftover from an earlier run would make mkfifo fail, since it refuses an existing
        // path.
        std::filesystem::remove_all(save);
        std::filesystem::create_directories(save);
        c.make(save + "/volume.json");
        const std::string log = Temp(std::string(c.name) + "_log.txt");
        // kRun does not serve here, as it sends the log to /dev/null and this test reads it.
        const Outcome o =
            RunGame("--headless --seconds 0.5 --scene " + kResort + " --save-dir " + save + " --log " + log);
        EXPECT_EQ(o.status, 0) << c.name << "\n" << o.errors;
        const std::string expected = "Skipped " + save + "/volume.json: " + c.reason + "\n";
        const std::string lines = ReadAll(log);
        EXPECT_THAT(lines, HasSubstr(expected)) << c.name;
        // Equal first and last positions mean one occurrence. They are also equal when the text is
        // absent, which the check above rules out.
        EXPECT_EQ(lines.find(expected), lines.rfind(expected)) << c.name << ": one line only";
    }
}

}  // namespace
}  // namespace sunbed::test
