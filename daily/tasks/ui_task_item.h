#pragma once
// One row of the daily-task list: the task's picture, text, progress bar and count, the first
// reward's amount, the claim button and the row's red point. Its template is "UITaskItem"; the
// list makes copies of it, each finding its parts by name when it wakes.
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"

namespace Game {

class UITaskItemData;

class UITaskItem : public engine::Component {
public:
    static constexpr const char* kTypeName = "UITaskItem";
    static void Register();
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UITaskItem>(); }

    engine::Image* icon = nullptr;
    engine::Text* desc = nullptr;
    engine::Image* progress = nullptr;
    engine::Text* progressText = nullptr;
    Framework::MyButton* myButton = nullptr;
    engine::Text* btnText = nullptr;
    engine::Text* txtRewardsNum = nullptr;
    engine::Node* redPoint = nullptr;

    void Awake() override;
    // Shows one row; its count is shown capped at the goal.
    // The cell keeps the row weakly: a new task day rebuilds the rows, and a cell left with an
    // old one does nothing until the list fills it again.
    void InitTaskItem(const std::shared_ptr<UITaskItemData>& data);
    // The claim: counts toward the task charm, grants the rewards (times the charm's ratio once it
    // is obtained), then books the claim. The button locks before anything is granted.
    void GetRewards();
    void SetBtnState();
    void ChangeButtonFlag(Framework::MyButtonFlag flag);

    UITaskItemData* data() const { return data_.lock().get(); }

private:
    void FindParts();
    std::weak_ptr<UITaskItemData> data_;
    bool found_ = false;
};

}  // namespace Game
