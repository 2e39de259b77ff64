/*
 * Turns the compiler's mangled type names into readable ones; ShortTypeName trims what TypeName
 * returns.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the buffer with malloc, hence std::free as deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string result = status == 0 && name ? name.get() : type.name();
    if (result.rfind("std::__cxx11::basic_string<char", 0) == 0) return "std::string";
    return result;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = TypeName(type);
    // Strip namespaces outside any template brackets.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        // "Game::Box<std::string>" gives start 6 and "Box<std::string>"; the colons inside the
        // brackets are at depth 1.
        if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

}  // namespace engine
