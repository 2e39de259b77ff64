#pragma once
// What a text on screen must not show the player: English words (the game speaks Chinese; "GDP",
// "LV"/"Lv", "VS" and "ID" are the game's own), an amount with a raw unit letter ("50W", "20Y" where
// the screen writes 50万, 20亿), a percentage with more than one decimal ("6.66667%") and a lone
// Latin letter standing for a glyph (an "X" on a close button).
// Rich-text tags are not part of what is read.
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace test_support {

inline std::vector<std::string> ShownTextFaults(const std::string& text) {
    static const std::regex tags("<[^<>]*>");
    static const std::regex rawUnit("[0-9](W|Y|Z|AA)(?![A-Za-z])");
    static const std::regex longPercent("[0-9]\\.[0-9]{2,}%");
    static const std::regex word("[A-Za-z]{2,}");
    static const std::regex lone("\\s*[A-Za-z]\\s*");
    static const std::set<std::string> ours = {"GDP", "LV", "Lv", "VS", "ID"};
    const std::string read = std::regex_replace(text, tags, "");
    std::vector<std::string> faults;
    if (std::regex_search(read, rawUnit)) faults.push_back("\"" + read + "\": an amount with a unit letter");
    if (std::regex_search(read, longPercent)) faults.push_back("\"" + read + "\": an unrounded percentage");
    if (std::regex_match(read, lone)) faults.push_back("\"" + read + "\": a letter for a glyph");
    for (auto it = std::sregex_iterator(read.begin(), read.end(), word); it != std::sregex_iterator(); ++it)
        if (!ours.count(it->str())) {
            faults.push_back("\"" + read + "\": English \"" + it->str() + "\"");
            break;
        }
    return faults;
}

}  // namespace test_support
