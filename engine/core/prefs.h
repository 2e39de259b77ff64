#pragma once
// The preference store: int, float and string values by key, kept in one file
// ("prefs.json" under the persistent data path). Loaded on first use, written on every change
// and on quit. A key holds one kind of value; reading it as another kind gives the default.
#include <string>

namespace engine {

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the file now (atomically: a temporary file renamed over the old one).
    static bool Save();
    // Forgets what is in memory; the next access reads the file of the current data path again.
    static void Reset();
};

}  // namespace engine
