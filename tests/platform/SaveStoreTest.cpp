#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/services/SaveStore.h"

using namespace sunbed;
namespace fs = std::filesystem;

namespace {

// Per process, so that runs of the suite in other checkouts never share a folder.
std::string FreshFolder(const std::string& name) {
    // Only the name is made and leftovers removed; the folder itself is not created, because one
    // test checks that the first write does that.
    const std::string folder = ::testing::TempDir() + "sunbed_store_" + name + "_" + std::to_string(::getpid());
    fs::remove_all(folder);
    return folder;
}

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a store opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Overwrites four bytes with the lowest byte first: 5 becomes 05 00 00 00. The string must already
// reach to at + 4.
void PutU32(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A file as the game writes it, with a key of each type.
SaveValues RealSave(int32_t money) {
    SaveValues v;
    v.Set("firstMatrassBought", true);
    v.Set("pickZoneTutorialArrowActive", false);
    v.Set("money", money);
    v.Set("matrassesBought", 3);
    v.Set("paidForMatrasses", std::vector<int64_t>{10, 25, 45});
    v.Set("paidForSerfs", std::vector<int64_t>{});
    v.Set("buffBuyCollider", -7);
    return v;
}

// The payload rebuilt with a valid checksum, so that only the bound under test can catch it.
std::string Sealed(std::string payload, uint32_t version = save_format::kVersion) {
    std::string bytes(save_format::kMagic, sizeof save_format::kMagic);
    bytes.resize(save_format::kHeaderBytes);
    PutU32(bytes, 8, version);
    PutU32(bytes, 12, static_cast<uint32_t>(payload.size()));
    bytes += payload;
    bytes.resize(bytes.size() + 4);
    PutU32(bytes, bytes.size() - 4, save_format::Crc32(std::string_view(bytes).substr(0, bytes.size() - 4)));
    return bytes;
}

std::string U32(uint32_t v) {
    std::string s(4, '\0');
    PutU32(s, 0, v);
    return s;
}

// A stored integer of today's files: 64 bits.
std::string I64(int64_t v) {
    const auto u = static_cast<uint64_t>(v);
    return U32(static_cast<uint32_t>(u)) + U32(static_cast<uint32_t>(u >> 32));
}

TEST(SaveStoreFormat, EveryTypeSurvivesTheRoundTripInItsOrder) {
    const SaveValues values = RealSave(1234);
    const DecodedSave decoded = DecodeSave(EncodeSave(values));
    ASSERT_TRUE(decoded.values) << decoded.damage;
    // Comparing the whole set covers keys, types and values; the two lines below pin the first and
    // last positions.
    EXPECT_EQ(*decoded.values, values);
    EXPECT_EQ(decoded.values->Entries().front().first, "firstMatrassBought");
    EXPECT_EQ(decoded.values->Entries().back().first, "buffBuyCollider");
}

// A late game's money passes 2^31; files of the first version, with 32-bit integers, still load.
TEST(SaveStoreFormat, IntegersHold64BitsAndAFileOfTheFirstVersionReadsAsTheSameNumbers) {
    SaveValues big;
    big.Set("money", int64_t{5'000'000'000});
    big.Set("paid", std::vector<int64_t>{INT64_MAX, INT64_MIN, -1});
    const DecodedSave decoded = DecodeSave(EncodeSave(big));
    ASSERT_TRUE(decoded.values) << decoded.damage;
    EXPECT_EQ(*decoded.values, big);

    const std::string key = U32(5) + "money";
    const std::string paid = U32(4) + "paid";
    const std::string first =
        Sealed(U32(2) + key + '\x02' + U32(static_cast<uint32_t>(-42)) + paid + '\x03' + U32(2) + U32(10) + U32(25), 1);
    const DecodedSave old = DecodeSave(first);
    ASSERT_TRUE(old.values) << old.damage;
    EXPECT_EQ(std::get<int64_t>(*old.values->Find("money")), -42);
    EXPECT_EQ(std::get<std::vector<int64_t>>(*old.values->Find("paid")), (std::vector<int64_t>{10, 25}));
    EXPECT_FALSE(DecodeSave(Sealed(U32(0), 0)).values) << "there was never a version 0";
}

// Every way a real file can be cut short or have one bit flipped is found out, without reading
// past the bytes (the sanitizer build checks that).
TEST(SaveStoreFormat, ATruncatedOrBitFlippedSaveIsNeverTakenForAGoodOne) {
    const std::string good = EncodeSave(RealSave(1234));
    // Stops one short of the full length, since the whole file is the one prefix that must decode.
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(DecodeSave(good.substr(0, length)).values) << "truncated to " << length;
    for (size_t at = 0; at < good.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = good;
            // XOR works on int, so the result is cast back to a char. Each round starts from a new
            // copy, so exactly one bit differs.
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            EXPECT_FALSE(DecodeSave(flipped).values) << "bit " << bit << " of byte " << at;
        }
}

TEST(SaveStoreFormat, HostileSizesAreRefusedBeforeAnythingIsAllocated) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* damage;
    };
    const std::string key = U32(5) + "money";
    std::string newer = EncodeSave(RealSave(1));
    PutU32(newer, 8, save_format::kVersion + 1);
    const Case cases[] = {
        {"empty", "", "too short"},
        {"wrong magic", "NOTASAVE" + EncodeSave(RealSave(1)).substr(8), "wrong magic"},
        {"a newer version", newer, "newer version"},
        {"a count of 2^31 entries", Sealed(U32(1u << 31)), "a count of 2147483648"},
        {"an array of 2^31 entries", Sealed(U32(1) + key + '\x03' + U32(1u << 31)), "an array of 2147483648"},
        {"an array longer than the file", Sealed(U32(1) + key + '\x03' + U32(1000) + U32(7)), "cut short"},
        {"a key length of 1 MB", Sealed(U32(1) + U32(1 << 20) + "money"), "a key of 1048576 bytes"},
        {"a key of 1 MB", Sealed(U32(1) + U32(1 << 20) + std::string(1 << 20, 'k') + '\x02' + U32(1)), "larger than"},
        {"an empty key", Sealed(U32(1) + U32(0) + '\x02' + U32(1)), "a key of 0 bytes"},
        {"a key twice", Sealed(U32(2) + key + '\x02' + I64(1) + key + '\x02' + I64(2)), "twice"},
        {"an unknown type", Sealed(U32(1) + key + '\x09' + U32(1)), "unknown value type 9"},
        {"a boolean of 2", Sealed(U32(1) + key + '\x01' + '\x02'), "neither 0 nor 1"},
        {"bytes after the entries", Sealed(U32(1) + key + '\x02' + I64(1) + "x"), "after the last entry"},
    };
    for (const Case& c : cases) {
        const DecodedSave decoded = DecodeSave(c.bytes);
        EXPECT_FALSE(decoded.values) << c.what;
        EXPECT_THAT(decoded.damage, ::testing::HasSubstr(c.damage)) << c.what;
    }
}

// ----- the file

struct SaveStoreTest : ::testing::Test {
    // Named after the running test, so tests in the same process do not meet in one folder.
    std::string folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from folder, so it must stay declared after it.
    std::string file = folder + "/set.tsf";
    DebugLog log;

    /// Writes one save, then another, so that the first is the backup.
    void TwoSaves() {
        SaveStore store(log, folder);
        store.SetInt("money", 1);
        ASSERT_TRUE(store.Write());
        store.SetInt("money", 2);
        ASSERT_TRUE(store.Write());
    }
    int64_t MoneyIn(const std::string& path) const {
        const DecodedSave save = DecodeSave(Slurp(path));
        return save.values ? std::get<int64_t>(*save.values->Find("money")) : -1;
    }
    std::vector<std::string> FilesNamed(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().starts_with(prefix)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveStoreTest, ANewFolderHoldsNoGameAndTheFirstWriteCreatesTheFile) {
    SaveStore store(log, folder);
    EXPECT_FALSE(store.FileExists());
    // Opening a store must leave the disk alone; the folder appears with the first Write.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(store.GetInt("money"), 0);
    store.SetInt("money", 5);
    ASSERT_TRUE(store.Write());
    EXPECT_TRUE(store.FileExists());
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_FALSE(fs::exists(file + ".bak")) << "nothing good to keep yet";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, WrittenValuesComeBackAndMissingOrOtherTypedKeysReadAsEmpty) {
    {
        SaveStore store(log, folder);
        store.SetBool("flag", true);
        store.SetInt("money", -42);
        store.SetInts("paid", {10, 25});
        ASSERT_TRUE(store.Write());
    }
    SaveStore store(log, folder);
    EXPECT_TRUE(store.FileExists());
    EXPECT_TRUE(store.GetBool("flag"));
    EXPECT_EQ(store.GetInt("money"), -42);
    EXPECT_EQ(store.GetInts("paid"), (std::vector<int64_t>{10, 25}));
    EXPECT_FALSE(store.GetBool("money"));
    EXPECT_EQ(store.GetInt("flag"), 0);
    EXPECT_TRUE(store.GetInts("nothing").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, EachWriteKeepsThePreviousGoodFileAsTheBackup) {
    TwoSaves();
    const DecodedSave backup = DecodeSave(Slurp(file + ".bak"));
    ASSERT_TRUE(backup.values);
    EXPECT_EQ(std::get<int64_t>(*backup.values->Find("money")), 1);
    EXPECT_EQ(SaveStore(log, folder).GetInt("money"), 2);
    EXPECT_EQ(FilesNamed("set.tsf"), (std::vector<std::string>{"set.tsf", "set.tsf.bak"})) << "no temporary left";
}

// One case of each kind of damage, at the level of the files: the damaged file is kept aside byte
// for byte, the backup is loaded and put back in place, and one log line says so.
TEST_F(SaveStoreTest, ADamagedFileIsKeptAsideAndItsBackupLoaded) {
    const std::string good = EncodeSave(RealSave(1));
    std::string newer = good;
    PutU32(newer, 8, save_format::kVersion + 1);
    std::string flipped = good;
    // Flips one bit in the middle of the file, which leaves the length and the magic as they were.
    flipped[good.size() / 2] ^= 0x10;
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() - 1)},
        {"a bit flipped", flipped},
        {"wrong magic", "X" + good.substr(1)},
        {"a newer version", newer},
        {"a count of 2^31", Sealed(U32(1u << 31))},
        {"a key of 1 MB", Sealed(U32(1) + U32(1 << 20) + std::string(1 << 20, 'k') + '\x02' + U32(1))},
    };
    for (const auto& [what, bytes] : cases) {
        // Starting over for each case keeps the numbering at damaged-1 and gives every case a
        // fresh backup holding 1.
        fs::remove_all(folder);
        TwoSaves();
        Put(file, bytes);
        // A log of its own, so the count of lines below belongs to this case alone.
        DebugLog caseLog;
        SaveStore store(caseLog, folder);
        EXPECT_TRUE(store.FileExists()) << what;
        EXPECT_EQ(store.GetInt("money"), 1) << what << ": the backup's value";
        EXPECT_EQ(Slurp(file + ".damaged-1"), bytes) << what;
        // The restored file must decode to the same values as the backup, which must itself still
        // be there.
        EXPECT_EQ(DecodeSave(Slurp(file)).values, DecodeSave(Slurp(file + ".bak")).values) << what;
        ASSERT_EQ(caseLog.Lines().size(), 1u) << what;
        EXPECT_THAT(caseLog.Lines()[0], ::testing::AllOf(::testing::HasSubstr("set.tsf is damaged"),
                                                         ::testing::HasSubstr("loaded the backup")))
            << what;
    }
}

TEST_F(SaveStoreTest, WithoutAGoodBackupTheGameStartsNewAndBothFilesAreKept) {
    TwoSaves();
    Put(file, "garbage");
    Put(file + ".bak", "more garbage");
    {
        SaveStore store(log, folder);
        EXPECT_FALSE(store.FileExists());
        EXPECT_EQ(store.GetInt("money"), 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("its backup is damaged too"));
        EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("the game starts new"));
        store.SetInt("money", 3);
        // A write after the fresh start must not touch the two files set aside, which the checks
        // after this block read again.
        ASSERT_TRUE(store.Write());
    }
    EXPECT_EQ(Slurp(file + ".damaged-1"), "garbage");
    EXPECT_EQ(Slurp(file + ".bak.damaged-1"), "more garbage");
    // A second damaged file never replaces the first one kept aside.
    Put(file, "garbage again");
    // Constructing the store is enough to set the damaged file aside; the next free number is
    // used.
    SaveStore again(log, folder);
    EXPECT_EQ(Slurp(file + ".damaged-1"), "garbage");
    EXPECT_EQ(Slurp(file + ".damaged-2"), "garbage again");
}

