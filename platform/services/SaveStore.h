#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DebugLog.h"
#include "platform/scene/Scene.h"
#include "platform/services/SaveStoreFormat.h"
#include "platform/services/SaveWorker.h"

namespace sunbed {

/// The key-value save store: booleans, 64-bit integers and arrays of them under string keys, all in
/// the one file "set.tsf" of the player's data folder.
///
/// Writing replaces the file crash-safely (a temporary file, fsync, rename, fsync of the folder), and
/// the file it replaces is copied beside it as "set.tsf.bak" first. Opening never crashes on a bad file
/// and never overwrites one: a damaged file is kept aside under a name that says so, the backup takes
/// its place if it is good, otherwise the game starts new; a missing file is taken from a good copy
/// beside it; one log line tells which. At every instant of a write or a repair a good copy of the
/// saved game lies under a name that the next start tries.
///
/// The files are written on the store's worker thread: the caller only encodes the values.
class SaveStore : public SceneSystem {
public:
    static constexpr const char* kFileName = "set.tsf";

    enum class Start {
        Load,     ///< open the saved game, if there is one
        NewGame,  ///< keep the saved game aside and start new
    };

    enum class Wait {
        UntilOnDisk,  ///< return once the file is written and synced (quitting, pausing)
        No,           ///< return at once; a failure is logged at the next frame
    };

    /// Opens the store in `folder` (created on the first write).
    SaveStore(DebugLog& log, std::string folder, Start start = Start::Load);

    /// Whether there is a saved game: the file (or its good backup) was there when the store opened,
    /// or a save has been written since.
    bool FileExists() const { return savedGame_; }

    /// A missing key, or one of another type, reads as false, 0 or empty.
    bool GetBool(std::string_view key) const;
    int64_t GetInt(std::string_view key) const;
    std::vector<int64_t> GetInts(std::string_view key) const;
    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, int64_t value);
    void SetInts(std::string_view key, std::vector<int64_t> value);

    /// Writes every value to the file. False, with one log line, if it cannot; without waiting, false
    /// only when this run saves nothing.
    bool Write(Wait wait = Wait::UntilOnDisk);
    /// Returns once every write handed over is on disk or has failed; whether the last one was written.
    bool WaitUntilWritten();
    /// Logs what the writes finished since the last frame report.
    void LateFrame(float delta) override;

    const SaveValues& Values() const { return values_; }
    std::string FilePath() const { return folder_ + "/" + kFileName; }
    std::string BackupPath() const { return FilePath() + ".bak"; }

    /// Crash tests set this to run after each change that the store makes in its folder (a file
    /// created, written and synced, renamed or removed), so that they can kill it at chosen points.
    static inline void (*afterChange)() = nullptr;

private:
    struct FileRead;

    static FileRead ReadFile(const std::string& path);
    void Open();
    void OpenWithoutFile();
    void OpenDamaged(const FileRead& main);
    void Load(const FileRead& good);
    /// Writes a good copy of the saved game as "set.tsf"; what the log line adds if it cannot.
    std::string PutBack(const FileRead& copy);
    void SetAsideForNewGame();
    /// Moves `path` to the first free "<path>.<suffix>-N"; returns the new name, or "" if it failed.
    std::string SetAside(const std::string& path, const std::string& suffix) const;
    /// Writes the damaged file's bytes to the first free "set.tsf.damaged-N"; its name, or "".
    std::string CopyAside(const std::string& bytes) const;
    /// The worker's job: checks the encoded values and replaces the file with them.
    SaveWorker::Outcome WriteEncoded(const std::string& bytes);
    /// Logs the finished writes' notes and failures; whether the last one wrote the file.
    bool Report();
    bool Replace(const std::string& bytes, std::string& error);
    /// Writes `bytes` to a new "<path>.tmp", ready to be renamed over `path`.
    bool WriteTemporary(const std::string& path, const std::string& bytes, std::string& error);
    /// Gets a temporary file's name free: a stale file of ours is removed, anything else is set aside.
    bool ClearTemporary(const std::string& temporary, std::string& error);

    DebugLog& log_;
    std::string folder_;
    SaveValues values_;
    bool savedGame_ = false;
    bool writable_ = true;      // false when a file could not be moved out of the way
    bool writeFailed_ = false;  // the last write failed and said so in the log
    // Owned by whichever thread works on the files: the opening, then the worker.
    std::string fileBytes_;           // what "set.tsf" holds when it is a good save (it becomes the backup), else empty
    std::vector<std::string> notes_;  // lines for the log, written by the thread that owns the log
    SaveWorker worker_;               // last: gone first, finishing its write while the rest is whole
};

}  // namespace sunbed
