#pragma once
// A loaded window template: its path and its JSON tree, and the readers of its fields (atlases
// use the same). The asset manager loads and keeps templates; engine/templates/ builds node trees
// from them (the format is described there).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {

struct TemplateAsset {
    std::string path;
    nlohmann::json root;
};

// Fields with a fallback when missing or of another type.
namespace tmpl {
Vec2 ReadVec2(const nlohmann::json& j, const char* key, Vec2 fallback);
Color ReadColor(const nlohmann::json& j, const char* key, Color fallback);
float ReadFloat(const nlohmann::json& j, const char* key, float fallback);
int ReadInt(const nlohmann::json& j, const char* key, int fallback);
bool ReadBool(const nlohmann::json& j, const char* key, bool fallback);
std::string ReadString(const nlohmann::json& j, const char* key, const std::string& fallback = "");
}  // namespace tmpl

}  // namespace engine
