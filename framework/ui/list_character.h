#pragma once
// A holder of character cards (the supervisors' roster, the beauty contest's contestants): the
// list the owning window fills with its cards of kind T, empty when the component is created.
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "framework/ui/ui_character.h"

namespace Framework {

template <class T>
class ListCharacter : public engine::Component {
    static_assert(std::is_base_of_v<UICharacter, T>, "a character list holds character cards");

public:
    std::vector<T*> charList;
};

}  // namespace Framework
