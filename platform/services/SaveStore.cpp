#include "platform/services/SaveStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/core/FileBytes.h"

namespace sunbed {

namespace {

namespace fs = std::filesystem;

std::string ErrnoText() { return std::strerror(errno); }

bool Exists(const std::string& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

std::string Name(const std::string& path) { return fs::path(path).filename().string(); }

std::string Temporary(const std::string& path) { return path + ".tmp"; }

/// The first "<path>.<suffix>-N" that is not taken, never over an earlier one.
std::string FreeName(const std::string& path, const std::string& suffix) {
    for (int n = 1;; ++n) {
        std::string name = path + "." + suffix + "-" + std::to_string(n);
        std::error_code error;
        if (fs::symlink_status(name, error).type() == fs::file_type::not_found) return name;
        // A folder that cannot be looked into would make every name seem taken, for ever.
        if (error) return "";
    }
}

void Changed() {
    if (SaveStore::afterChange) SaveStore::afterChange();
}

bool Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    Changed();
    return true;
}

bool Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return false;
    Changed();
    return true;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

/// Creates `path` as a new file of our own, never through a link nor in the place of anything that is
/// there already, and writes `bytes` into it, synced.
bool WriteNewFile(const std::string& path, const std::string& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + Name(path) + ": " + ErrnoText();
        return false;
    }
    Changed();
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!written) error = "cannot write " + Name(path) + ": " + ErrnoText();
    ::close(fd);
    if (!written) {
        Remove(path);
        return false;
    }
    Changed();
    return true;
}

/// Renames "<path>.tmp" over `path`, or removes it.
bool Commit(const std::string& path, std::string& error) {
    if (Rename(Temporary(path), path)) return true;
    error = "cannot rename " + Name(Temporary(path)) + ": " + ErrnoText();
    Remove(Temporary(path));
    return false;
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

/// What stands at a name where the store wants to create its temporary file, if it is not ours to remove.
const char* Stranger(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISLNK(info.st_mode)) return "a link";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    return info.st_uid == ::geteuid() ? nullptr : "another user's file";
}

}  // namespace

/// What one file holds: nothing (missing), a good save, or the reason it is not one.
struct SaveStore::FileRead {
    bool missing = false;
    std::optional<std::string> bytes;  // the whole file, when it is a regular file within the bound
    DecodedSave save;
};

SaveStore::FileRead SaveStore::ReadFile(const std::string& path) {
    // A named pipe in its place cannot stall the start: the read does not block.
    FileBytes file = ReadFileBytes(path, save_format::kMaxFileBytes);
    FileRead read;
    read.missing = file.missing;
    if (file.bytes)
        read.save = DecodeSave(*file.bytes);
    else
        read.save.damage = file.fault;
    read.bytes = std::move(file.bytes);
    return read;
}

SaveStore::SaveStore(DebugLog& log, std::string folder, Start start)
    : log_(log), folder_(std::move(folder)), worker_([this](const std::string& bytes) { return WriteEncoded(bytes); }) {
    // A new game reads nothing: not even a copy that the old game left beside its file.
    if (start == Start::NewGame)
        SetAsideForNewGame();
    else
        Open();
    for (const std::string& note : std::exchange(notes_, {})) log_.Write(note);
}

// ----- opening

void SaveStore::Open() {
    const FileRead main = ReadFile(FilePath());
    if (main.save.values) {
        Load(main);
        fileBytes_ = *main.bytes;
    } else if (main.missing) {
        OpenWithoutFile();
    } else {
        OpenDamaged(main);
    }
}

