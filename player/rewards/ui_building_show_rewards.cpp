#include "player/rewards/ui_building_show_rewards.h"

#include "framework/const_define.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/window_data.h"
#include "player/ads/sdk_tool.h"
#include "player/player_hooks.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/service_hooks.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_hooks.h"

namespace Game {
namespace {

void AdsBegin() { SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 49); }

std::shared_ptr<UIShowRewardsDataBase::Items> ItemsOf(const TolvaneConfig::BuildingDefine& cfg) {
    return std::make_shared<UIShowRewardsDataBase::Items>(cfg.rewardList);
}

}  // namespace

UIBuildingShowRewards::UIBuildingShowRewards(const TolvaneConfig::BuildingDefine& cfg_,
                                             const TolvaneConfig::AdvertiseDefine* adsCfg)
    : TwoButtonShowRewards(ItemsOf(cfg_), ShowRewardsItemType::BottomReward, adsCfg ? adsCfg->Arg0 : 1.0f,
                           adsCfg ? adsCfg->BtnName0 : std::string{}, nullptr,
                           adsCfg ? adsCfg->BtnName1 : std::string{}, nullptr, &AdsBegin),
      cfg(cfg_),
      title(cfg_.buildName),
      redTitle(adsCfg ? adsCfg->Title : std::string{}) {
    adsType = AdsType::BuildingTransfer;
    normalAction = [this] { AfterClaim(false); };
    doubleAction = [this] { AfterClaim(true); };
}

void UIBuildingShowRewards::Show() {
    TwoButtonShowRewards::Show();
    if (!View) return;
    View->titles.SetBuildingTitleText(title);
    View->titles.SetTitleText(redTitle);
    View->titles.ShowRedTitleBG();
    View->effects.ShowWinEffect();
}

void UIBuildingShowRewards::AfterClaim(bool doubled) {
    if (doubled) SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 50);
    SDKTool::OnFunctionClicked(doubled ? 86 : 38);
    SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::BuildingUpgrade);
    SDKTool::OnPropOutPutEvent("建筑转职获得道具", *RewardItems);
    SDKTool::OnCurrencyOutPutEvent("建筑转职获得货币", doubled ? "广告双倍" : "", *RewardItems);
    auto& hooks = ServiceHooks::Current();
    if (hooks.DoFlySpecialty) hooks.DoFlySpecialty(cfg);
    if (hooks.BuildingTransferDone) hooks.BuildingTransferDone();
    TutorialController::Instance().isBuildingTransfer = false;
    TutorialHooks::Current().sceneUnlockRefresh();
    if (cfg.type == TolvaneConfig::BuildingType::Committee) {
        UIShowRewardsFireworkView::Show(Framework::ConstDefine::FireworkSecond);
        if (hooks.TutorialSetStateMachine) hooks.TutorialSetStateMachine();
    }
}

void UIShowRewardsFireworkView::Show(int seconds) {
    Framework::UIManager::Instance().ShowUIForms<UIShowRewardsFireworkView>(seconds);
}

void UIShowRewardsFireworkView::Refresh() {
    if (const int* seconds = Framework::WindowArg<int>(data, kUIName, "data")) stayTime = *seconds;
    Framework::Timer::Cancel(_timer);
    _timer = Framework::TimerExtensions::AttachTimer(this, static_cast<float>(stayTime), [this] { Close(); });
    PlayAudio();
}

void UIShowRewardsFireworkView::PlayAudio() { PlayerHooks::PlayShort("sound_fireworks"); }

void UIShowRewardsFireworkView::Close() {
    Framework::UIManager::Instance().CloseUIForms<UIShowRewardsFireworkView>();
}

}  // namespace Game