// "set.tsf" gone (a crash in an older version's repair, a hand that removed it) beside a good copy: that
// copy is the game, and it becomes the file again, so that the next saves keep it as their backup.
TEST_F(SaveStoreTest, AMissingFileIsTakenFromAGoodCopyBesideIt) {
    struct Case {
        const char* what;
        std::string unfinished;  // "set.tsf.tmp", if not empty
        int32_t loaded;
        const char* line;
    };
    const Case cases[] = {
        {"a good backup", "", 1, "Save file set.tsf is missing: loaded the backup set.tsf.bak"},
        {"an unfinished write that checks out", EncodeSave(RealSave(7)), 7,
         "Save file set.tsf is missing: loaded the unfinished write set.tsf.tmp"},
        {"a damaged unfinished write", "half a write", 1, "loaded the backup set.tsf.bak"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        TwoSaves();
        fs::remove(file);
        if (!c.unfinished.empty()) Put(file + ".tmp", c.unfinished);
        DebugLog caseLog;
        SaveStore store(caseLog, folder);
        EXPECT_TRUE(store.FileExists()) << c.what;
        EXPECT_EQ(store.GetInt("money"), c.loaded) << c.what;
        ASSERT_EQ(caseLog.Lines().size(), 1u) << c.what;
        EXPECT_THAT(caseLog.Lines()[0], ::testing::HasSubstr(c.line)) << c.what;
        EXPECT_EQ(MoneyIn(file), c.loaded) << c.what << ": the copy is the saved game again";

        store.SetInt("money", 50);
        ASSERT_TRUE(store.Write()) << c.what;
        EXPECT_EQ(MoneyIn(file + ".bak"), c.loaded) << c.what << ": the game it came from is the backup";
        EXPECT_EQ(FilesNamed("set.tsf"), (std::vector<std::string>{"set.tsf", "set.tsf.bak"})) << c.what;
    }
}

TEST_F(SaveStoreTest, AMissingFileBesideADamagedBackupStartsNewAndKeepsTheBackupAside) {
    Put(file + ".bak", "a damaged backup");
    {
        SaveStore store(log, folder);
        EXPECT_FALSE(store.FileExists());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("set.tsf is missing and its backup is damaged"));
        EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("kept as set.tsf.bak.damaged-1; the game starts new"));
        // The new game's second save makes a backup of its own, which must not land on the old one.
        ASSERT_TRUE(store.Write());
        ASSERT_TRUE(store.Write());
    }
    EXPECT_EQ(Slurp(file + ".bak.damaged-1"), "a damaged backup");
}

