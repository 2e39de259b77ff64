/*
 * Runs the bottom tabs: which of them can be pressed, and what a press does. GDPChange events
 * bring the lock checks round again, and each check passes through LockTab, which also asks
 * whether the tab's page exists. A press first goes through OpensNothing where the tab has a page,
 * then ChangeBtnInteractable moves the chosen look from cacheBtn to the new tab and the page is
 * opened. Asset unloading is tied to some of the tabs and held back by a timer.
 */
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
    // Home is the starting tab. ChangeBtnInteractable releases cacheBtn and then presses the same
    // button, so it ends up down. The business-hub tab is not checked here, as Refresh does that.
    cacheBtn = BuildingBtn;
    OnBuildingClicked();
    UnlockPVE();
    SetIsLandAndCharmCityBtnActive();
}

void UIMenu::Refresh() {
    // GuidePVE records the guide as done when it shows the hand, so a hand hidden here does not
    // come back.
    if (GuideHand) GuideHand->SetActive(false);
    ChangeManoBtnState();
}

// An empty path means the window list has no such page. A tab that matches none of the cases, such
// as home, has no page to look up and counts as built.
bool UIMenu::PageBuilt(Framework::MyButton* tab) const {
    auto built = [](const char* page) { return !Framework::UIManager::Instance().PathOf(page).empty(); };
    if (tab == ManoBtn) return built(kManoPage);
    if (tab == PVEBtn) return built(kPVEPage);
    if (tab == IslandBtn) return built(kIslandPage);
    // The charm-city tab opens the lock mask first, then the charm city through its request.
    if (tab == PVPBtn) return built(kCharmCityMask) && Framework::Features::Built(Framework::Owner::CharmCity);
    return true;
}

void UIMenu::LockTab(Framework::MyButton* tab, bool gdpReached) {
    if (!tab) return;
    // A tab whose page is not in the game yet stays locked whatever the GDP.
    if (gdpReached && PageBuilt(tab))
        tab->AllowClick();
    else
        tab->PauseClick();
}

void UIMenu::ChangeManoBtnState() {
    GDP = Wallet::Gdp();
    // Without the beauty contest there is no stage limit, and no business hub to open.
    auto& stageLimit = UIServices::Current().GetStageLimit;
    // The hook is tested before it is called, since calling an empty one would fail; an empty hook
    // leaves the tab locked.
    LockTab(ManoBtn, stageLimit && GDP >= stageLimit(1));
}

bool UIMenu::PVEUnlocked() const {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    auto* row = tables ? tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::UnlockPVE) : nullptr;
    // Missing tables or a missing row keep the tab locked. The threshold is stored as text and
    // turned into a TokenNum; reaching it exactly is enough.
    return row && Wallet::Gdp() >= TokenNum(row->String_Arg0);
}

void UIMenu::UnlockPVE() {
    GDP = Wallet::Gdp();
    LockTab(PVEBtn, PVEUnlocked());
}

void UIMenu::SetIsLandAndCharmCityBtnActive() {
    auto& model = MenuController::Instance().Model();
    const bool reached = model.GetCharmCityClickUnlock();
    LockTab(IslandBtn, reached);
    LockTab(PVPBtn, reached);
    // Once reached, the check stops listening, so a later fall in GDP does not lock these two tabs
    // again.
    if (reached) listeners_.Remove(EventMsgType::GDPChange, CallBack<>(this, &UIMenu::SetIsLandAndCharmCityBtnActive));
}

// Reads the GDP field that the earlier listeners have just refreshed. At 8569 it returns and stays
// registered for the next change; at 8570, with the tab unlocked and its page present, it runs
// once and removes itself.
void UIMenu::GuidePVE() {
    // The hand points only at a tab the player can press.
    if (GDP < kPVEGuideGdp || !PVEUnlocked() || !PageBuilt(PVEBtn)) return;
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
    // The chosen tab stays down but looks chosen (full colour); locked tabs keep the dim look.
    if (cacheBtn) {
        // Puts back the default dim colour before the tab is released, so that it looks locked
        // again if it is ever disabled by a lock.
        cacheBtn->colors.disabled = engine::Selectable::Colors{}.disabled;
        cacheBtn->SetInteractable(true);
    }
    // The old tab is released before the new one is pressed. In the reverse order, choosing the
    // tab that is already chosen would leave it enabled.
    cacheBtn = tmpBtn;
    if (tmpBtn) {
        tmpBtn->colors.disabled = engine::Color::White();
        tmpBtn->SetInteractable(false);
    }
    if (tmpBtn && (tmpBtn == IslandBtn || tmpBtn == PVEBtn)) DelayUnLoadAssets();
    if (auto* root = Framework::UIRoot::Instance()) root->EnableNormalAndFixedCanvas(tmpBtn == BuildingBtn);
}

