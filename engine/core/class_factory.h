#pragma once
// Creating objects by class name: code registers the classes it wants to be reachable by name
// (the core systems, window classes) and start-up creates them from names in data or lists.
//
//   ClassFactory::Register<PlayerSystem>("PlayerSystem");
//   if (auto made = ClassFactory::Create("PlayerSystem")) ... made->type == typeid(PlayerSystem)
//
// Registration is explicit (a function the library calls at start), never a static initialiser:
// static libraries drop unreferenced objects, and with them such registrations. Resets::ResetAll
// forgets every registration.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace engine {

struct CreatedObject {
    std::type_index type;
    std::shared_ptr<void> object;  // nullptr when the constructor yielded nothing
};

class ClassFactory {
public:
    using Maker = std::function<std::shared_ptr<void>()>;

    template <class T>
    static void Register(const std::string& name) {
        Register(name, typeid(T), [] { return std::static_pointer_cast<void>(std::make_shared<T>()); });
    }
    static void Register(const std::string& name, std::type_index type, Maker make);
    static bool Has(const std::string& name);
    // The class of that name, or nothing when none was registered.
    static std::optional<std::type_index> TypeOf(const std::string& name);
    // A new object of the class of that name, or nothing when none was registered.
    static std::optional<CreatedObject> Create(const std::string& name);
    static void Reset();
};

}  // namespace engine
