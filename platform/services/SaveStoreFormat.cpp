/*
 * Turns keyed values into one checksummed block of bytes and back. Encoding builds the payload
 * first, because the header in front of it states its length, and ends with a CRC-32 of everything
 * before it. Decoding settles size, magic, version, length and checksum before a Reader walks the
 * entries, and stops at the first fault. Faults travel up as text, an empty string meaning
 * success, and values come out only if the whole block is good.
 */
#include "platform/services/SaveStoreFormat.h"

#include <array>
#include <cstring>
#include <unordered_set>

namespace sunbed {

using namespace save_format;

// The pointer leads into entries_, so a later Set that adds a key may reallocate the vector and
// leave it dangling.
const SaveValue* SaveValues::Find(std::string_view key) const {
    for (const auto& [k, v] : entries_)
        if (k == key) return &v;
    return nullptr;
}

void SaveValues::Set(std::string_view key, SaveValue value) {
    for (auto& [k, v] : entries_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    entries_.emplace_back(std::string(key), std::move(value));
}

namespace save_format {

uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // The CRC runs lowest bit first, hence the right shift and the mirrored polynomial.
            // Eight steps per table entry let the loop below take a whole byte per lookup.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count. Empty input gives 0, as the final XOR
    // undoes the start value.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace save_format

namespace {

// ----- writing

void PutU32(std::string& out, uint32_t v) {
    // Lowest byte first on every machine: 258 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutI64(std::string& out, int64_t v) {
    const auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void PutValue(std::string& out, const SaveValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        out.push_back(static_cast<char>(Tag::Bool));
        out.push_back(*b ? 1 : 0);
    } else if (const int64_t* v = std::get_if<int64_t>(&value)) {
        out.push_back(static_cast<char>(Tag::Int));
        PutI64(out, *v);
    } else {
        const auto& items = std::get<std::vector<int64_t>>(value);
        out.push_back(static_cast<char>(Tag::IntArray));
        // No bound is checked while encoding. SaveStore::WriteEncoded decodes the result before
        // writing it, and an array longer than kMaxArrayLength is refused there.
        PutU32(out, static_cast<uint32_t>(items.size()));
        for (int64_t item : items) PutI64(out, item);
    }
}

// ----- reading: a cursor that never passes the end and says why it stopped

class Reader {
public:
    explicit Reader(std::string_view bytes, size_t intBytes = 8) : bytes_(bytes), intBytes_(intBytes) {}

    /// The bytes of one stored integer: 4 in a file of version 1, 8 since.
    size_t IntBytes() const { return intBytes_; }

    // Each read compares its size with this before it moves at_, so at_ never passes the end and
    // the subtraction cannot wrap. A failed read leaves the cursor where it was.
    size_t Left() const { return bytes_.size() - at_; }
    bool U8(uint8_t& v) {
        if (Left() < 1) return false;
        v = static_cast<uint8_t>(bytes_[at_++]);
        return true;
    }
    bool U32(uint32_t& v) {
        if (Left() < 4) return false;
        v = 0;
        // The cast to uint8_t comes first because a plain char of 0x80 or more may be negative,
        // and its sign bits would spill into the higher bytes.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
        at_ += 4;
        return true;
    }
    /// A signed integer of the file's width.
    bool Int(int64_t& v) {
        if (Left() < intBytes_) return false;
        uint64_t u = 0;
        for (size_t i = 0; i < intBytes_; ++i)
            u |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
        at_ += intBytes_;
        // Four bytes must pass through int32_t to keep their sign: FF FF FF FF reads as -1, where
        // widening directly would give 4294967295.
        v = intBytes_ == 4 ? static_cast<int32_t>(static_cast<uint32_t>(u)) : static_cast<int64_t>(u);
        return true;
    }
    bool Bytes(size_t n, std::string_view& v) {
        if (Left() < n) return false;
        // A view into the input, not a copy, so it is valid only as long as those bytes are.
        v = bytes_.substr(at_, n);
        at_ += n;
        return true;
    }

private:
    std::string_view bytes_;
    size_t intBytes_;
    size_t at_ = 0;
};

std::string ReadValue(Reader& in, SaveValue& value) {
    uint8_t tag = 0;
    if (!in.U8(tag)) return "an entry is cut short";
    switch (static_cast<Tag>(tag)) {
        case Tag::Bool: {
            uint8_t b = 0;
            if (!in.U8(b)) return "an entry is cut short";
            if (b > 1) return "a boolean is neither 0 nor 1";
            value = b == 1;
            return {};
        }
        case Tag::Int: {
            int64_t v = 0;
            if (!in.Int(v)) return "an entry is cut short";
            value = v;
            return {};
        }
        case Tag::IntArray: {
            uint32_t count = 0;
            if (!in.U32(count)) return "an entry is cut short";
            // Both bounds before the allocation: a hostile count must not reserve memory.
            if (count > kMaxArrayLength) return "an array of " + std::to_string(count) + " entries";
            // Dividing avoids a product that could overflow. With 20 bytes left and 8-byte
            // integers, 20 / 8 = 2, so a count of 3 is refused.
            if (in.Left() / in.IntBytes() < count) return "an array is cut short";
            std::vector<int64_t> items(count);
            // The result can be ignored, as the check above has made sure that every item is
            // there.
            for (int64_t& item : items) in.Int(item);
            value = std::move(items);
            return {};
        }
    }
    // Every case returns, so only a tag outside the enum, such as 0 or 4, gets here.
    return "an unknown value type " + std::to_string(tag);
}

std::string ReadEntries(Reader& in, SaveValues& values) {
    uint32_t count = 0;
    if (!in.U32(count)) return "no entry count";
    if (count > kMaxEntries) return "a count of " + std::to_string(count) + " entries";
    std::unordered_set<std::string_view> seen;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t keyBytes = 0;
        std::string_view key;
        if (!in.U32(keyBytes)) return "an entry is cut short";
        if (keyBytes == 0 || keyBytes > kMaxKeyBytes) return "a key of " + std::to_string(keyBytes) + " bytes";
        if (!in.Bytes(keyBytes, key)) return "an entry is cut short";
        // Set would silently replace the first value with the second, so a repeated key has to be
        // caught before it.
        if (!seen.insert(key).second) return "the key \"" + std::string(key) + "\" twice";
        SaveValue value;
        if (std::string damage = ReadValue(in, value); !damage.empty()) return damage;
        values.Set(key, std::move(value));
    }
    if (in.Left() != 0) return "bytes after the last entry";
    return {};
}

}  // namespace

std::string EncodeSave(const SaveValues& values) {
    std::string payload;
    PutU32(payload, static_cast<uint32_t>(values.Entries().size()));
    for (const auto& [key, value] : values.Entries()) {
        PutU32(payload, static_cast<uint32_t>(key.size()));
        payload += key;
        PutValue(payload, value);
    }
    // The length is passed because kMagic has no terminating null.
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, kVersion);
    PutU32(out, static_cast<uint32_t>(payload.size()));
    out += payload;
    // The checksum is computed before PutU32 appends it, so it covers the header and payload but
    // not itself.
    PutU32(out, Crc32(out));
    return out;
}

DecodedSave DecodeSave(std::string_view bytes) {
    auto damaged = [](std::string reason) { return DecodedSave{std::nullopt, std::move(reason)}; };
    if (bytes.size() > kMaxFileBytes) return damaged("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    // From here on at least 20 bytes are present, so the header and trailer reads below cannot
    // fail and the subtractions cannot wrap.
    if (bytes.size() < kHeaderBytes + kTrailerBytes) return damaged("too short to be a save");
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return damaged("not a save file (wrong magic)");
    Reader header(bytes.substr(sizeof kMagic));
    uint32_t version = 0, payloadBytes = 0;
    header.U32(version);
    header.U32(payloadBytes);
    // The version comes before the checksum: a newer game may lay its file out differently.
    if (version > kVersion) return damaged("written by a newer version (format " + std::to_string(version) + ")");
    if (version < kOldestVersion) return damaged("an unknown format version " + std::to_string(version));
    // The stated length must match exactly: a file of 100 bytes has to say 80.
    if (payloadBytes != bytes.size() - kHeaderBytes - kTrailerBytes) return damaged("truncated or padded");
    Reader trailer(bytes.substr(bytes.size() - kTrailerBytes));
    uint32_t checksum = 0;
    trailer.U32(checksum);
    if (checksum != Crc32(bytes.substr(0, bytes.size() - kTrailerBytes))) return damaged("bad checksum");

    SaveValues values;
    // Only stored integers change width with the version; counts and key lengths take four bytes
    // in both.
    Reader payload(bytes.substr(kHeaderBytes, payloadBytes), version == 1 ? 4 : 8);
    if (std::string damage = ReadEntries(payload, values); !damage.empty()) return damaged(damage);
    return {std::move(values), {}};
}

}  // namespace sunbed
