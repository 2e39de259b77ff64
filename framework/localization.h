#pragma once
// Localised texts by key, from "Assets/GameAssets/Language/chinese.txt": entries separated by
// "|", each trimmed and split at its first "=" into key and text; the first entry of a key wins.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Framework {

class Localization {
public:
    // Loads the localisation file into the shared table.
    Localization();
    void LoadChinseTxt();

    // The text for `key`; the empty text (and an error line) when there is none.
    static const std::string& Get(std::string_view key);

    // Adds the entries of one localisation text (entries of keys already known are ignored).
    static void AddEntries(std::string_view text, char separator = '=');
    static std::size_t Count();
    // Empties the table (a fresh start between tests).
    static void Clear();

private:
    char separator;
};

}  // namespace Framework
