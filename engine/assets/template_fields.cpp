/*
 * Reads single fields out of JSON and gives the caller's fallback when a field is missing or has
 * the wrong type. Each reader first looks the key up with find, which on a value that is not an
 * object finds nothing, so that case ends in the fallback too.
 */
#include "engine/assets/template_fields.h"

#include <nlohmann/json.hpp>

#include "engine/json/json.h"

namespace engine {

using Json = nlohmann::json;

namespace tmpl {

Vec2 ReadVec2(const Json& j, const char* key, Vec2 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Color ReadColor(const Json& j, const char* key, Color fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return fallback;
    return Color::FromHex(it->get<std::string>()).value_or(fallback);
}

float ReadFloat(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

int ReadInt(const Json& j, const char* key, int fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    // Cuts the fraction off toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (it->is_number_float()) return static_cast<int>(it->get<float>());
    return ::engine::json::IntegerIn<int>(*it).value_or(fallback);
}

bool ReadBool(const Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    // Takes JSON true and false only; 1 or "true" gives the fallback.
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string ReadString(const Json& j, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace tmpl

}  // namespace engine