/// The folder cannot be written (or, with another mode, looked into) while it lives: its mode says so,
/// and a test run as root, whom modes do not stop, takes another user's rights meanwhile.
struct ReadOnlyFolder {
    explicit ReadOnlyFolder(const std::string& folder, fs::perms mode = static_cast<fs::perms>(0555))
        : folder_(folder) {
        ::chmod(folder_.c_str(), static_cast<mode_t>(mode));
        if (asRoot_) {
            EXPECT_EQ(::seteuid(65534), 0) << std::strerror(errno);
        }
    }
    ~ReadOnlyFolder() {
        if (asRoot_) {
            EXPECT_EQ(::seteuid(0), 0) << std::strerror(errno);
        }
        ::chmod(folder_.c_str(), 0755);
    }
    std::string folder_;
    bool asRoot_ = ::geteuid() == 0;
};

// The backup is read even where nothing can be kept aside or written: the game goes on from it, and
// every file stays as it was.
TEST_F(SaveStoreTest, AFolderThatCannotBeWrittenStillGivesTheBackupsGame) {
    for (const bool damaged : {true, false}) {
        fs::remove_all(folder);
        TwoSaves();
        if (damaged)
            Put(file, "garbage");
        else
            fs::remove(file);
        const std::string backup = Slurp(file + ".bak");
        DebugLog caseLog;
        {
            const ReadOnlyFolder readOnly(folder);
            ASSERT_LT(::open((folder + "/probe").c_str(), O_WRONLY | O_CREAT, 0644), 0) << "the folder is writable";
            SaveStore store(caseLog, folder);
            EXPECT_TRUE(store.FileExists()) << damaged;
            EXPECT_EQ(store.GetInt("money"), 1) << damaged;
            EXPECT_FALSE(store.Write()) << damaged;
        }
        ASSERT_FALSE(caseLog.Lines().empty());
        EXPECT_THAT(caseLog.Lines()[0], ::testing::HasSubstr(damaged ? "cannot be kept aside: loaded the backup"
                                                                     : "loaded the backup set.tsf.bak, which cannot"));
        if (damaged)
            EXPECT_EQ(Slurp(file), "garbage") << "the damaged file stays";
        else
            EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(Slurp(file + ".bak"), backup);
        EXPECT_EQ(FilesNamed("set.tsf").size(), damaged ? 2u : 1u) << "nothing left behind";
    }
}

