/*
 * Maps class names to a type and a maker function in one table. Register fills it, TypeOf answers
 * without creating an object, and Create runs the maker on each call.
 */
#include "engine/core/class_factory.h"

#include <map>

namespace engine {
namespace {

struct Entry {
    std::type_index type;
    ClassFactory::Maker make;
};

std::map<std::string, Entry>& Classes() {
    static std::map<std::string, Entry> classes;
    return classes;
}

}  // namespace

void ClassFactory::Register(const std::string& name, std::type_index type, Maker make) {
    // A name registered twice keeps the later type and maker.
    Classes().insert_or_assign(name, Entry{type, std::move(make)});
}

bool ClassFactory::Has(const std::string& name) { return Classes().count(name) > 0; }

std::optional<std::type_index> ClassFactory::TypeOf(const std::string& name) {
    auto it = Classes().find(name);
    if (it == Classes().end()) return std::nullopt;
    return it->second.type;
}

std::optional<CreatedObject> ClassFactory::Create(const std::string& name) {
    auto it = Classes().find(name);
    if (it == Classes().end()) return std::nullopt;
    // A maker that yields nullptr still gives a result here, unlike an unknown name.
    return CreatedObject{it->second.type, it->second.make()};
}

void ClassFactory::Reset() { Classes().clear(); }

}  // namespace engine
