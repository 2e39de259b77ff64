#pragma once
// What a window was opened with (UIBase::data and type), read as the type its typed opener
// passes: the value; nothing when the window was opened without one; nothing and an error line
// when a caller passed another type (say an int64_t for an int), instead of a silent ignore.
//
//   static void Show(int buildId, int buildLevel) {   // the window's one way in
//       Framework::UIManager::Instance().ShowUIForms<UIBuildingDetails>(buildId, buildLevel);
//   }
//   if (const int* id = Framework::WindowArg<int>(data, kUIName, "data")) buildId = *id;
#include <any>
#include <string>
#include <string_view>

#include "engine/core/type_name.h"
#include "framework/ui/ui_log.h"

namespace Framework {

template <class T>
const T* WindowArg(const std::any& value, std::string_view window, std::string_view which) {
    if (!value.has_value()) return nullptr;
    if (const T* typed = std::any_cast<T>(&value)) return typed;
    UILog::Error(std::string(window) + " opened with " + std::string(which) + " of type " +
                 engine::TypeName(value.type()) + " where " + engine::TypeName(typeid(T)) + " was expected; ignored");
    return nullptr;
}

}  // namespace Framework
