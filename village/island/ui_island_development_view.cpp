/*
 * Draws the island window and its parts and turns clicks into spending and claims. Refresh closes
 * the panels, chooses the lock or the island scene, gives the building objects their table rows
 * and asks for the gold bar counter. Paying for a building goes to the model, whose IslandProp
 * broadcast comes back to store the level and redraw the buildings and the top bar. Claims go out
 * through the controller, which calls the window back to show a reward pop-up. Callbacks that wait
 * for a counter, a dialogue or an animation hold an engine::Handle and test it first.
 */
#include "village/island/ui_island_development_view.h"

#include <cmath>

#include "config/config_helper.h"
#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/json/json.h"
#include "framework/asset_helpers.h"
#include "framework/my_log.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/ads_type.h"
#include "player/ads/sdk_tool.h"
#include "player/menu_controller.h"
#include "player/rewards/pending_grants.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/ui_menu.h"
#include "talk/ui_talk_controller.h"
#include "talk/ui_talk_model.h"
#include "talk/ui_talk_view.h"
#include "village/island/ui_island_development_controller.h"

namespace Game {
namespace {

using Framework::SetText;
using Framework::Show;

using Framework::UIUtils;

// Null until the controller's Init has made the model, so callers test it.
UIIslandDevelopmentModel* Model() {
    auto& c = UIIslandDevelopmentController::Instance();
    return c.model.get();
}

// Rounds to whole percent, halves away from zero: 0.125 gives 12.5 and then 13%.
std::string Percent(float ratio) { return std::to_string(static_cast<int>(std::lround(ratio * 100))) + "%"; }

std::string FirstNumber(const std::vector<TolvaneConfig::RewardItem>& items) {
    return items.empty() ? std::string("0") : std::to_string(items.front().ItemNumber);
}

// An island picture by its asset path; a build without it keeps the image's own colour.
void SetPicture(engine::Image* image, const char* path) {
    if (!image) return;
    if (auto picture = Framework::PictureSprite(path)) image->sprite = *picture;
}

void Report(int click) { Framework::UIHooks::FunctionClicked(click, "", ""); }

}  // namespace

// --- the building view ---

void IslandBuildingView::Awake() {
    auto find = [this](const char* name) { return node()->Find(name); };
    auto button = [&](const char* name) {
        engine::Node* n = find(name);
        return n ? n->GetComponent<Framework::MyButton>() : nullptr;
    };
    if (auto* n = find("LV")) LV = n->GetComponent<engine::Text>();
    if (auto* n = find("unlockBtn/costText")) costText = n->GetComponent<engine::Text>();
    if (auto* n = find("BuildingImage")) BuildingImage = n->GetComponent<engine::Image>();
    upgradeBtn = button("upgradeBtn");
    unlockBtn = button("unlockBtn");
    buildingBtn = button("buildingBtn");
    UIUtils::ButtonAddListener(upgradeBtn, [this] { OnUpgradeClick(); });
    UIUtils::ButtonAddListener(unlockBtn, [this] { OnUnlockBtnClick(); });
    UIUtils::ButtonAddListener(buildingBtn, [this] { OnBuildingBtnClick(); });
    // Stays hidden until UIInit, which the window calls after filling ID, lv and view; objects
    // without a table row do not get that call.
    node()->SetActive(false);
    listeners_.Add(Framework::EventMsgType::IslandProp, Framework::CallBack<>(this, &IslandBuildingView::ShowUpgrade));
}

void IslandBuildingView::UIInit() {
    node()->SetActive(true);
    UIUpdate();
}

void IslandBuildingView::UIUpdate() {
    auto* model = Model();
    if (!model) return;
    nextDefine = model->GetNextBuildingDefine(ID, lv);
    // -1 marks that there is no next level, and the click handlers test for it. At lv 0 the next
    // row is level 1, so the cost is then the price of building.
    upgradeCost = nextDefine ? nextDefine->cost : -1;
    const bool built = lv != 0;
    Show(unlockBtn ? unlockBtn->node() : nullptr, !built);
    Show(buildingBtn ? buildingBtn->node() : nullptr, built);
    if (built)
        SetText(LV, "等级 " + std::to_string(lv));
    else
        SetText(costText, "建造消耗：" + std::to_string(upgradeCost));
    if (BuildingImage) BuildingImage->gray = !built;
    UpdateUpgradeBtn();
}

void IslandBuildingView::UpdateUpgradeBtn() {
    auto* model = Model();
    if (!model || lv == 0) {
        Show(upgradeBtn ? upgradeBtn->node() : nullptr, false);
        return;
    }
    curDefine = model->GetCurBuildingDefine(ID, lv);
    // Four things must hold: a row for this level, a next level id, a known cost and enough bars.
    // With 8 bars and a cost of 10 the button stays hidden.
    const bool canUpgrade = curDefine && curDefine->nextLevelID > 0 && upgradeCost >= 0 &&
                            UIIslandDevelopmentModel::GoldBars() >= upgradeCost;
    Show(upgradeBtn ? upgradeBtn->node() : nullptr, canUpgrade);
}

void IslandBuildingView::OnBuildingBtnClick() {
    // A built building answers a click with the price of its next level, and with nothing when no
    // next row exists.
    if (upgradeCost != -1 && view) view->ShowBuildingTipsWindow(upgradeCost, false);
}

void IslandBuildingView::OnUnlockBtnClick() {
    if (upgradeCost == -1) return;
    if (UIIslandDevelopmentModel::GoldBars() < upgradeCost) {
        if (view) view->ShowBuildingTipsWindow(upgradeCost, true);
        return;
    }
    // Hidden before the smoke starts, so a second click cannot begin the same building again while
    // the animation runs.
    Show(unlockBtn ? unlockBtn->node() : nullptr, false);
    Report(33);
    SDKTool::OnPropConsumeEvent(10001, "海岛建筑建造道具消耗");
    engine::Node* smoke = view ? view->Smook : nullptr;
    // Without a smoke node there is no animation to wait for, so the building is paid for at once.
    if (!smoke) return UpgradeEvent();
    // The smoke node belongs to the window and is shared by its buildings, so it is moved to this
    // one first.
    smoke->rect().anchoredPosition = node()->rect().anchoredPosition;
    smoke->SetActive(true);
    auto* animator = smoke->GetComponent<engine::Animator>();
    const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    // The upgrade waits for the animation's length, 0 without an animator. If the building is
    // destroyed in the meantime, its handle is empty and no bars are spent.
    view->OnPlayAnimationEnd(length, [self = engine::Handle<IslandBuildingView>(this)] {
        if (auto* b = self.Get()) b->CloseSmook();
    });
}

void IslandBuildingView::CloseSmook() {
    if (view) Show(view->Smook, false);
    // UpgradeEvent compares bars and cost again, since the amount may have changed while the smoke
    // played.
    UpgradeEvent();
}

void IslandBuildingView::OnUpgradeClick() {
    if (view) view->PlayEffectAt(node()->rect().anchoredPosition);
    UpgradeEvent();
}

void IslandBuildingView::UpgradeEvent() {
    auto* model = Model();
    // ReduceProp's result is not looked at below, so the bars must be known to suffice before lv
    // rises.
    if (!model || upgradeCost < 0 || UIIslandDevelopmentModel::GoldBars() < upgradeCost) return;
    // Must come before ReduceProp, whose broadcast stores lv. From lv 2 at cost 10, lv becomes 3,
    // 10 bars turn into 10 experience, ShowUpgrade stores 3 and UIUpdate sets upgradeCost to level
    // 4's price, or to -1 without such a row.
    ++lv;
    model->ReduceProp(upgradeCost);  // its IslandProp broadcast stores the level (ShowUpgrade)
    if (view) view->ShowSliderAni();
    Report(34);
}

void IslandBuildingView::ShowUpgrade() {
    auto* model = Model();
    // An object with ID 0 is skipped; otherwise it would put an entry for id 0 into the model's
    // map.
    if (!model || ID == 0) return;
    model->UpdateBuildingLV(ID, lv);
    UIUpdate();
    // Runs after the level is stored, because the badge check reads levels from the model's map.
    model->CheckBuildingUpgradState();
}

// --- the lock panel ---

void LockTipsWindow::Awake() {
    auto text = [this](const char* name) {
        engine::Node* n = node()->Find(name);
        return n ? n->GetComponent<engine::Text>() : nullptr;
    };
    buildName = text("buildName");
    chapterName = text("chapterName");
    GDPText = text("GDPText");
    buildMask = node()->Find("buildMask");
    chapterMask = node()->Find("chapterMask");
    GDPMask = node()->Find("GDPMask");
}

// Fills the three lines from the config row and hides those whose turn has not come. Text 0 is the
// committee, 1 the PVE point, 2 the GDP; a missing text is empty.
void LockTipsWindow::Init(const UIIslandDevelopmentModel& model) {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = t ? t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::IslandUnlock) : nullptr;
    auto line = [row](std::size_t i) {
        return row && i < row->stringList_Arg0.size() ? row->stringList_Arg0[i] : std::string();
    };
    SetText(buildName, line(0));
    SetText(chapterName, line(1));
    SetText(GDPText, line(2));
    // The conditions show one after the other: the committee, then the GDP, then the PVE point.
    const bool committee = model.CommitteeReached();
    // Each step needs the one before it. With the committee reached but the GDP short, buildMask
    // shows, GDPMask does not, the GDP line is readable and the chapter line reads kHidden.
    const bool gdp = committee && model.GdpReached();
    Show(buildMask, committee);
    Show(GDPMask, gdp);
    Show(chapterMask, gdp && model.ChapterReached());
    // These overwrite the texts set above, so they must come last.
    if (!committee) SetText(GDPText, kHidden);
    if (!gdp) SetText(chapterName, kHidden);
}