// "set.tsf" is missing, but a copy of the game may lie beside it: an unfinished write, or the backup (a
// crash in an older version's repair, or a file removed by hand).
void SaveStore::OpenWithoutFile() {
    const std::string intro = "Save file " + std::string(kFileName) + " is missing";
    const std::string unfinishedPath = Temporary(FilePath());
    const FileRead unfinished = ReadFile(unfinishedPath);
    const FileRead backup = ReadFile(BackupPath());
    // An unfinished write that checks out is newer than the backup.
    if (unfinished.save.values) {
        Load(unfinished);
        // Its own rename finishes it, so that no instant lacks it.
        std::string failure;
        if (Rename(unfinishedPath, FilePath())) {
            SyncFolder(folder_);
            fileBytes_ = *unfinished.bytes;
        } else {
            failure = ", which cannot be renamed (" + ErrnoText() + ")";
        }
        log_.Write(intro + ": loaded the unfinished write " + Name(unfinishedPath) + failure);
        return;
    }
    if (backup.save.values) {
        Load(backup);
        log_.Write(intro + ": loaded the backup " + Name(BackupPath()) + PutBack(backup));
        return;
    }
    if (backup.missing) return;  // a new folder, or a game that was never saved
    // The new game's second save would replace it.
    const std::string keptAs = SetAside(BackupPath(), "damaged");
    if (keptAs.empty()) {
        writable_ = false;
        log_.Write(intro + " and its backup is damaged (" + backup.save.damage +
                   ") and cannot be moved aside: the game starts new and saves nothing in this run");
        return;
    }
    log_.Write(intro + " and its backup is damaged (" + backup.save.damage + "): kept as " + keptAs +
               "; the game starts new");
}

void SaveStore::OpenDamaged(const FileRead& main) {
    const std::string intro = "Save file " + std::string(kFileName) + " is damaged (" + main.save.damage + ")";
    const FileRead backup = ReadFile(BackupPath());
    if (backup.save.values) {
        Load(backup);
        // A copy of the damaged bytes lets the backup replace them in one step, so that "set.tsf" is never
        // missing; what cannot be copied (not a file, too large) is moved aside.
        std::string keptAs = main.bytes ? CopyAside(*main.bytes) : "";
        if (keptAs.empty()) keptAs = SetAside(FilePath(), "damaged");
        if (keptAs.empty()) {
            // Writing now would destroy the only copy of the damaged file.
            writable_ = false;
            log_.Write(intro + " and cannot be kept aside: loaded the backup; this run saves nothing");
            return;
        }
        log_.Write(intro + ": kept as " + keptAs + "; loaded the backup" + PutBack(backup));
        return;
    }
    const std::string keptAs = SetAside(FilePath(), "damaged");
    if (keptAs.empty()) {
        // Writing now would destroy the only copy of the player's progress.
        writable_ = false;
        log_.Write(intro + " and cannot be moved aside: the game starts new and saves nothing in this run");
        return;
    }
    if (backup.missing) {
        log_.Write(intro + ": kept as " + keptAs + "; there is no backup, the game starts new");
        return;
    }
    const std::string backupKeptAs = SetAside(BackupPath(), "damaged");
    log_.Write(intro + ": kept as " + keptAs + "; its backup is damaged too (" + backup.save.damage + ")" +
               (backupKeptAs.empty() ? "" : ", kept as " + backupKeptAs) + "; the game starts new");
}

void SaveStore::Load(const FileRead& good) {
    values_ = *good.save.values;
    savedGame_ = true;
}

std::string SaveStore::PutBack(const FileRead& copy) {
    std::string error;
    return Replace(*copy.bytes, error) ? "" : ", which cannot be written back (" + error + ")";
}

void SaveStore::SetAsideForNewGame() {
    if (!Exists(FilePath()) && !Exists(BackupPath())) return;
    const std::string keptAs = Exists(FilePath()) ? SetAside(FilePath(), "before-new-game") : "";
    // The old game's backup must not come back if the new game's file is ever damaged.
    const std::string backupKeptAs = Exists(BackupPath()) ? SetAside(BackupPath(), "before-new-game") : "";
    if (Exists(FilePath()) || Exists(BackupPath())) {
        writable_ = false;
        log_.Write("Starting a new game: the saved game cannot be moved aside, so this run saves nothing");
        return;
    }
    log_.Write("Starting a new game: the saved game is kept as " + (keptAs.empty() ? backupKeptAs : keptAs));
}

std::string SaveStore::SetAside(const std::string& path, const std::string& suffix) const {
    const std::string target = FreeName(path, suffix);
    if (!Rename(path, target)) return "";
    SyncFolder(folder_);
    return Name(target);
}

std::string SaveStore::CopyAside(const std::string& bytes) const {
    const std::string target = FreeName(FilePath(), "damaged");
    std::string error;
    if (!WriteNewFile(target, bytes, error)) return "";
    SyncFolder(folder_);
    return Name(target);
}

