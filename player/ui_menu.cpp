#include "player/ui_menu.h"

#include "config/config_helper.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "framework/event_center.h"
#include "framework/media/audio_manager.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/ui_utils.h"
#include "player/reddot/red_dot_controller.h"
#include "player/ui_services.h"

namespace Game {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

void UIMenu::BindMembers(Framework::UIBinder& b) {
    b.Bind(ManoBtn, "ManoBtn");
    b.Bind(PVEBtn, "PVEBtn");
    b.Bind(BuildingBtn, "BuildingBtn");
    b.Bind(PVPBtn, "PVPBtn");
    b.Bind(IslandBtn, "IslandBtn");
    b.Bind(activityDotUI, "activityDotUI");
    b.Bind(GuideHand, "GuideHand");
}

void UIMenu::Awake() {
    UIBase::Awake();
    using Framework::UIUtils;
    if (ManoBtn) UIUtils::ButtonAddListener(ManoBtn, [this] { OnManoClicked(ManoType::beautyBuild); });
    if (PVEBtn) UIUtils::ButtonAddListener(PVEBtn, [this] { OnPVEClicked(); });
    if (BuildingBtn) UIUtils::ButtonAddListener(BuildingBtn, [this] { OnBuildingClicked(); });
    if (PVPBtn) UIUtils::ButtonAddListener(PVPBtn, [this] { OnCharmCityBtnClicked(); });
    if (IslandBtn) UIUtils::ButtonAddListener(IslandBtn, [this] { OnIslandBtnClicked(); });
    AddListener();
}

void UIMenu::SetViewToControl() { MenuController::Instance().menuView = this; }

void UIMenu::AddListener() {
    listeners_.Add(EventMsgType::GDPChange, CallBack<>(this, &UIMenu::ChangeManoBtnState));
    listeners_.Add(EventMsgType::GDPChange, CallBack<>(this, &UIMenu::SetIsLandAndCharmCityBtnActive));
    listeners_.Add(EventMsgType::GDPChange, CallBack<>(this, &UIMenu::UnlockPVE));
    // The guide runs after the three checks, so GDP holds the current value.
    if (!engine::Prefs::HasKey(kPVEGuideDone))
        listeners_.Add(EventMsgType::GDPChange, CallBack<>(this, &UIMenu::GuidePVE));
}

void UIMenu::Start() {
    cacheBtn = BuildingBtn;
    OnBuildingClicked();
    UnlockPVE();
    SetIsLandAndCharmCityBtnActive();
}

void UIMenu::Refresh() {
    if (GuideHand) GuideHand->SetActive(false);
    ChangeManoBtnState();
}

void UIMenu::ChangeManoBtnState() {
    GDP = Wallet::Gdp();
    if (!ManoBtn) return;
    // Without the beauty contest there is no stage limit and the tab stays as it is.
    auto& stageLimit = UIServices::Current().GetStageLimit;
    if (!stageLimit) return;
    if (GDP < stageLimit(1)) ManoBtn->PauseClick();
    else ManoBtn->AllowClick();
}

void UIMenu::UnlockPVE() {
    GDP = Wallet::Gdp();
    if (!PVEBtn) return;
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    auto* row = tables ? tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::UnlockPVE) : nullptr;
    if (row && GDP >= TokenNum(row->String_Arg0)) PVEBtn->AllowClick();
    else PVEBtn->PauseClick();
}

void UIMenu::SetIsLandAndCharmCityBtnActive() {
    auto& model = MenuController::Instance().Model();
    if (model.GetCharmCityClickUnlock()) {
        if (IslandBtn) IslandBtn->AllowClick();
        if (PVPBtn) PVPBtn->AllowClick();
        listeners_.Remove(EventMsgType::GDPChange, CallBack<>(this, &UIMenu::SetIsLandAndCharmCityBtnActive));
    } else {
        if (IslandBtn) IslandBtn->PauseClick();
        if (PVPBtn) PVPBtn->PauseClick();
    }
}

void UIMenu::GuidePVE() {
    if (GDP < kPVEGuideGdp) return;
    if (GuideHand && PVEBtn) {
        GuideHand->rect().SetWorldPosition(PVEBtn->node()->rect().WorldPosition());
        GuideHand->SetActive(true);
    }
    listeners_.Remove(EventMsgType::GDPChange, CallBack<>(this, &UIMenu::GuidePVE));
    engine::Prefs::SetInt(kPVEGuideDone, 1);
    engine::Prefs::Save();
}

void UIMenu::ChangeBtnInteractable(Framework::MyButton* tmpBtn) {
    if (auto* audio = Framework::AudioManager::Instance()) audio->ChangeMainMusic();
    if (cacheBtn) cacheBtn->SetInteractable(true);
    cacheBtn = tmpBtn;
    if (tmpBtn) tmpBtn->SetInteractable(false);  // the pressed tab stays down
    if (tmpBtn && (tmpBtn == IslandBtn || tmpBtn == PVEBtn)) DelayUnLoadAssets();
    if (auto* root = Framework::UIRoot::Instance()) root->EnableNormalAndFixedCanvas(tmpBtn == BuildingBtn);
}

void UIMenu::OnBuildingClicked() {
    ChangeBtnInteractable(BuildingBtn);
    Framework::UIManager::Instance().CloseUIToAllPage();
}

void UIMenu::OnManoClicked(ManoType manoBuilding) {
    ChangeBtnInteractable(ManoBtn);
    ShowUIFormsIfBuilt("UIManoView", manoBuilding);
}

void UIMenu::OnPVEClicked() {
    Framework::UIHooks::FunctionClicked(65, "", "");
    ChangeBtnInteractable(PVEBtn);
    ShowUIFormsIfBuilt("UIPVEView");
    if (GuideHand) GuideHand->SetActive(false);
}

void UIMenu::OnIslandBtnClicked() {
    ChangeBtnInteractable(IslandBtn);
    // The island's unlock dot goes out once the player has looked.
    if (auto* row = MenuController::Instance().GetDotCfgByModuleType(TolvaneConfig::ModuleType::IslandUnlock))
        RedDotController::Instance().ChangeValue(row->path, 0);
    ShowUIFormsIfBuilt("UIIslandDevelopmentView");
}

void UIMenu::OnCharmCityBtnClicked() {
    if (MenuController::Instance().Model().GetCharmCityUnlock()) {
        auto& services = UIServices::Current();
        UIServices::UnloadUnusedAssets();
        if (!services.CharmCityRewardsRequest) {
            // Without the charm city nothing would ever close the loading window.
            engine::Log::Info("The charm city is not part of the game yet; the tab does nothing");
            return;
        }
        Framework::UIManager::Instance().ShowUIForms<UILoadingView>();
        services.CharmCityRewardsRequest();
        return;
    }
    ShowUIFormsIfBuilt("UICharmCityMask");
    ChangeBtnInteractable(PVPBtn);
}

void UIMenu::DelayUnLoadAssets() {
    UnloadAssets();
    if (_unLoadTimer && !_unLoadTimer->isDone()) _unLoadTimer->ResetTimer();
    else _unLoadTimer = Framework::TimerExtensions::AttachTimer(this, kUnloadInterval, [this] { ResetCleanMark(); }, nullptr, true);
}

void UIMenu::UnloadAssets() {
    if (isClean) return;
    UIServices::UnloadUnusedAssets();
    isClean = true;
}

}  // namespace Game