// --- the information panel ---

void UIIslandInfoPanel::Awake() {
    auto text = [this](const char* name) {
        engine::Node* n = node()->Find(name);
        return n ? n->GetComponent<engine::Text>() : nullptr;
    };
    _name = text("_name");
    level = text("level");
    fragment = text("fragment");
    cumulativeConsumption = text("cumulativeConsumption");
    curlevel = text("curlevel");
    nextLevel = text("nextLevel");
    curProfit = text("curProfit");
    nextProfit = text("nextProfit");
    curfragment = text("curfragment");
    nextFragment = text("nextFragment");
    if (engine::Node* n = node()->Find("CloseBtn")) CloseBtn = n->GetComponent<Framework::MyButton>();
    // Closing just deactivates the panel; the next Show enables it and OnEnable fills it afresh.
    UIUtils::ButtonAddListener(CloseBtn, [this] { node()->SetActive(false); });
}

void UIIslandInfoPanel::OnEnable() { Fill(); }

void UIIslandInfoPanel::Fill() {
    // HasInstance is asked first because Model calls Instance without a test.
    auto* model = UIIslandDevelopmentController::HasInstance() ? Model() : nullptr;
    if (!model) return;
    const auto* cur = model->GetCurIslandLevelDefine();
    const auto* next = model->GetNextIslandLevelDefine();
    SetText(_name, kIslandName);
    SetText(level, std::to_string(model->Level));
    SetText(curlevel, std::to_string(model->Level));
    const std::string pieces = cur ? FirstNumber(cur->piecesNum) : "0";
    SetText(fragment, pieces);
    SetText(curfragment, pieces);
    SetText(cumulativeConsumption, std::to_string(model->islandData.CumulativeConsumption));
    SetText(curProfit, Percent(cur ? cur->additionalNum : 0));
    // Without a next row, as at the top level, the three next values read "Max".
    SetText(nextLevel, next ? std::to_string(model->Level + 1) : "Max");
    SetText(nextProfit, next ? Percent(next->additionalNum) : "Max");
    SetText(nextFragment, next ? FirstNumber(next->piecesNum) : "Max");
}

