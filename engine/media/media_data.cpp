/*
 * Loads a text asset and parses it as JSON; missing text and a discarded parse are both logged
 * with the path and come back as an empty optional, so callers need one test.
 */
#include "engine/media/media_data.h"

#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/json/json.h"

namespace engine::media {

std::optional<nlohmann::json> LoadJson(std::string_view assetPath) {
    auto text = assets::LoadText(assetPath);
    if (!text) {
        Log::Error("Media data not found: " + std::string(assetPath));
        return std::nullopt;
    }
    auto json = engine::json::ParsePlain(*text);
    if (json.is_discarded()) {
        Log::Error("Media data is not JSON: " + std::string(assetPath));
        return std::nullopt;
    }
    return json;
}

}  // namespace engine::media
