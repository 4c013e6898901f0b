/*
 * Reads and writes whole files through POSIX descriptors and hands failures of those calls back as
 * text. ReadFileBytes opens the path, checks with fstat what was opened and how large it is, then
 * lets ReadUpTo fetch the bytes. WriteFileBytes gets its descriptor from OpenForWriting, whose
 * caller must close it, and loops until all is written.
 */
#include "platform/core/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace sunbed {

namespace {

std::string Kind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

// One byte more than the bound tells a file that grew since fstat.
FileBytes ReadUpTo(int fd, size_t maxBytes, size_t expected) {
    FileBytes read;
    // The extra byte also lets a file of the expected size reach its end without a resize. With
    // expected 10 and maxBytes 100 the buffer starts at 11 bytes and, for a growing file, goes to
    // 22, 44, 88 and then 101.
    std::string bytes(std::min(expected, maxBytes) + 1, '\0');
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > maxBytes) break;
            bytes.resize(std::min(2 * bytes.size(), maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            read.fault = std::string("cannot be read: ") + std::strerror(errno);
            return read;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > maxBytes) {
        read.fault = "larger than " + std::to_string(maxBytes) + " bytes";
        return read;
    }
    bytes.resize(got);
    read.bytes = std::move(bytes);
    return read;
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path, size_t maxBytes) {
    FileBytes read;
    // Non-blocking, so that a named pipe with no writer cannot stall the open; fstat then looks at what opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR counts as missing too: something along the path is not a folder, so the file
        // cannot exist.
        read.missing = errno == ENOENT || errno == ENOTDIR;
        read.fault = std::string("cannot be opened: ") + std::strerror(errno);
        return read;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        read.fault = std::string("cannot be examined: ") + std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        read.fault = "not a regular file (" + Kind(info.st_mode) + ")";
    else if (static_cast<uint64_t>(info.st_size) > maxBytes)
        read.fault = "larger than " + std::to_string(maxBytes) + " bytes";
    else
        read = ReadUpTo(fd, maxBytes, static_cast<size_t>(info.st_size));
    ::close(fd);
    return read;
}

int OpenForWriting(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    // Writes block again: a pipe with a slow reader must not fail them.
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string WriteFileBytes(const std::string& path, const std::string& bytes) {
    const int fd = OpenForWriting(path);
    if (fd < 0) return std::strerror(errno);
    std::string fault;
    // A write may take only part of the bytes, so done advances by what was accepted. Empty input
    // skips the loop and leaves an empty file.
    for (size_t done = 0; done < bytes.size() && fault.empty();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            fault = std::strerror(errno);
        else if (n == 0)
            fault = "nothing could be written";
        else
            done += static_cast<size_t>(n);
    }
    // Closing can report a delayed write error, but an earlier fault takes precedence.
    if (::close(fd) != 0 && fault.empty()) fault = std::strerror(errno);
    return fault;
}

}  // namespace sunbed
