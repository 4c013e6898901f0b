/*
 * Picks a folder for screenshots from the environment and the user-dirs file, and a free file name
 * in it. An empty string stands for "not found" throughout, which lets each step fall back to the
 * next: the configured entry, then Pictures under the home folder, then the current directory.
 */
#include "app/window/PicturesFolder.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace sunbed {

namespace {

// The value of XDG_PICTURES_DIR in a user-dirs file: "$HOME/..." or an absolute path, in quotes.
std::string PicturesEntry(const std::string& file, const std::string& home) {
    // A file that cannot be opened yields no lines, so the result is empty.
    std::ifstream in(file);
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
        value = value.substr(1, value.size() - 2);
        // With home "/home/u", "$HOME/Shots" becomes "/home/u/Shots"; the 5 skips the characters
        // of "$HOME".
        if (value.rfind("$HOME", 0) == 0) return home.empty() ? std::string() : home + value.substr(5);
        // The first line with the key decides, even when its value is refused.
        return value.rfind('/', 0) == 0 ? value : std::string();
    }
    return {};
}

}  // namespace

std::string PicturesFolder(const EnvironmentReader& environment) {
    const std::string home = environment("HOME");
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty())
        if (std::string entry = PicturesEntry(config + "/user-dirs.dirs", home); !entry.empty()) return entry;
    return home.empty() ? std::string(".") : home + "/Pictures";
}

std::string ReadEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ScreenshotPath(const std::string& folder) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string path = folder + "/sunbed-" + stamp + ".png";
    // Pictures taken within the same second share a stamp, so the second one gets "-2", the third
    // "-3".
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder + "/sunbed-" + stamp + "-" + std::to_string(n) + ".png";
    return path;
}

}  // namespace sunbed