// --- the reward pop-ups ---

namespace {
void ShowIslandForm(UIShowRewardsView* view) {
    Framework::UIHooks::PlayShortSound("sound_island_part_1");
    if (!view) return;
    view->titles.ShowIsLandGoldBarTitle(true);
    view->effects.ShowWinEffect();
}
}  // namespace

void IslandGoldShowReward::Show() {
    TwoButtonShowRewards::Show();
    ShowIslandForm(View);
}

void IslandPiecesOfSwimsuitShowReward::Show() {
    TwoButtonShowRewards::Show();
    ShowIslandForm(View);
}

// --- the window ---

void UIIslandDevelopmentView::BindMembers(Framework::UIBinder& b) {
    // The paths must match the node names in the window's template, so a node renamed there needs
    // the same change here.
    b.Bind(CloseBtn, "CloseBtn");
    b.Bind(LockScene, "LockScene");
    b.Bind(lockTips, "LockScene/LockTipsWindow");
    b.Bind(Mask, "LockScene/Mask");
    b.Bind(UnlockScene, "UnlockScene");
    b.Bind(BG, "UnlockScene/BG");
    b.Bind(SceneLevel, "UnlockScene/Top/SceneLevel");
    b.Bind(ExpText, "UnlockScene/Top/ExpText");
    b.Bind(ExpSlider, "UnlockScene/Top/ExpSlider");
    b.Bind(EarningsText, "UnlockScene/Top/EarningsText");
    b.Bind(PropNumText, "UnlockScene/Top/PropNumText");
    b.Bind(FragmentNumText, "UnlockScene/Top/FragmentNumText");
    b.Bind(IslandInfoBtn, "UnlockScene/Top/IslandInfoBtn");
    b.Bind(Buildings, "UnlockScene/Buildings");
    b.Bind(getRewardBtn, "UnlockScene/getRewardBtn");
    b.Bind(Smook, "UnlockScene/Smook");
    b.Bind(Effect, "UnlockScene/Effect");
    b.Bind(BuildingTipsWindow, "BuildingTipsWindow");
    b.Bind(upgradeTitleText, "BuildingTipsWindow/upgradeTitleText");
    b.Bind(upgradeCost, "BuildingTipsWindow/upgradeCost");
    b.Bind(CloseBuildingTipsWindowBtn, "BuildingTipsWindow/CloseBuildingTipsWindowBtn");
    b.Bind(SceneUpgradeTipsWindow, "SceneUpgradeTipsWindow");
    b.Bind(number, "SceneUpgradeTipsWindow/number");
    b.Bind(CloseUpgradeWindow, "SceneUpgradeTipsWindow/CloseUpgradeWindow");
    b.Bind(IslandInfoPanel, "IslandInfoPanel");
}

