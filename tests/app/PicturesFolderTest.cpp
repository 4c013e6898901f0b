/*
 * Checks where screenshots go and what they are called. The folder lookup takes a function that
 * answers for environment variables, so the first test hands it a map and leaves the process's own
 * environment alone. The naming test works on real files in the process's temporary folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "ProgramRun.h"
#include "app/window/PicturesFolder.h"

namespace sunbed {
namespace {

TEST(PicturesFolder, TheUserDirsFileNamesItAndOnlyHomeIsExpanded) {
    const std::string config = test::TempFolder() + "/pictures_config";
    std::filesystem::create_directories(config);
    struct Case {
        std::string line, folder;
    };
    const Case cases[] = {
        {R"(XDG_PICTURES_DIR="$HOME/Bilder")", "/home/sam/Bilder"},
        {R"(XDG_PICTURES_DIR="/data/shots")", "/data/shots"},
        {R"(XDG_PICTURES_DIR="$(rm -rf x)/y")", "/home/sam/Pictures"},  // not a path: the default
        {R"(XDG_PICTURES_DIR=unquoted)", "/home/sam/Pictures"},
        {"", "/home/sam/Pictures"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read, and each case overwrites the one before.
        std::ofstream(config + "/user-dirs.dirs") << "# written by the desktop\n" << c.line << "\n";
        const std::map<std::string, std::string> env{{"HOME", "/home/sam"}, {"XDG_CONFIG_HOME", config}};
        const auto read = [&](const char* name) {
            const auto it = env.find(name);
            return it == env.end() ? std::string() : it->second;
        };
        EXPECT_EQ(PicturesFolder(read), c.folder) << c.line;
    }
    EXPECT_EQ(PicturesFolder([](const char*) { return std::string(); }), ".") << "no home at all";
}

TEST(PicturesFolder, AScreenshotNeverReplacesAnEarlierOne) {
    const std::string folder = test::TempFolder() + "/pictures_names";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string first = ScreenshotPath(folder);
    EXPECT_EQ(first.rfind(folder + "/sunbed-", 0), 0u);
    // The file has to exist before the second call, which must avoid a name already on disk.
    std::ofstream(first) << "png";
    EXPECT_NE(ScreenshotPath(folder), first);
}

}  // namespace
}  // namespace sunbed
