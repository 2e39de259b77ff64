#pragma once
// A loaded window template: its path and its JSON tree. The asset manager loads and keeps
// templates; engine/templates/ builds node trees from them (the format is described there).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/template_fields.h"

namespace engine {

struct TemplateAsset {
    std::string path;
    nlohmann::json root;
};

}  // namespace engine