void UIMenu::OnBuildingClicked() {
    ChangeBtnInteractable(BuildingBtn);
    Framework::UIManager::Instance().CloseUIToAllPage();
}

bool UIMenu::OpensNothing(Framework::MyButton* tab) const {
    if (PageBuilt(tab)) return false;
    // The village stays on screen: there is no page to switch to.
    const std::string name = tab && tab->node() ? tab->node()->name() : std::string("tab");
    // The charm-city tab can fail in two ways: a missing feature is reported through Features,
    // while a missing lock mask alone falls to the general message.
    if (tab == PVPBtn && !Framework::Features::Built(Framework::Owner::CharmCity))
        Framework::Features::ReportMissing(Framework::Owner::CharmCity, name);
    else
        engine::Log::Error(name + ": its page is not in the window list; the tab does nothing");
    return true;
}

void UIMenu::OnManoClicked(ManoType manoBuilding) {
    // Tested before the switch, because ChangeBtnInteractable would hide the village layers with
    // no page to take their place.
    if (OpensNothing(ManoBtn)) return;
    ChangeBtnInteractable(ManoBtn);
    ShowUIFormsIfBuilt(kManoPage, manoBuilding);
}

void UIMenu::OnPVEClicked() {
    if (OpensNothing(PVEBtn)) return;
    Framework::UIHooks::FunctionClicked(65, "", "");
    ChangeBtnInteractable(PVEBtn);
    ShowUIFormsIfBuilt(kPVEPage);
    if (GuideHand) GuideHand->SetActive(false);
}

void UIMenu::OnIslandBtnClicked() {
    if (OpensNothing(IslandBtn)) return;
    ChangeBtnInteractable(IslandBtn);
    // The island's unlock dot goes out once the player has looked.
    if (auto* row = MenuController::Instance().GetDotCfgByModuleType(TolvaneConfig::ModuleType::IslandUnlock))
        RedDotController::Instance().ChangeValue(row->path, 0);
    ShowUIFormsIfBuilt(kIslandPage);
}

// Being pressable and being unlocked are separate checks on the model. With the city unlocked, a
// press sends the request and leaves the current tab chosen here; otherwise it opens the lock mask
// and this tab goes down.
void UIMenu::OnCharmCityBtnClicked() {
    if (OpensNothing(PVPBtn)) return;
    if (MenuController::Instance().Model().GetCharmCityUnlock()) {
        UIServices::UnloadUnusedAssets();
        // The request's reply chain closes the loading window.
        Framework::UIManager::Instance().ShowUIForms<UILoadingView>();
        UIServices::Current().CharmCityRewardsRequest();
        return;
    }
    ShowUIFormsIfBuilt(kCharmCityMask);
    ChangeBtnInteractable(PVPBtn);
}

// The first press unloads and starts the 120-second timer, whose end clears the clean mark. A
// press while it runs resets it, so a player who keeps switching tabs does not trigger an unload
// each time.
void UIMenu::DelayUnLoadAssets() {
    UnloadAssets();
    if (_unLoadTimer && !_unLoadTimer->isDone())
        _unLoadTimer->ResetTimer();
    else
        _unLoadTimer = Framework::TimerExtensions::AttachTimer(
            this, kUnloadInterval, [this] { ResetCleanMark(); }, nullptr, true);
}

// The charm-city press calls UIServices directly, so it neither respects nor sets this mark.
void UIMenu::UnloadAssets() {
    if (isClean) return;
    UIServices::UnloadUnusedAssets();
    isClean = true;
}

}  // namespace Game
