#pragma once
// The message box: a title, a row of reward items and one confirm button; the tutorial hands
// out a step's rewards with it. The rewards are granted when the box opens, once per opening
// however often it is refreshed, and fly to their counters when it is confirmed. The box works
// on its own copy of the reward list, so a list taken from a configuration row stays intact.
//
//   UIManager::Instance().ShowUIForms<UIMessageBoxView>(UIMessageBoxInfo("新手奖励", onSure, "领取", rewards));
#include <functional>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "engine/ui/graphic.h"
#include "framework/base_controller.h"
#include "framework/ui/loop_list_view3.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Framework {

struct UIMessageBoxInfo {
    std::string Title;
    std::function<void()> BtnSureAction;
    std::string BtnSureText;
    std::string Content;  // never shown
    std::vector<TolvaneConfig::RewardItem> UIItems;

    UIMessageBoxInfo() = default;
    UIMessageBoxInfo(std::string title, std::function<void()> sureAction, std::string sureText,
                     std::vector<TolvaneConfig::RewardItem> items)
        : Title(std::move(title)),
          BtnSureAction(std::move(sureAction)),
          BtnSureText(std::move(sureText)),
          UIItems(std::move(items)) {}
};

class UIMessageBoxView;

class UIMessageBoxControl : public BaseController<UIMessageBoxControl> {
public:
    engine::Handle<UIMessageBoxView> BoxView;
};

class UIMessageBoxView : public UIBase {
public:
    static constexpr std::string_view kUIName = "UIMessageBoxView";
    std::string_view UIName() const override { return kUIName; }

    engine::Text* titleText = nullptr;
    MyButton* myButtonSure = nullptr;
    engine::Text* myButtonSureText = nullptr;
    LoopListView3* listView3 = nullptr;
    std::vector<TolvaneConfig::RewardItem> _rewardItems;
    std::function<void()> action;
    engine::Handle<engine::Node> itemScript;

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnEnter() override;
    void OnClosing() override;

    // The one way in: what the box shows, as the window's data.
    static void Open(UIMessageBoxInfo info);
    void Show();
    void ShowNormal(const UIMessageBoxInfo& info);
    void SetItems(const std::vector<TolvaneConfig::RewardItem>& rewardItems);
    void OnGetByIndex(engine::Node* widget, int index);
    void SureBtn();
    void Hide();
    void SetTitleText(const std::string& str);
    void SetMybuttonSure(std::function<void()> sureAction, const std::string& btnName);

protected:
    void BindMembers(UIBinder& b) override;

private:
    bool granted_ = false;  // this opening's rewards have been granted
};

}  // namespace Framework
