#pragma once
// Shared by the media stand-ins: their JSON data assets, read once per path and kept for the run.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::media {

// The parsed JSON of an asset; nothing (logged) when it is missing or not JSON.
std::optional<nlohmann::json> LoadJson(std::string_view assetPath);

// A per-type cache of loaded data by asset path, dropped by the engine reset.
template <class T>
std::shared_ptr<const T> LoadCached(std::string_view assetPath,
                                    const std::function<std::shared_ptr<T>(std::string_view)>& load);

}  // namespace engine::media

#include <map>

#include "engine/core/reset.h"

namespace engine::media {

template <class T>
std::shared_ptr<const T> LoadCached(std::string_view assetPath,
                                    const std::function<std::shared_ptr<T>(std::string_view)>& load) {
    static std::map<std::string, std::shared_ptr<const T>, std::less<>> cache;
    static bool tracked = false;
    if (!tracked) {
        tracked = true;
        Resets::Register(&cache, [] {
            cache.clear();
            tracked = false;
        });
    }
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    std::shared_ptr<const T> loaded = load(assetPath);
    if (loaded) cache.emplace(std::string(assetPath), loaded);
    return loaded;
}

}  // namespace engine::media
