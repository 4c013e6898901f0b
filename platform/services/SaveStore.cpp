#include "platform/services/SaveStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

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

/// What one file holds: nothing (missing), a good save, or the reason it is not one.
struct FileRead {
    bool missing = false;
    DecodedSave save;
};

FileRead ReadSaveFile(const std::string& path) {
    const FileBytes file = ReadFileBytes(path, save_format::kMaxFileBytes);
    FileRead read;
    read.missing = file.missing;
    if (file.bytes)
        read.save = DecodeSave(*file.bytes);
    else
        read.save.damage = file.fault;
    return read;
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

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

SaveStore::SaveStore(DebugLog& log, std::string folder, Start start) : log_(log), folder_(std::move(folder)) {
    if (start == Start::NewGame) SetAsideForNewGame();
    Open();
}

// ----- opening

void SaveStore::Open() {
    const FileRead main = ReadSaveFile(FilePath());
    if (main.missing) return;
    if (main.save.values) {
        values_ = *main.save.values;
        fileIsGood_ = savedGame_ = true;
        return;
    }
    const std::string intro = "Save file " + std::string(kFileName) + " is damaged (" + main.save.damage + ")";
    const std::string keptAs = SetAside(FilePath(), "damaged");
    if (keptAs.empty()) {
        // Writing now would destroy the only copy of the player's progress.
        writable_ = false;
        log_.Write(intro + " and cannot be moved aside: the game starts new and saves nothing in this run");
        return;
    }
    const FileRead backup = ReadSaveFile(BackupPath());
    if (backup.save.values) {
        values_ = *backup.save.values;
        savedGame_ = true;
        // The backup becomes the saved game again, so that the next launch finds it too.
        std::string error;
        Replace(EncodeSave(values_), error);
        log_.Write(intro + ": kept as " + keptAs + "; loaded the backup");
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
    for (int n = 1;; ++n) {
        const std::string target = path + "." + suffix + "-" + std::to_string(n);
        if (Exists(target)) continue;  // never over an earlier one
        if (::rename(path.c_str(), target.c_str()) != 0) return "";
        SyncFolder(folder_);
        return Name(target);
    }
}

// ----- values

bool SaveStore::GetBool(std::string_view key) const {
    const SaveValue* v = values_.Find(key);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b && *b;
}

int32_t SaveStore::GetInt(std::string_view key) const {
    const SaveValue* v = values_.Find(key);
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : 0;
}

std::vector<int32_t> SaveStore::GetInts(std::string_view key) const {
    const SaveValue* v = values_.Find(key);
    const auto* items = v ? std::get_if<std::vector<int32_t>>(v) : nullptr;
    return items ? *items : std::vector<int32_t>{};
}

void SaveStore::SetBool(std::string_view key, bool value) { values_.Set(key, value); }
void SaveStore::SetInt(std::string_view key, int32_t value) { values_.Set(key, value); }
void SaveStore::SetInts(std::string_view key, std::vector<int32_t> value) { values_.Set(key, std::move(value)); }

// ----- writing

bool SaveStore::Write() {
    if (!writable_) return false;
    const std::string bytes = EncodeSave(values_);
    std::string error;
    // A file that could not be read back is never written: it would only be set aside at the next start.
    if (const DecodedSave check = DecodeSave(bytes); !check.values)
        error = "the values do not fit the format (" + check.damage + ")";
    else
        Replace(bytes, error);
    if (!error.empty()) {
        if (!writeFailed_) log_.Write("Cannot write the save file " + FilePath() + ": " + error);
        writeFailed_ = true;
        return false;
    }
    writeFailed_ = false;
    savedGame_ = true;
    return true;
}

bool SaveStore::Replace(const std::string& bytes, std::string& error) {
    std::error_code ignored;
    fs::create_directories(folder_, ignored);
    const std::string temporary = FilePath() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + Name(temporary) + ": " + ErrnoText();
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!written) error = "cannot write " + Name(temporary) + ": " + ErrnoText();
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The good file that is about to be replaced becomes the backup: a second name for the same bytes,
    // so "set.tsf" itself is never missing, not even for an instant.
    if (fileIsGood_) {
        const std::string backupTemporary = BackupPath() + ".tmp";
        ::unlink(backupTemporary.c_str());
        if (::link(FilePath().c_str(), backupTemporary.c_str()) == 0)
            ::rename(backupTemporary.c_str(), BackupPath().c_str());
    }
    if (::rename(temporary.c_str(), FilePath().c_str()) != 0) {
        error = "cannot rename " + Name(temporary) + ": " + ErrnoText();
        ::unlink(temporary.c_str());
        return false;
    }
    // Without this the rename survives a crash of the game but not a loss of power.
    SyncFolder(folder_);
    fileIsGood_ = true;
    return true;
}

}  // namespace sunbed
