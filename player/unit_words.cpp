#include "player/unit_words.h"

#include <map>

#include "engine/core/log.h"

namespace Game {

std::string LocalizedUnitWord(const std::string& unitName) {
    // Until the localisation text is wired, the words of the built-in Chinese text.
    static const std::map<std::string, std::string> words = {{"N", ""}, {"W", "万"}, {"Y", "亿"}, {"Z", "兆"}};
    auto it = words.find(unitName);
    if (it != words.end()) return it->second;
    if (unitName.size() == 2 && unitName[0] == unitName[1]) return unitName;
    engine::Log::Error("no unit word for " + unitName);
    return {};
}

}  // namespace Game