void UIIslandDevelopmentView::Awake() {
    UIBase::Awake();
    UIUtils::ButtonAddListener(CloseBtn, [] {
        // Back to the village the way the home tab goes, so the village's layers come back too.
        if (MenuController::HasInstance() && MenuController::Instance().menuView)
            MenuController::Instance().menuView->OnBuildingClicked();
        else
            Framework::UIManager::Instance().CloseUIForms<UIIslandDevelopmentView>();
    });
    UIUtils::ButtonAddListener(getRewardBtn, [this] { CheckTime(); });
    UIUtils::ButtonAddListener(IslandInfoBtn, [this] { Show(IslandInfoPanel, true); });
    UIUtils::ButtonAddListener(CloseBuildingTipsWindowBtn, [this] { Show(BuildingTipsWindow, false); });
    UIUtils::ButtonAddListener(CloseUpgradeWindow, [this] { Show(SceneUpgradeTipsWindow, false); });
    using Framework::CallBack;
    using Framework::EventMsgType;
    // Paying for a building sends IslandUpgrade for each level gained before IslandProp, so the
    // pop-up is filled before the top bar is redrawn.
    listeners_.Add(EventMsgType::IslandProp, CallBack<>(this, &UIIslandDevelopmentView::UpdateUIInfo));
    listeners_.Add(EventMsgType::IslandFragment, CallBack<>(this, &UIIslandDevelopmentView::UpdateUIInfo));
    listeners_.Add(EventMsgType::IslandUpgrade, CallBack<>(this, &UIIslandDevelopmentView::ShowUpgradePanel));
}

