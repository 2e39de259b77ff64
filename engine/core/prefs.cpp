/*
 * Keeps typed preference values in one in-memory map, filled from a JSON file on first access and
 * written back whole when a value changes. Reads and writes alike reach the map through Values(),
 * which does the lazy load; Set compares, stores and then saves. The map is process-wide state
 * used without a lock, so calls must not overlap between threads.
 */
#include "engine/core/prefs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/file.h"
#include "engine/json/json.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

struct PrefsState {
    bool loaded = false;
    std::map<std::string, Value> values;
};

PrefsState& P() {
    static PrefsState state;
    return state;
}

fs::path FilePath() { return fs::path(Paths::PersistentDataPath()) / Prefs::kFileName; }

// File form: {"key": {"int": 1}, "other": {"float": 0.5}, "name": {"string": "x"}}
std::map<std::string, Value>& Values() {
    auto& s = P();
    if (s.loaded) return s.values;
    // Set before reading, so a missing or unreadable file leaves an empty map and is not tried
    // again until Reset().
    s.loaded = true;
    auto text = file::ReadAll(FilePath());
    if (!text) return s.values;
    auto doc = engine::json::ParsePlain(*text);
    if (!doc.is_object()) {
        Log::Error("Preferences file is unreadable and was ignored: " + FilePath().string());
        return s.values;
    }
    for (auto& [key, entry] : doc.items()) {
        // An entry needs exactly one type tag; others are skipped silently and vanish from the
        // file at the next save.
        if (!entry.is_object() || entry.size() != 1) continue;
        if (auto i = entry.find("int"); i != entry.end() && ::engine::json::IntegerIn<int>(*i))
            s.values[key] = *::engine::json::IntegerIn<int>(*i);
        else if (auto f = entry.find("float"); f != entry.end() && f->is_number())
            s.values[key] = f->get<float>();
        else if (auto t = entry.find("string"); t != entry.end() && t->is_string())
            s.values[key] = t->get<std::string>();
    }
    return s.values;
}

template <class T>
T Get(const std::string& key, const T& fallback) {
    auto& values = Values();
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void Set(const std::string& key, Value value) {
    auto& values = Values();
    auto it = values.find(key);
    // Variants compare equal only when type and value both match, so int 1 over float 1.0 still
    // counts as a change. An equal value costs no disk write.
    if (it != values.end() && it->second == value) return;
    values[key] = std::move(value);
    Prefs::Save();
}

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) { Set(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
bool Prefs::HasKey(const std::string& key) { return Values().count(key) > 0; }

void Prefs::DeleteKey(const std::string& key) {
    // erase returns the number removed, so deleting an unknown key writes nothing.
    if (Values().erase(key)) Save();
}

void Prefs::DeleteAll() {
    Values().clear();
    Save();
}

bool Prefs::Save() {
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : Values()) {
        // The tag records the variant's type, so a float 2.0 is loaded as a float again and not as
        // an int.
        if (auto* i = std::get_if<int>(&value))
            doc[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            doc[key] = {{"float", *f}};
        else
            doc[key] = {{"string", std::get<std::string>(value)}};
    }
    const fs::path target = FilePath();
    // Placed in the target's folder because a rename cannot cross filesystems; a failed write
    // leaves the old file untouched.
    const fs::path temp = target.string() + ".tmp";
    if (!file::WriteAll(temp, doc.dump(1))) {
        Log::Error("Preferences could not be written: " + target.string());
        return false;
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        Log::Error("Preferences could not be written: " + target.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// Writes nothing, so a change whose save failed is lost here.
void Prefs::Reset() { P() = PrefsState{}; }

}  // namespace engine
