#pragma once
// The plot info window: the current main plot's description and target, the player's GDP
// against the target, the progress of the target's kind, the rewards and the challenge button.
// The challenge plays the plot's pre-duel talk, then a plot-mode duel; a win shows the win form
// whose grant finishes the plot, a loss the loss form. Opened by the guide with data (any value,
// even an empty text) it shows only the short introduction of the target.
#include <string>
#include <string_view>
#include <vector>

#include "competitions/duel/ui_pk_model.h"
#include "config/records_competitions.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class UIPlotInfoView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIPlotInfoView";
    // The reward cell, when the window list names none under "UIItem".
    static constexpr const char* kRewardCellPath = "Assets/GameAssets/UI/Cells/UIItem.json";
    static constexpr float kDoubleAnalyticsDelay = 1.1f;
    std::string_view UIName() const override { return kUIName; }

    // Set in the window template.
    engine::Node* PlotObj = nullptr;
    engine::Node* TargetObj = nullptr;
    engine::Image* showBackGround = nullptr;
    engine::Text* targetGdp = nullptr;
    engine::Text* currentGdp = nullptr;
    engine::Text* descContent = nullptr;
    engine::Text* targetContent = nullptr;
    engine::Node* rewardsParent = nullptr;
    engine::Text* NewDescContent = nullptr;
    engine::Image* taskProgress = nullptr;
    engine::Text* progressText = nullptr;
    Framework::MyButton* closeBtn = nullptr;
    Framework::MyButton* NewCloseBtn = nullptr;
    Framework::MyButton* pkButton = nullptr;

    // The plot being challenged and its duel.
    const TolvaneConfig::PlotDefine* define = nullptr;
    UIPKModel::PKData pkData;

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosed() override;

    void CloseFunc();
    void OnPKClick();
    void ShowPKView();
    void ShowResult(bool win);
    void GetSuccessRewards();
    void GetFailureRewards();
    // The doubled grant's analytics (the plot is finished at once when the video was watched).
    void DoubleLogic();
    void RefreshPKBtn(bool enabled);
    void ChangeShowBG(const engine::Sprite& sprite);
    void SetTargetGdp(const std::string& text);
    void SetCurrentGdp(const std::string& text);
    void SetDescContent(const std::string& desc, const std::string& target);
    void ShowTaskSlider();
    void ShowRewardEffect(const std::vector<TolvaneConfig::RewardItem>& rewards);

    // The guide's close button: the one of the layout on show.
    Framework::MyButton* ShownCloseButton() const;

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    bool openedWithData_ = false;
};

}  // namespace Game