void UIIslandDevelopmentView::SetViewToControl() { UIIslandDevelopmentController::Instance().view = this; }

void UIIslandDevelopmentView::Refresh() {
    // Tells OnDisable that pictures may have been set and should be let go.
    isRefresh = true;
    Report(28);
    OnReset();
    ShowPropReward();
}

void UIIslandDevelopmentView::OnReset() {
    Show(SceneUpgradeTipsWindow, false);
    Show(IslandInfoPanel, false);
    Show(BuildingTipsWindow, false);
    auto* model = Model();
    if (!model) return;
    // Asks the live conditions and not just the stored flag, so an island whose conditions were
    // met during this run opens here.
    ShowLockScene(model->SceneIsUnlock());
    UpdateUIInfo();
    UpdateBuildingInfo();
    Show(getRewardBtn ? getRewardBtn->node() : nullptr, !model->islandData.alreadyGetPieceReward);
}

void UIIslandDevelopmentView::ShowLockScene(bool unlocked) {
    Show(LockScene, !unlocked);
    Show(UnlockScene, unlocked);
    if (unlocked) {
        SetPicture(BG, kOpenBG);
        return;
    }
    if (lockTips) {
        // Model is dereferenced untested: OnReset, which calls this, has already returned when it
        // is null.
        lockTips->Init(*Model());
        lockTips->node()->SetActive(true);
    }
    SetPicture(Mask, kLockedBG);
}

void UIIslandDevelopmentView::UpdateUIInfo() {
    auto* model = Model();
    if (!model) return;
    SetText(SceneLevel, std::to_string(model->Level));
    if (ExpSlider) {
        // MaxExp is -1 when the level table has no matching row, so the floor of 1 keeps the
        // slider's range from being empty or reversed.
        ExpSlider->SetRange(0, static_cast<float>(std::max(model->MaxExp, 1)));
        ExpSlider->SetValue(static_cast<float>(model->CurExp), false);
    }
    SetText(ExpText, std::to_string(model->CurExp) + "/" + std::to_string(model->MaxExp));
    SetText(EarningsText, Percent(model->CurProfit));
    SetText(FragmentNumText, std::to_string(UIIslandDevelopmentModel::Fragments()));
    SetText(PropNumText, std::to_string(UIIslandDevelopmentModel::GoldBars()));
}

std::vector<IslandBuildingView*> UIIslandDevelopmentView::BuildingViews() const {
    std::vector<IslandBuildingView*> views;
    if (!Buildings) return views;
    // Only direct children count, in child order, which UpdateBuildingInfo relies on to match
    // rows.
    for (int i = 0; i < Buildings->ChildCount(); ++i)
        if (auto* v = Buildings->Child(i)->GetComponent<IslandBuildingView>()) views.push_back(v);
    return views;
}

void UIIslandDevelopmentView::UpdateBuildingInfo() {
    auto* model = Model();
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (!model || !t) return;
    const auto views = BuildingViews();
    // The building objects follow the rows by position; extra objects stay hidden.
    for (std::size_t i = 0; i < views.size() && i < t->IslandBuildingInitInfo.size(); ++i) {
        // The fields must be set before UIInit, which draws from ID and lv. With five objects and
        // four rows the loop ends after the fourth, and the fifth is not initialised.
        views[i]->ID = t->IslandBuildingInitInfo[i].ID;
        views[i]->lv = model->GetBuildingLV(views[i]->ID);
        views[i]->view = this;
        views[i]->UIInit();
    }
}

