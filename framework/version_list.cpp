/*
 * Reads and writes the update's version list and decides which listed files need fetching. Load
 * passes the file's text to Parse, which walks it line by line and gives up at the first bad one,
 * so a caller gets a complete list or nothing. ToText writes the form Parse reads. IsNew then
 * tests one entry at a time against the disk, relying on the hash format Parse has enforced.
 */
#include "framework/version_list.h"

#include <charconv>
#include <system_error>

#include "engine/crypto/crypto.h"
#include "engine/io/file.h"
#include "engine/net/downloader.h"

namespace Framework {

namespace fs = std::filesystem;

namespace {

// Carriage returns go from the end only, which is enough for files with Windows line ends.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Uppercase digits are refused because IsNew compares digests as plain text.
bool IsHexDigest(std::string_view s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

template <class T>
bool ParseNumber(std::string_view s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must fill the field: "12a" stops at the a and fails, as does a value too large
    // for T.
    return ec == std::errc() && end == s.data() + s.size();
}

std::optional<VersionList> Refuse(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<VersionList> VersionList::Parse(std::string_view text, std::string* error) {
    // A UTF-8 byte order mark would otherwise make the version number unreadable.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    VersionList list;
    bool haveVersion = false;
    int lineNumber = 0;
    while (!text.empty()) {
        auto newline = text.find('\n');
        std::string_view line = TrimBlanks(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        // Blank lines count too, so the number in an error matches the file.
        ++lineNumber;
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (!haveVersion) {
            if (!ParseNumber(line, list.version)) return Refuse(error, where + "no version number");
            haveVersion = true;
            continue;
        }
        // The name may hold spaces: length and hash are the last two fields.
        auto hashStart = line.rfind(' ');
        if (hashStart == std::string_view::npos) return Refuse(error, where + "expected name, length and MD5");
        std::string_view hash = line.substr(hashStart + 1);
        // Cutting from the right, "ui/main menu.ab 120 HASH" first loses HASH, then 120, and
        // leaves "ui/main menu.ab" as the name.
        std::string_view rest = TrimBlanks(line.substr(0, hashStart));
        auto lenStart = rest.rfind(' ');
        if (lenStart == std::string_view::npos) return Refuse(error, where + "expected name, length and MD5");
        std::string_view len = rest.substr(lenStart + 1);
        std::string_view name = TrimBlanks(rest.substr(0, lenStart));
        VersionEntry entry;
        if (!engine::net::IsSafeFileName(name))
            return Refuse(error, where + "refused file name \"" + std::string(name) + "\"");
        if (!ParseNumber(len, entry.len)) return Refuse(error, where + "bad length");
        if (!IsHexDigest(hash)) return Refuse(error, where + "bad MD5");
        entry.name = std::string(name);
        entry.hash = std::string(hash);
        list.entries.push_back(std::move(entry));
    }
    if (!haveVersion) return Refuse(error, "empty version list");
    return list;
}

std::optional<VersionList> VersionList::Load(const fs::path& path, std::string* error) {
    auto text = engine::file::ReadAll(path);
    if (!text) return Refuse(error, "cannot read " + path.string());
    return Parse(*text, error);
}

int VersionList::LoadVersion(const fs::path& path) {
    auto list = Load(path);
    // A malformed list also gives -1, not only a missing file.
    return list ? list->version : -1;
}

std::string VersionList::ToText() const {
    std::string text = std::to_string(version) + "\n";
    for (const auto& e : entries) text += e.name + " " + std::to_string(e.len) + " " + e.hash + "\n";
    return text;
}

bool IsNew(const fs::path& folder, const VersionEntry& entry) {
    if (!engine::net::IsSafeFileName(entry.name)) return false;  // never fetched, never read
    fs::path local = folder / entry.name;
    std::error_code ec;
    auto size = fs::file_size(local, ec);
    // The length is compared first, which spares reading and hashing a file that already differs;
    // ec is set when it is missing.
    if (ec || size != entry.len) return true;
    auto content = engine::file::ReadAll(local);
    if (!content) return true;
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(content->data()), content->size());
    return engine::crypto::Md5Hex(bytes) != entry.hash;
}

}  // namespace Framework
