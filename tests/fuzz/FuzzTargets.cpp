#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "app/run/Game.h"
#include "app/run/InputScript.h"
#include "audio/VolumeSettings.h"
#include "platform/services/SaveStoreFormat.h"

namespace sunbed::fuzz {

namespace {

std::string Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// One folder per process, gone when it ends: the game reads its scene from a file and keeps its
// player files in a folder.
struct TempFolder {
    std::string path = std::filesystem::temp_directory_path().string() + "/sunbed-fuzz-" + std::to_string(::getpid());
    TempFolder() { std::filesystem::create_directories(path + "/save"); }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

const std::string& Folder() {
    static const TempFolder folder;
    return folder.path;
}

}  // namespace

int Scene(const uint8_t* data, size_t size) {
    const std::string scene = Folder() + "/scene.json";
    std::ofstream(scene, std::ios::binary | std::ios::trunc) << Text(data, size);
    RunOptions options;
    options.scene = scene;
    options.saveDir = Folder() + "/save";
    options.headless = true;
    options.log = "/dev/null";
    try {
        Game game(options);
        game.Load();
        for (int frame = 0; frame < 30; ++frame) game.Frame(1.0 / 60.0);
    } catch (const SceneError&) {
    } catch (const DataError&) {
    }
    return 0;
}

int Input(const uint8_t* data, size_t size) {
    try {
        InputScript script = InputScript::Parse(Text(data, size), "fuzz.jsonl");
        script.Due(std::numeric_limits<double>::infinity());
        if (!script.Empty()) __builtin_trap();  // every event comes due by the end of time
    } catch (const SceneError&) {
    }
    return 0;
}

int Volume(const uint8_t* data, size_t size) {
    if (const auto levels = VolumeSettings::Parse(Text(data, size))) {
        if (!(levels->sfx >= -80.0f && levels->sfx <= 0.0f && levels->music >= -80.0f && levels->music <= 0.0f))
            __builtin_trap();  // a stored level outside the mixer's range
    }
    return 0;
}

namespace {
void CheckRoundTrip(const DecodedSave& decoded) {
    if (!decoded.values) return;
    const DecodedSave again = DecodeSave(EncodeSave(*decoded.values));
    if (!again.values || !(*again.values == *decoded.values)) __builtin_trap();
}
}  // namespace

int Save(const uint8_t* data, size_t size) {
    std::string bytes = Text(data, size);
    CheckRoundTrip(DecodeSave(bytes));
    // Random bytes almost never carry a right checksum; with one, the fuzzer explores the payload.
    if (bytes.size() >= save_format::kHeaderBytes + save_format::kTrailerBytes) {
        const size_t body = bytes.size() - save_format::kTrailerBytes;
        const uint32_t crc = save_format::Crc32(std::string_view(bytes).substr(0, body));
        for (size_t i = 0; i < save_format::kTrailerBytes; ++i) bytes[body + i] = static_cast<char>(crc >> (8 * i));
        CheckRoundTrip(DecodeSave(bytes));
    }
    return 0;
}

}  // namespace sunbed::fuzz
