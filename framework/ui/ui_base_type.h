#pragma once
// The layer of a window.
namespace Framework {

enum class UIBaseType {
    Normal = 0,
    Fixed = 1,
    PopUp = 2,
    NonFixed = 3,
    Menu = 4,
    Page = 5,
    Tutorial = 6,
};

const char* UIBaseTypeName(UIBaseType type);

}  // namespace Framework
