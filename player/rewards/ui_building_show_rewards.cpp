/*
 * Builds the reward pop-up of a building stage, shows it, and runs the follow-up once its reward
 * is claimed; a small timed fireworks window sits at the end. The constructor collects whatever
 * depends on the building's type, so Show only has to copy ready values into the window. Both
 * outcomes, plain and doubled, are given to the base class as callbacks that meet in AfterClaim.
 * The form owns the building's picture and its asset request from construction to destruction,
 * whether or not it was ever shown.
 */
#include "player/rewards/ui_building_show_rewards.h"

#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "framework/const_define.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/my_log.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/window_data.h"
#include "player/ads/sdk_tool.h"
#include "player/player_hooks.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/service_hooks.h"
#include "player/text_format.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_hooks.h"
#include "player/ui_top_info_view.h"

namespace Game {
namespace {

void AdsBegin() { SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 49); }

// Copies the row's list, so the form's items are its own and the config table stays untouched.
std::shared_ptr<UIShowRewardsDataBase::Items> ItemsOf(const TolvaneConfig::BuildingDefine& cfg) {
    return std::make_shared<UIShowRewardsDataBase::Items>(cfg.rewardList);
}

// The picture of the specialty item the stage yields (the first Specialty row naming it).
const engine::Sprite* SpecialtySpriteOf(int buildingId) {
    // Null when the tables are not loaded or no row names the building; the product display then
    // gets a null sprite.
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (!tables) return nullptr;
    for (const auto& row : tables->Specialty)
        if (row.buildingID == buildingId) return Framework::AtlasMgr::Instance().GetSpriteByItemID(row.itemID);
    return nullptr;
}

}  // namespace

// Without an Advertise row the form still works: ratio 1, empty button names and an empty title.
// `cfg` is kept as a reference, so the table row must outlive the form.
UIBuildingShowRewards::UIBuildingShowRewards(const TolvaneConfig::BuildingDefine& cfg_, engine::Node* spineObj_,
                                             engine::AssetRequestPtr request,
                                             const TolvaneConfig::AdvertiseDefine* adsCfg)
    : TwoButtonShowRewards(ItemsOf(cfg_), ShowRewardsItemType::BottomReward, adsCfg ? adsCfg->Arg0 : 1.0f,
                           adsCfg ? adsCfg->BtnName0 : std::string{}, nullptr,
                           adsCfg ? adsCfg->BtnName1 : std::string{}, nullptr, &AdsBegin),
      cfg(cfg_),
      spineObj(spineObj_),
      spineRequest(std::move(request)),
      buildingTitleName(cfg_.buildName),
      redBgTitleText(adsCfg ? adsCfg->Title : std::string{}) {
    adsType = AdsType::BuildingTransfer;
    // Set here because the base constructor was given null for both. They capture a plain `this`:
    // the form holds them itself, and a shared pointer inside would keep it alive forever.
    normalAction = [this] { AfterClaim(false); };
    doubleAction = [this] { AfterClaim(true); };
    using TolvaneConfig::BuildingType;
    switch (cfg.type) {
        case BuildingType::Product: {
            isProduct = true;
            createGoldDes = ServiceHooks::Current().GetPbModelCreateGoldDes(cfg.id);
            specSprite = SpecialtySpriteOf(cfg.id);
            break;
        }
        case BuildingType::Committee:
            isCommittee = true;
            break;
        case BuildingType::ECom:
        case BuildingType::Merchants:
            break;
        // An unexpected type is only logged; the form stays usable and pays its list without the
        // product or committee extras.
        default:
            Framework::MyLog::LogError("建筑转型时，无此建筑类型！！！" + std::to_string(static_cast<int>(cfg.type)));
    }
}

UIBuildingShowRewards::~UIBuildingShowRewards() {
    // The picture is destroyed before its asset request is released, so the node does not outlive
    // the assets it was made from. The handle is asked first because the node may already be gone.
    if (engine::Node* picture = spineObj.Get()) engine::Node::Destroy(picture);
    engine::AssetManager::Release(spineRequest);
}

void UIBuildingShowRewards::Show() {
    // The base call comes first: everything below writes into View, and without a window the form
    // stops here.
    TwoButtonShowRewards::Show();
    if (!View) return;
    View->titles.SetTitleText(redBgTitleText);
    View->titles.ShowRedTitleBG();
    View->titles.SetBuildingTitleText(FormatText(Framework::Localization::Get("BuildingName"), {buildingTitleName}));
    View->middleElement.SetBuildingSpine(spineObj.Get());
    View->effects.ShowWinEffect();
    if (isCommittee) {
        View->effects.ShowCommitteeEffect();
        Framework::UIHooks::PlayShortSound("sound_fireworks");
    }
    if (isProduct) {
        Framework::UIHooks::PlayShortSound("ui_building_guzhang");
        View->middleElement.SetBuildingAddation(createGoldDes, specSprite);
        // The Prefs key outlives the run, so the hand is tried for the first product stage only.
        // The key is set even when the top bar is not loaded.
        if (!engine::Prefs::HasKey(kProductFirst)) {
            if (auto* bar = Framework::UIManager::Instance().FindLoaded<UITopInfoView>()) bar->ShowGuideHand();
            engine::Prefs::SetInt(kProductFirst, 1);
        }
    }
}

// Grants nothing itself: it reports the claim and moves the game on. The reports carry the list as
// configured, not multiplied; a doubled claim differs by its event numbers and label.
void UIBuildingShowRewards::AfterClaim(bool doubled) {
    if (doubled) SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 50);
    SDKTool::OnFunctionClicked(doubled ? 86 : 38);
    SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::BuildingUpgrade);
    SDKTool::OnPropOutPutEvent("建筑转职获得道具", *RewardItems);
    SDKTool::OnCurrencyOutPutEvent("建筑转职获得货币", doubled ? "广告双倍" : "", *RewardItems);
    auto& hooks = ServiceHooks::Current();
    hooks.DoFlySpecialty(cfg);
    hooks.BuildingTransferDone();
    // Cleared before the refresh, so whatever the refresh reaches already sees the transfer as
    // over.
    TutorialController::Instance().isBuildingTransfer = false;
    TutorialHooks::Current().sceneUnlockRefresh();
    if (cfg.type == TolvaneConfig::BuildingType::Committee) {
        UIShowRewardsFireworkView::Show(Framework::ConstDefine::FireworkSecond);
        hooks.TutorialSetStateMachine();
    }
}

void UIShowRewardsFireworkView::Show(int seconds) {
    Framework::UIManager::Instance().ShowUIForms<UIShowRewardsFireworkView>(seconds);
}

void UIShowRewardsFireworkView::Refresh() {
    // Without an int in the window's data, the previous stay time is kept, at first 7.
    if (const int* seconds = Framework::WindowArg<int>(data, kUIName, "data")) stayTime = *seconds;
    // The old timer must go before a new one starts. With 7 seconds, a refresh at second 5 closes
    // the window at second 12; the old timer would have closed it at 7.
    Framework::Timer::Cancel(_timer);
    _timer = Framework::TimerExtensions::AttachTimer(this, static_cast<float>(stayTime), [this] { Close(); });
    PlayAudio();
}

void UIShowRewardsFireworkView::PlayAudio() { Framework::UIHooks::PlayShortSound("sound_fireworks"); }

void UIShowRewardsFireworkView::Close() { Framework::UIManager::Instance().CloseUIForms<UIShowRewardsFireworkView>(); }

}  // namespace Game
