/*
 * Writes many files into one archive and reads them back by name. Open checks the directory
 * against the file's size before it gives an archive, then sorts the entries, and Find relies on
 * that order for its binary search. Write works out where the file bytes start before it puts down
 * the directory, because each entry names its offset from the start of the archive. Read goes back
 * to the disk on every call, so the archive object holds just the directory in memory.
 */
#include "engine/assets/content_archive.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "engine/assets/text_asset.h"
#include "engine/crypto/crypto.h"
#include "engine/io/file_ops.h"

namespace engine::assets {
namespace {

constexpr char kMagic[4] = {'V', 'R', 'E', 'S'};
// A directory entry holds at least its three numbers; names are asset paths, never long.
constexpr std::uint64_t kEntryFixed = 4 + 8 + 8 + 16;
// In bytes; Open tests it before making room for a name, so a corrupt length cannot ask for
// gigabytes.
constexpr std::uint32_t kMaxName = 4096;

// Lowest byte first, whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads little-endian numbers and names from the directory, failing once anything is cut short.
class DirectoryReader {
public:
    explicit DirectoryReader(std::ifstream& in) : in_(in) {}
    bool Bytes(char* out, std::size_t n) { return static_cast<bool>(in_.read(out, static_cast<std::streamsize>(n))); }
    bool U32(std::uint32_t& v) {
        unsigned char b[4];
        if (!Bytes(reinterpret_cast<char*>(b), 4)) return false;
        v = 0;
        // Starts at the highest byte, the last one stored: 04 03 02 01 gives 0x01020304 back.
        for (int i = 3; i >= 0; --i) v = (v << 8) | b[i];
        return true;
    }
    bool U64(std::uint64_t& v) {
        unsigned char b[8];
        if (!Bytes(reinterpret_cast<char*>(b), 8)) return false;
        v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
        return true;
    }

private:
    std::ifstream& in_;
};

std::optional<ContentArchive> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<ContentArchive> ContentArchive::Open(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(path, ec);
    if (ec) return Fail(error, "cannot read " + path.string());
    std::ifstream in(path, std::ios::binary);
    DirectoryReader r(in);
    char magic[4];
    std::uint32_t count = 0;
    if (!in || !r.Bytes(magic, 4) || !std::equal(magic, magic + 4, kMagic) || !r.U32(count))
        return Fail(error, "not a content archive");
    // The header has been read, so size is at least 8 and the subtraction cannot wrap. An 80 byte
    // file has 72 bytes left, room for 2 entries at most; a larger count stops here, before
    // reserve asks for memory.
    if (count > (size - 8) / kEntryFixed) return Fail(error, "the directory is cut short");
    ContentArchive archive;
    archive.path_ = path;
    archive.entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry e;
        std::uint32_t nameLength = 0;
        if (!r.U32(nameLength) || nameLength > kMaxName) return Fail(error, "the directory is cut short");
        e.name.resize(nameLength);
        std::array<std::uint8_t, 16> md5{};
        if (!r.Bytes(e.name.data(), nameLength) || !r.U64(e.offset) || !r.U64(e.length) ||
            !r.Bytes(reinterpret_cast<char*>(md5.data()), md5.size()))
            return Fail(error, "the directory is cut short");
        e.md5 = crypto::ToHex(md5);
        // Also refuses an empty name, which a length of 0 produces.
        if (!IsContentPath(e.name)) return Fail(error, "a file name leaves the content: \"" + e.name + "\"");
        // Compares by subtraction, since offset + length could overflow 64 bits; the first test
        // keeps size - offset from wrapping.
        if (e.offset > size || e.length > size - e.offset)
            return Fail(error, "\"" + e.name + "\" lies past the end of the archive");
        archive.entries_.push_back(std::move(e));
    }
    std::sort(archive.entries_.begin(), archive.entries_.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    // Sorting has put equal names side by side, so comparing neighbours is enough to find a
    // duplicate.
    auto twice = std::adjacent_find(archive.entries_.begin(), archive.entries_.end(),
                                    [](const Entry& a, const Entry& b) { return a.name == b.name; });
    if (twice != archive.entries_.end()) return Fail(error, "\"" + twice->name + "\" is listed twice");
    return archive;
}

bool ContentArchive::Write(const std::filesystem::path& path,
                           const std::vector<std::pair<std::string, std::string>>& files) {
    // For a single file named a.txt this comes to 8 + 36 + 5 = 49, the offset where its bytes
    // start.
    std::uint64_t directory = 8;
    for (const auto& [name, bytes] : files) directory += kEntryFixed + name.size();
    std::string out(kMagic, 4);
    PutU32(out, static_cast<std::uint32_t>(files.size()));
    std::uint64_t offset = directory;
    for (const auto& [name, bytes] : files) {
        PutU32(out, static_cast<std::uint32_t>(name.size()));
        out += name;
        PutU64(out, offset);
        PutU64(out, bytes.size());
        const auto md5 = crypto::Md5(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        out.append(reinterpret_cast<const char*>(md5.data()), md5.size());
        offset += bytes.size();
    }
    // Must keep the order of the loop above, as the offsets were added up in it.
    for (const auto& file : files) out += file.second;
    return file::ReplaceAtomically(path, out, {.keepBackup = false});
}

const ContentArchive::Entry* ContentArchive::Find(std::string_view name) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const Entry& e, std::string_view n) { return e.name < n; });
    return it != entries_.end() && it->name == name ? &*it : nullptr;
}

std::optional<std::string> ContentArchive::Read(std::string_view name) const {
    const Entry* e = Find(name);
    if (!e) return std::nullopt;
    std::ifstream in(path_, std::ios::binary);
    std::string bytes(e->length, '\0');
    // An entry of length 0 reads nothing and gives an empty string, not a failure.
    if (!in.seekg(static_cast<std::streamoff>(e->offset)) ||
        !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

}  // namespace engine::assets
