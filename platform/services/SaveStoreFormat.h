#pragma once

// The bytes of the save file: typed values under string keys, with a magic string, a format version
// and a checksum. Decoding takes bytes only (no file), so that tests and fuzzers can feed it anything;
// every size is checked against its bound and against the bytes left before anything is allocated.
// docs/save-format.md describes the layout.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sunbed {

/// One stored value: a boolean, a 64-bit integer or an array of 64-bit integers (a file of version 1
/// holds 32-bit ones, which read as the same numbers).
using SaveValue = std::variant<bool, int64_t, std::vector<int64_t>>;

/// The keys and values of one save, in the order in which they were first set.
class SaveValues {
public:
    /// The value of `key`, or null.
    const SaveValue* Find(std::string_view key) const;
    /// Sets `key`, keeping its place if it is there already.
    void Set(std::string_view key, SaveValue value);
    const std::vector<std::pair<std::string, SaveValue>>& Entries() const { return entries_; }
    bool operator==(const SaveValues&) const = default;

private:
    std::vector<std::pair<std::string, SaveValue>> entries_;
};

namespace save_format {

inline constexpr char kMagic[8] = {'S', 'U', 'N', 'B', 'E', 'D', 'S', 'V'};
inline constexpr uint32_t kVersion = 2;        // integers of 64 bits; version 1 had 32
inline constexpr uint32_t kOldestVersion = 1;  // still read
inline constexpr size_t kHeaderBytes = 16;     // magic, version, payload length
inline constexpr size_t kTrailerBytes = 4;     // checksum of everything before it
inline constexpr size_t kMaxFileBytes = 1 << 20;
inline constexpr uint32_t kMaxEntries = 4096;
inline constexpr uint32_t kMaxKeyBytes = 255;
inline constexpr uint32_t kMaxArrayLength = 1 << 16;

enum class Tag : uint8_t { Bool = 1, Int = 2, IntArray = 3 };

/// CRC-32 (the polynomial of zip and PNG) of the bytes.
uint32_t Crc32(std::string_view bytes);

}  // namespace save_format

/// The file's bytes for these values.
std::string EncodeSave(const SaveValues& values);

/// What decoding found: the values, or the reason the bytes are not a good save.
struct DecodedSave {
    std::optional<SaveValues> values;
    std::string damage;  ///< empty when the values are there
};

/// Reads a save from bytes; never throws, never reads past `bytes`, allocates only within the bounds.
DecodedSave DecodeSave(std::string_view bytes);

}  // namespace sunbed
