#pragma once
// One entry of the debug panel's menus: a label, the command it runs on every click and, for an
// entry with a sub-list, the actions that open and close that list.
#include <functional>
#include <string>

#include "engine/core/object.h"

namespace engine {
class Node;
}

namespace Framework::GM {

struct GMButton {
    std::string ButtonText;
    std::function<void()> ClickAction;
    std::function<void()> ShowFormAction;
    std::function<void()> HideFormAction;
    bool ExistChildNode = false;
    bool isSelect = false;
    engine::Handle<engine::Node> item;  // the entry copy it is drawn into

    GMButton(bool existChildNode, std::string buttonText, std::function<void()> clickAction = nullptr,
             std::function<void()> showFormAction = nullptr, std::function<void()> hideFormAction = nullptr)
        : ButtonText(std::move(buttonText)),
          ClickAction(std::move(clickAction)),
          ShowFormAction(std::move(showFormAction)),
          HideFormAction(std::move(hideFormAction)),
          ExistChildNode(existChildNode) {}

    // Draws the entry into `obj`: its "Label" text and its click.
    void ItemInit(engine::Node* obj);
    void Callback();
    void SetSelected(bool selected) { isSelect = selected; }
};

}  // namespace Framework::GM
