#pragma once
// A red-dot badge of a window template: shows the value of one tree node, as a number (`txt`,
// whose parent is the number badge) or as a plain sign. It subscribes when its window is made
// and unsubscribes when it is destroyed.
//   {"type": "ReddotUI", "Path": "TaskRune/Task", "hasValue": false, "txt": "Badge/Num", "sign": "Sign"}
#include <string>

#include "engine/ui/graphic.h"
#include "player/reddot/tree_node.h"

namespace Game {

class ReddotUI : public engine::Component {
public:
    std::string Path;
    engine::Text* txt = nullptr;
    bool hasValue = true;
    engine::Image* sign = nullptr;
    TreeNode* node = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void RedDotCallback(int value);
    void SetDisplay(int value);

    // Makes the badge readable from templates (once).
    static void Register();

private:
    TreeNode::ListenerId listener_ = 0;
};

}  // namespace Game