// A folder whose names can be listed but not looked into makes every name for a damaged file seem
// taken: the start once looked for a free one for ever. It starts new and writes nothing.
TEST_F(SaveStoreTest, AFolderThatCannotBeLookedIntoStartsNewWithoutHanging) {
    Put(file, EncodeSave(RealSave(1)));
    {
        const ReadOnlyFolder locked(folder, static_cast<fs::perms>(0444));
        SaveStore store(log, folder);
        EXPECT_FALSE(store.FileExists());
        EXPECT_FALSE(store.Write());
    }
    EXPECT_EQ(MoneyIn(file), 1) << "the save is left as it was";
}

// The temporary files are created anew each time: never through a link, never in a stranger's place.
// What stands at their names is moved aside, with one log line, and saving goes on.
TEST_F(SaveStoreTest, WhateverStandsAtATemporaryNameIsMovedAsideAndSavingGoesOn) {
    const std::string outside = FreshFolder("outside_file");
    struct Kind {
        const char* what;
        std::function<void(const std::string&)> make;
        std::function<bool(const std::string&)> keptAsItWas;
    };
    const Kind kinds[] = {
        {"a link to a file elsewhere",
         [&](const std::string& at) { ASSERT_EQ(::symlink(outside.c_str(), at.c_str()), 0); },
         [&](const std::string& kept) {
             std::error_code none;
             return fs::read_symlink(kept, none) == outside && Slurp(outside) == "not a save";
         }},
        {"a folder", [](const std::string& at) { Put(at + "/inside", "kept"); },
         [](const std::string& kept) { return Slurp(kept + "/inside") == "kept"; }},
        {"a named pipe", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
         [](const std::string& kept) { return fs::is_fifo(kept); }},
        {"another user's file",
         [](const std::string& at) {
             Put(at, "theirs");
             ASSERT_EQ(::chown(at.c_str(), 65534, 65534), 0);
         },
         [](const std::string& kept) { return Slurp(kept) == "theirs"; }},
    };
    for (const std::string name : {"set.tsf.tmp", "set.tsf.bak.tmp"})
        for (const Kind& kind : kinds) {
            if (std::string(kind.what) == "another user's file" && ::geteuid() != 0) continue;  // needs chown
            const std::string what = std::string(kind.what) + " at " + name;
            fs::remove_all(folder);
            Put(outside, "not a save");
            {
                SaveStore store(log, folder);
                store.SetInt("money", 1);
                ASSERT_TRUE(store.Write()) << what;
            }
            kind.make(folder + "/" + name);
            DebugLog caseLog;
            SaveStore store(caseLog, folder);
            for (const int32_t money : {2, 3}) {
                store.SetInt("money", money);
                EXPECT_TRUE(store.Write()) << what << ", save " << money;
            }
            EXPECT_EQ(MoneyIn(file), 3) << what;
            EXPECT_EQ(MoneyIn(file + ".bak"), 2) << what;
            EXPECT_TRUE(kind.keptAsItWas(folder + "/" + name + ".damaged-1")) << what;
            EXPECT_THAT(caseLog.Lines(), ::testing::ElementsAre(::testing::HasSubstr("kept as " + name + ".damaged-1")))
                << what;
        }
    fs::remove(outside);
}

