/*
 * Turns raw fuzzer bytes into files or text for the game's readers and traps as soon as a rule
 * about the result is broken. Input the readers refuse ends in a caught SceneError or DataError,
 * or in an empty result, and the target returns 0; an exception of another type escapes and counts
 * as a fault. Scene and Restore go further and run a headless game on files in a folder that
 * belongs to the process.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "app/run/Game.h"
#include "app/run/InputScript.h"
#include "audio/VolumeSettings.h"
#include "beach/MatrassBuyCollider.h"
#include "beach/Matrasses.h"
#include "beach/SerfBuyCollider.h"
#include "beach/Serfs.h"
#include "managers/AdditionalManagers.h"
#include "managers/AdditionalManagersSerfing.h"
#include "platform/services/SaveStoreFormat.h"
#include "player/Character.h"

namespace sunbed::fuzz {

namespace {

// Takes the length from `size`, so zero bytes inside the input are kept.
std::string Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// One folder per process, gone when it ends: the game reads its scene from a file and keeps its
// player files in a folder.
struct TempFolder {
    // The process id keeps fuzzers running side by side out of each other's files.
    std::string path = std::filesystem::temp_directory_path().string() + "/sunbed-fuzz-" + std::to_string(::getpid());
    TempFolder() { std::filesystem::create_directories(path + "/save"); }
    ~TempFolder() {
        // Passing an error code keeps a failed removal from throwing out of the destructor, which
        // would end the process.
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
    // The temporary stream closes at the end of this statement, so the whole scene is on disk
    // before the game opens it.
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
        // Written as a negated range check so that NaN traps too: every comparison with NaN is
        // false, whereas testing for values outside the range would let it pass.
        if (!(levels->sfx >= -80.0f && levels->sfx <= 0.0f && levels->music >= -80.0f && levels->music <= 0.0f))
            __builtin_trap();  // a stored level outside the mixer's range
    }
    return 0;
}

namespace {
void CheckRoundTrip(const DecodedSave& decoded) {
    if (!decoded.values) return;
    // Values are compared, not bytes, so a save may encode differently from the input it was read
    // from.
    const DecodedSave again = DecodeSave(EncodeSave(*decoded.values));
    if (!again.values || !(*again.values == *decoded.values)) __builtin_trap();
}
}  // namespace

namespace {
// Random bytes almost never carry a right checksum; with one, the fuzzer explores the payload.
std::string WithRightChecksum(std::string bytes) {
    // Without room for a header and a trailer there is no checksum to set, and the subtraction
    // below could wrap around.
    if (bytes.size() < save_format::kHeaderBytes + save_format::kTrailerBytes) return bytes;
    const size_t body = bytes.size() - save_format::kTrailerBytes;
    const uint32_t crc = save_format::Crc32(std::string_view(bytes).substr(0, body));
    // Stores the lowest byte first: 0x11223344 starts with 0x44.
    for (size_t i = 0; i < save_format::kTrailerBytes; ++i) bytes[body + i] = static_cast<char>(crc >> (8 * i));
    return bytes;
}
}  // namespace

int Save(const uint8_t* data, size_t size) {
    const std::string bytes = Text(data, size);
    CheckRoundTrip(DecodeSave(bytes));
    CheckRoundTrip(DecodeSave(WithRightChecksum(bytes)));
    return 0;
}

namespace {
/// A row's first `bought` pads are paid in full, the next one is short of its price.
template <class Pad>
void CheckRow(const std::vector<Ref<Pad>>& pads, int32_t bought) {
    if (bought < 0 || static_cast<size_t>(bought) > pads.size()) __builtin_trap();
    for (size_t i = 0; i < pads.size(); ++i) {
        const Pad* pad = pads[i].get();
        if (!pad) continue;
        const bool paidInFull = pad->paid >= pad->price;
        // Holds in both directions: with 2 of 4 bought, pads 0 and 1 must have reached their price
        // and pads 2 and 3 must not.
        if (pad->paid < 0 || paidInFull != (i < static_cast<size_t>(bought))) __builtin_trap();
    }
}

void CheckPool(const AdditionalManagers* pool) {
    if (pool && (pool->bought < 0 || pool->bought > AdditionalManagers::kMostManagers)) __builtin_trap();
}
}  // namespace

int Restore(const uint8_t* data, size_t size) {
    const DecodedSave decoded = DecodeSave(WithRightChecksum(Text(data, size)));
    if (!decoded.values) return 0;
    const std::string folder = Folder() + "/restore";
    // Starts each input from an empty folder, so nothing saved by an earlier run leaks into this
    // one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/set.tsf", std::ios::binary | std::ios::trunc) << EncodeSave(*decoded.values);
    RunOptions options;
    options.scene = std::string(SUNBED_SOURCE_DIR) + "/assets/scenes/resort.json";
    options.saveDir = folder;
    options.headless = true;
    options.log = "/dev/null";
    // No exception is caught from here on: the save has already decoded, so a game that refuses it
    // is a fault.
    Game game(options);
    game.Load();
    for (int frame = 0; frame < 60; ++frame) game.Frame(1.0 / 60.0);
    if (Matrasses::s) CheckRow(Matrasses::s->matrassBuyColliders, Matrasses::s->matrassesBought);
    if (Serfs::s) CheckRow(Serfs::s->serfBuyColliders, Serfs::s->serfsOpened);
    CheckPool(AdditionalManagers::s.get());
    CheckPool(AdditionalManagersSerfing::s.get());
    if (Character::s && Character::s->money < 0) __builtin_trap();
    return 0;
}

}  // namespace sunbed::fuzz
