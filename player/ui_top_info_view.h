#pragma once
// The top bar: gold, GDP and diamond counters, the village's name and picture, the goal of the
// current story plot, and the buttons of the village info, plots, lucky draw, policies, friends'
// tower, supervisors, daily tasks and sign-in.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/counter_roll.h"
#include "player/token_num.h"
#include "player/top_info_controller.h"

namespace Game {

class UITopInfoView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UITopInfoView";
    static constexpr float kCleanInterval = 30;
    // The tip shows once the tutorial has passed this step.
    static constexpr int kPlotTipStep = 2001;

    float challengeEffectTime = 0;
    Framework::MyButton* villageInfoBtn = nullptr;
    Framework::MyButton* plotsInfoBtn = nullptr;
    engine::Node* plotsInfoObj = nullptr;
    Framework::MyButton* luckDrawBtn = nullptr;
    Framework::MyButton* policyBtn = nullptr;
    Framework::MyButton* buildTowerBtn = nullptr;
    Framework::MyButton* spvsrBtn = nullptr;
    Framework::MyButton* UITask_RuneBtn = nullptr;
    Framework::MyButton* SignBtn = nullptr;
    engine::Node* boom = nullptr;  // particle effects: played by showing them
    engine::Text* villageTipName = nullptr;
    engine::Image* gdpImage = nullptr;
    engine::Text* gdpText = nullptr;
    engine::Image* goldImage = nullptr;
    engine::Text* goldText = nullptr;
    engine::Image* diamondImage = nullptr;
    engine::Text* diamondText = nullptr;
    engine::Text* taskTipstext = nullptr;
    engine::Node* effect = nullptr;
    engine::Animator* plotSuccessAni = nullptr;
    engine::Node* tokenObj = nullptr;
    engine::Image* VillageImage = nullptr;
    engine::Node* GuideHand = nullptr;
    bool tipsState = false;
    std::shared_ptr<Framework::Timer> _unLoadTimer;
    bool isClean = false;
    CounterRoll* goldRoll = nullptr;
    CounterRoll* gdpRoll = nullptr;
    CounterRoll* diamondRoll = nullptr;

    std::string_view UIName() const override { return kUIName; }
    void Refresh() override;
    void SetViewToControl() override;
    void Awake() override;
    void Start() override;

    void AddListener();
    void SetBuildTowerBtnActive();
    void DelayRefreshFunc(const std::string& str, RefreshItem refreshItem);
    void RefreshGoldText(const std::string& str);
    void RefreshGdpText(const std::string& str);
    void RefreshDiamondText(int num);
    // The wallet's amounts: a larger one counts up as its reward icons land.
    void ShowGold(const TokenNum& amount);
    void ShowGdp(const TokenNum& amount);
    void ShowDiamond(int amount);
    void RefreshVillageName(const std::string& str);
    void RefreshVillageImage(const engine::Sprite& sprite);
    void ShowPlotInfoObj();
    void UpdateText(const std::string& text);
    void ChangeText(const std::string& text);
    void ShowGuideHand();
    // The challenge-unlock effect flies to the plot tip; on arrival the burst plays. Without an
    // action the buttons are allowed again, the tip shown and the guide moved on; with one, the
    // action runs.
    void SetPlotsInfoUnlock();
    void SetPlotsInfoUnlock(std::function<void()> action);
    void UnloadAssets();
    void ResetCleanMark() { isClean = false; }

    // The success animation: played, or rewound to its start and stopped.
    void PlaySuccess(bool play);
    // The tip's frame (the parent of its text).
    engine::Node* TipFrame() const;

    void VillageInfoClick();
    void PlotsInfoClick();
    void LuckDrawClick();
    void OnPolicyBtnClicked();
    void OnBuildTowerBtnClicked();
    void OnSpvsrBtnClicked();
    void OnUITask_RuneBtnClicked();
    void OnSigninBtnClick();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void FlyUnlockEffect(std::function<void()> arrived);
};

}  // namespace Game