void UIIslandDevelopmentView::ShowPropReward() {
    auto* model = Model();
    if (!model || !model->SceneIsUnlock()) return;
    if (!model->islandData.isFrist) {
        // Set before the dialogue opens, because its end callback calls this method again: the
        // second pass must skip this block and go on to the counter.
        model->islandData.isFrist = true;
        const auto* row = model->GetCurIslandLevelDefine();
        if (row && !row->topic_front.empty() && UITalkController::HasInstance() && UITalkController::Instance().model) {
            auto& talk = UITalkController::Instance();
            talk.model->AddTalkData(UITalkModel::TalkData{row->topic_front, row->names_front, row->names_front_ID});
            talk.SetTalkEndCallBack([self = engine::Handle<UIIslandDevelopmentView>(this)] {
                if (auto* w = self.Get()) w->ShowPropReward();
            });
            Framework::UIManager::Instance().ShowUIForms<UITalkView>();
            return;
        }
    }
    model->Get(UIIslandDevelopmentModel::kGoldBarCounter,
               [self = engine::Handle<UIIslandDevelopmentView>(this)](std::optional<int> left) {
                   if (auto* w = self.Get()) w->ShowRewards(left);
               });
}

void UIIslandDevelopmentView::ShowRewards(std::optional<int> usesLeft) {
    auto* model = Model();
    // A failed question changes nothing. With 1 use left a claim goes out and the flag is set to
    // false; with 0 no claim is sent and the flag becomes true.
    if (!model || !usesLeft) return;
    if (*usesLeft > 0) UIIslandDevelopmentController::Instance().ClaimGoldBars();
    model->islandData.alreadyGetGoldBarReward = *usesLeft <= 0;
}

void UIIslandDevelopmentView::GetGoldBarRewards() {
    auto* model = Model();
    if (!model) return;
    // Shared by both button callbacks, which may run after this method has returned.
    auto items = std::make_shared<std::vector<TolvaneConfig::RewardItem>>(model->GetRrwards());
    auto form = UIShowRewardsDataBase::New<IslandGoldShowReward>(
        items, ShowRewardsItemType::MiddleReward, 2.0f, "直接领取",
        [items] {
            Report(29);
            SDKTool::OnPropOutPutEvent("海岛获得道具", *items);
        },
        "双倍领取",
        [items] {
            Report(30);
            SDKTool::OnPropOutPutEvent("海岛获得道具", *items);
            SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 30);
        },
        [] { SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 29); });
    form->adsType = AdsType::IsLandGold;
    // The server's use is spent: the reward is kept until one of the buttons takes it.
    PendingGrants::Hold(*form, "IslandGoldBars");
    // The flag comes first, since CheckGoldBarState takes the dot's value from it.
    model->islandData.alreadyGetGoldBarReward = true;
    model->CheckGoldBarState();
    UIShowRewardsController::Instance().ShowForm(false);
}

void UIIslandDevelopmentView::CheckTime() {
    // Hidden at once so that a second click cannot send a second claim. If the claim is refused,
    // alreadyGetPieceReward stays false and the next OnReset shows the button again.
    Show(getRewardBtn ? getRewardBtn->node() : nullptr, false);
    UIIslandDevelopmentController::Instance().ClaimPieces();
}