// ----- values

bool SaveStore::GetBool(std::string_view key) const {
    const SaveValue* v = values_.Find(key);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b && *b;
}

int64_t SaveStore::GetInt(std::string_view key) const {
    const SaveValue* v = values_.Find(key);
    const int64_t* i = v ? std::get_if<int64_t>(v) : nullptr;
    return i ? *i : 0;
}

std::vector<int64_t> SaveStore::GetInts(std::string_view key) const {
    const SaveValue* v = values_.Find(key);
    const auto* items = v ? std::get_if<std::vector<int64_t>>(v) : nullptr;
    return items ? *items : std::vector<int64_t>{};
}

void SaveStore::SetBool(std::string_view key, bool value) { values_.Set(key, value); }
void SaveStore::SetInt(std::string_view key, int64_t value) { values_.Set(key, value); }
void SaveStore::SetInts(std::string_view key, std::vector<int64_t> value) { values_.Set(key, std::move(value)); }

// ----- writing

bool SaveStore::Write(Wait wait) {
    if (!writable_) return false;
    worker_.HandOver(EncodeSave(values_));
    return wait == Wait::No || WaitUntilWritten();
}

bool SaveStore::WaitUntilWritten() {
    worker_.WaitUntilDone();
    return Report();
}

void SaveStore::LateFrame(float) {
    if (worker_.HasOutcomes()) Report();
}

SaveWorker::Outcome SaveStore::WriteEncoded(const std::string& bytes) {
    SaveWorker::Outcome outcome;
    // A file that could not be read back is never written: it would only be set aside at the next start.
    if (const DecodedSave check = DecodeSave(bytes); !check.values)
        outcome.error = "the values do not fit the format (" + check.damage + ")";
    else
        outcome.written = Replace(bytes, outcome.error);
    outcome.notes = std::exchange(notes_, {});
    return outcome;
}

bool SaveStore::Report() {
    bool written = false;
    for (SaveWorker::Outcome& outcome : worker_.TakeOutcomes()) {
        for (const std::string& note : outcome.notes) log_.Write(note);
        written = outcome.written;
        if (!written && !writeFailed_) log_.Write("Cannot write the save file " + FilePath() + ": " + outcome.error);
        writeFailed_ = !written;
        savedGame_ = savedGame_ || written;
    }
    return written;
}

bool SaveStore::Replace(const std::string& bytes, std::string& error) {
    std::error_code ignored;
    fs::create_directories(folder_, ignored);
    if (!WriteTemporary(FilePath(), bytes, error)) return false;
    // The good file that is about to be replaced is copied as the backup first, so "set.tsf" itself is
    // never missing; a copy, not a second name, as the browser's file system has no hard links.
    if (!fileBytes_.empty() && !(WriteTemporary(BackupPath(), fileBytes_, error) && Commit(BackupPath(), error))) {
        Remove(Temporary(FilePath()));
        return false;
    }
    if (!Commit(FilePath(), error)) return false;
    // Without this the renames survive a crash of the game but not a loss of power.
    SyncFolder(folder_);
    fileBytes_ = bytes;
    return true;
}

bool SaveStore::WriteTemporary(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string temporary = Temporary(path);
    return ClearTemporary(temporary, error) && WriteNewFile(temporary, bytes, error);
}

bool SaveStore::ClearTemporary(const std::string& temporary, std::string& error) {
    struct stat info {};
    if (::lstat(temporary.c_str(), &info) != 0) return true;  // nothing there
    const char* stranger = Stranger(info);
    if (!stranger) {
        // Left behind by a crash of ours.
        if (Remove(temporary)) return true;
        error = "cannot remove " + Name(temporary) + ": " + ErrnoText();
        return false;
    }
    // Never written through nor removed: a link would lead the save elsewhere, and what is not ours stays.
    const std::string keptAs = SetAside(temporary, "damaged");
    if (keptAs.empty()) {
        error = Name(temporary) + " is " + stranger + " and cannot be moved aside: " + ErrnoText();
        return false;
    }
    notes_.push_back("Save file " + Name(temporary) + " was " + stranger + ", not a file of the save: kept as " +
                     keptAs);
    return true;
}

}  // namespace sunbed
