#pragma once
// The readers of a template's fields (atlases use the same), each with a fallback for a field
// that is missing or of another type. Declared over the JSON library's forward names, so a
// header that only passes fields on stays light.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {

namespace tmpl {
Vec2 ReadVec2(const nlohmann::json& j, const char* key, Vec2 fallback);
Color ReadColor(const nlohmann::json& j, const char* key, Color fallback);
float ReadFloat(const nlohmann::json& j, const char* key, float fallback);
int ReadInt(const nlohmann::json& j, const char* key, int fallback);
bool ReadBool(const nlohmann::json& j, const char* key, bool fallback);
std::string ReadString(const nlohmann::json& j, const char* key, const std::string& fallback = "");
}  // namespace tmpl

}  // namespace engine