TEST_F(SaveStoreTest, SomethingThatIsNotAFileIsSetAsideWithoutBlocking) {
    // The folder does not exist yet, and mkfifo does not create it.
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);  // a pipe nobody writes to would block a plain open
    SaveStore store(log, folder);
    EXPECT_FALSE(store.FileExists());
    // Still a pipe under the new name, so it was renamed and not read and copied.
    EXPECT_TRUE(fs::is_fifo(file + ".damaged-1"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("not a regular file"));
}

TEST_F(SaveStoreTest, ANewGameKeepsTheSavedGameAndItsBackupAside) {
    TwoSaves();
    const std::string saved = Slurp(file);
    Put(file + ".tmp", EncodeSave(RealSave(9)));  // the old game's last write, cut off by a crash
    SaveStore store(log, folder, SaveStore::Start::NewGame);
    EXPECT_FALSE(store.FileExists());
    EXPECT_EQ(store.GetInt("money"), 0);
    EXPECT_EQ(Slurp(file + ".before-new-game-1"), saved);
    EXPECT_TRUE(fs::exists(file + ".bak.before-new-game-1"));
    EXPECT_FALSE(fs::exists(file + ".bak")) << "the old game must not return as the new one's backup";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("kept as set.tsf.before-new-game-1"));
}

