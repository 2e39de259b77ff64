#pragma once
// The registry of the core systems: SystemInit() creates each class named in
// TSystemDefine::ListSystemsDesc, in order, through the engine's class factory (each system's
// library registers its class under its name), and Get<T>() hands them out by type.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Framework {

struct TSystemDefine {
    static const std::vector<std::string> ListSystemsDesc;
};

class SystemControl {
public:
    static void SystemInit();

    // The system of class T, or nullptr (also before SystemInit has run).
    template <class T>
    static T* Get() {
        auto it = Table().find(typeid(T));
        return it == Table().end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    static std::map<std::type_index, std::shared_ptr<void>>& Table();
};

}  // namespace Framework