// Runs when the controller has a confirmed reply for the piece counter, not directly on the click;
// CheckTime handles that.
void UIIslandDevelopmentView::OnGetRewardBtnClick() {
    auto* model = Model();
    if (!model) return;
    model->islandData.alreadyGetPieceReward = true;
    // Hidden again because an OnReset between claim and reply may have brought the button back.
    Show(getRewardBtn ? getRewardBtn->node() : nullptr, false);
    auto items = std::make_shared<std::vector<TolvaneConfig::RewardItem>>(model->GetPiecesRrwards());
    auto form = UIShowRewardsDataBase::New<IslandPiecesOfSwimsuitShowReward>(
        items, ShowRewardsItemType::MiddleReward, 2.0f, "直接领取",
        [items] {
            Report(31);
            SDKTool::OnPropOutPutEvent("海岛获得道具", *items);
        },
        "双倍领取",
        [items] {
            SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 42);
            Framework::MyLog::Log("海岛双倍领取");
            Report(32);
            SDKTool::OnPropOutPutEvent("海岛获得道具", *items);
        },
        [] { SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 41); });
    form->adsType = AdsType::PiecesOfSwimsuit;
    // The server's use is spent: the reward is kept until one of the buttons takes it.
    PendingGrants::Hold(*form, "IslandPieces");
    UIShowRewardsController::Instance().ShowForm(false);
    model->CheckPieceState();
}

void UIIslandDevelopmentView::ShowBuildingTipsWindow(int cost, bool isUnlock) {
    SetText(upgradeTitleText, isUnlock ? "建造" : "升级");
    SetText(upgradeCost, std::to_string(cost));
    Show(BuildingTipsWindow, true);
}

// Called once per level gained. A payment that passes two levels fills the panel twice and leaves
// the last bonus on it, for instance 0.08 as 8%.
void UIIslandDevelopmentView::ShowUpgradePanel() {
    auto* model = Model();
    if (!model) return;
    SetText(number, std::to_string(static_cast<int>(std::lround(model->CurProfit * 100))) + "% ");
    Show(SceneUpgradeTipsWindow, true);
}

void UIIslandDevelopmentView::ShowSliderAni() {
    if (!ExpSlider) return;
    engine::Node* bar = ExpSlider->node();
    auto seq = engine::Tweens::MakeSequence();
    // Three steps of 0.2 seconds swell, shrink and restore the bar; the last must end at 1.0 or
    // the bar would keep a changed size.
    seq->Append(engine::Tweens::Scale(bar, {1.3f, 1.3f}, 0.2f))
        .Append(engine::Tweens::Scale(bar, {0.8f, 0.8f}, 0.2f))
        .Append(engine::Tweens::Scale(bar, {1.0f, 1.0f}, 0.2f));
}

void UIIslandDevelopmentView::PlayEffectAt(engine::Vec2 where) {
    if (!Effect) return;
    // Placed before it is activated, so the effect does not flash at its former spot.
    Effect->rect().anchoredPosition = where;
    Effect->SetActive(true);
    OnPlayAnimationEnd(kEffectSeconds, [self = engine::Handle<UIIslandDevelopmentView>(this)] {
        // Both the window and the node are tested, as the delay may outlast either.
        if (auto* w = self.Get(); w && w->Effect) w->Effect->SetActive(false);
    });
}

void UIIslandDevelopmentView::OnDisable() {
    // The two full-screen pictures are held only while the window shows.
    if (!isRefresh) return;
    // The next Refresh sets the fitting picture again through ShowLockScene.
    if (BG) BG->sprite = {};
    if (Mask) Mask->sprite = {};
}

void RegisterIslandComponents() {
    Framework::RegisterUIComponents();
    Framework::RegisterWindow<UIIslandDevelopmentView>();
    // Adapts a maker that needs just the node to the registry's three-argument form; the JSON data
    // and the template links are ignored for these components.
    auto plain = [](auto make) {
        return [make](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return make(n);
        };
    };
    engine::ComponentTypes::Register(IslandBuildingView::kTypeName,
                                     plain([](engine::Node& n) { return n.AddComponent<IslandBuildingView>(); }));
    engine::ComponentTypes::Register(LockTipsWindow::kTypeName,
                                     plain([](engine::Node& n) { return n.AddComponent<LockTipsWindow>(); }));
    engine::ComponentTypes::Register(UIIslandInfoPanel::kTypeName,
                                     plain([](engine::Node& n) { return n.AddComponent<UIIslandInfoPanel>(); }));
}

}  // namespace Game
