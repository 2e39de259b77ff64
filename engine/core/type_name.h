#pragma once
// Readable class names for messages: "PlayerSystem", "int", "std::string".
#include <string>
#include <typeinfo>

namespace engine {

// The demangled name of a type, namespaces included ("Game::PlayerSystem").
std::string TypeName(const std::type_info& type);
// The name without namespaces ("PlayerSystem").
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