TEST_F(SaveStoreTest, AFailedWriteSaysSoOnceAndReportsFailure) {
    // An ordinary file takes the folder's name, so the store can neither create the folder nor
    // write inside it.
    Put(folder, "a file where the folder should be");
    SaveStore store(log, folder);
    store.SetInt("money", 1);
    EXPECT_FALSE(store.Write());
    // The second failure is reported to the caller again, but the log must still hold a single
    // line.
    EXPECT_FALSE(store.Write());
    EXPECT_FALSE(store.FileExists());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("Cannot write the save file"));
}

TEST_F(SaveStoreTest, ValuesBeyondTheFormatsBoundsAreNeverWritten) {
    {
        SaveStore store(log, folder);
        store.SetInt("money", 1);
        ASSERT_TRUE(store.Write());
        // The key of 300 bytes is over the format's limit. The whole write is refused, not just
        // this entry.
        store.SetInt(std::string(300, 'k'), 1);
        EXPECT_FALSE(store.Write());
    }
    // The earlier save is still in place and readable, so the refused write did not disturb it.
    EXPECT_EQ(SaveStore(log, folder).GetInt("money"), 1);
    EXPECT_THAT(log.Lines().at(0), ::testing::HasSubstr("do not fit the format"));
}

}  // namespace

// ----- writes on the worker thread

// The frame hands over saves faster than the disk takes them: the one on disk at the end is the
// newest (a backup, if one was made, an older one), and quitting (the store going away) waits for it.
TEST_F(SaveStoreTest, WritesHandedOverWithoutWaitingEndWithTheNewestOnDisk) {
    {
        SaveStore store(log, folder);
        for (int64_t money = 1; money <= 20; ++money) {
            store.SetInt("money", money);
            ASSERT_TRUE(store.Write(SaveStore::Wait::No));
        }
    }
    EXPECT_EQ(MoneyIn(file), 20);
    EXPECT_LT(MoneyIn(file + ".bak"), 20);
    EXPECT_TRUE(log.Lines().empty());
}

// A write that fails on the worker is logged by the frame that follows, once.
TEST_F(SaveStoreTest, AFailedWriteWithoutWaitingIsLoggedOnceAtTheNextFrame) {
    Put(folder, "a file where the folder should be");
    SaveStore store(log, folder);
    store.SetInt("money", 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(store.Write(SaveStore::Wait::No)) << "handed over";
        EXPECT_FALSE(store.WaitUntilWritten());
        store.LateFrame(0.0f);
    }
    EXPECT_FALSE(store.FileExists());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("Cannot write the save file"));
}
