/*
 * Draws the season window and its locked screen from the season controller's model. An
 * IntegralChange event drives the main path: RefreshProgress stores the current row and its fill
 * in the window's fields, scrolls, and refills the list, whose onFill callback wraps a row node in
 * a short-lived CharmCityStageItem that also fills the reward markers. Refresh prepares the list
 * and asks for the player's data, while the labels change when events arrive. A row node can be
 * filled again for another stage, so a fill also has to undo what an earlier one left.
 */
#include "competitions/charm_city/ui_charm_city.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "competitions/charm_city/charm_city_controller.h"
#include "competitions/charm_city/ui_charm_city_integral_rank.h"
#include "competitions/charm_city/ui_charm_city_rank.h"
#include "config/config_helper.h"
#include "engine/core/node.h"
#include "framework/asset_helpers.h"
#include "framework/const_define.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/delay_unload_sprite.h"
#include "framework/time_util.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/sdk_tool.h"
#include "player/convert_token_tools.h"
#include "player/text_format.h"
#include "player/ui_services.h"

namespace Game {

using Framework::CallBack;
using Framework::EventMsgType;

namespace {

using Framework::Show;

constexpr int kGold = 1001;

// A missing root, path or component comes back as null, so callers test only the result.
template <class T>
T* At(engine::Node* root, const std::string& path) {
    engine::Node* n = root ? root->Find(path) : nullptr;
    return n ? n->GetComponent<T>() : nullptr;
}

void SetText(engine::Node* root, const std::string& path, const std::string& text) {
    if (auto* t = At<engine::Text>(root, path)) t->text = text;
}

void SetSprite(engine::Image* img, const engine::Sprite* sprite) {
    if (img && sprite) img->sprite = *sprite;
}

engine::Color Hex(const char* text) {
    unsigned r = 0, g = 0, b = 0;
    std::sscanf(text, "#%02x%02x%02x", &r, &g, &b);
    return engine::Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

const TolvaneConfig::GeneralDefine* TowerRow() {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    return tables ? tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::BuildTower) : nullptr;
}

}  // namespace

// ---- one-time reward marker ----

void CharmCityIntegralItem::SetData(int integral, int id, int number, const TolvaneConfig::RewardItem& reward) {
    cacheIntegral = integral;
    integralID = id;
    integralNum = number;
    rewardItem = reward;
    SetSprite(At<engine::Image>(root, "btnProgressReward/imgIntegralReward"),
              Framework::AtlasMgr::Instance().GetSpriteByItemID(reward.ItemID));
    // A box's ItemNumber is a stage ID, as GetIntegralRewardsByIntegralID reads it, so the label
    // shows one box instead of that number.
    SetText(root, "txtItemNumber",
            reward.ItemID == CharmCityStages::kRewardBox ? "1" : std::to_string(reward.ItemNumber));
    // Runs after the fields above are set, because it compares with cacheIntegral and looks up the
    // claim by integralID.
    SetprogressRewardActive(CharmCityController::Instance().charmCityModel->cacheSelfData.integral);
    SetText(root, "txtIntegral", std::to_string(integralNum));
    Show(root->Find("getRewardGo"), SetProgressRewardStage());
    auto* button = At<Framework::MyButton>(root, "btnProgressReward");
    // A refilled row may still carry the listener of its former stage, which has to go before the
    // new one is added.
    Framework::UIUtils::ButtonRemoveListener(button);
    // The lambda takes a copy of the item: Init builds it as a temporary, so a captured this would
    // dangle by the time of the click.
    Framework::UIUtils::ButtonAddListener(button, [item = *this] { item.ClickProgressRewardBtn(); });
}

void CharmCityIntegralItem::SetprogressRewardActive(int integral) {
    // The sparkle marks a reward box within reach.
    engine::Node* effect = root->Find("boxEffectObj");
    Show(effect, rewardItem.ItemID == CharmCityStages::kRewardBox && integral >= cacheIntegral);
    const auto* tower = TowerRow();
    // The threshold itself counts as reached: with cacheIntegral 200, an integral of 200 enables
    // the button and 199 does not.
    const bool reached = integral >= cacheIntegral;
    if (auto* button = At<Framework::MyButton>(root, "btnProgressReward")) button->SetInteractable(reached);
    Show(root->Find("imgCheck"), reached);
    auto* point = At<engine::Image>(root, "imgPoint");
    if (point && tower)
        SetSprite(point, Framework::AtlasMgr::Instance().LoadSpriteByAtlas(reached ? &tower->sprite_Arg1
                                                                                   : &tower->sprite_Arg0));
    if (auto* label = At<engine::Text>(root, "txtIntegral")) label->color = Hex(reached ? "#f6cc48" : "#d5c0ae");
    if (point) point->color = reached ? Hex("#f6cc48") : engine::Color::White();
    // A claimed reward overrides the reached look, so this comes last and hides the check mark and
    // sparkle that the lines above may have shown.
    if (SetProgressRewardStage()) {
        Show(root->Find("imgCheck"), false);
        Show(effect, false);
    }
}

bool CharmCityIntegralItem::SetProgressRewardStage() const {
    return IsClaimed(CharmCityController::Instance().charmCityModel->cacheSelfData.one_time_award, integralID);
}

void CharmCityIntegralItem::ClickProgressRewardBtn() const {
    // The id is stored before the request starts, so it is in place by the time a reply is
    // handled.
    CharmCityController::Instance().charmCityModel->integralID = integralID;
    CharmCityController::Instance().IntegralRewardsRequest(integralID);
}

// ---- stage row ----

void CharmCityStageItem::Init(int id) {
    stageData = CharmCityController::Instance().charmCityModel->stages.Row(id);
    if (!stageData || stageData->stageIntegral.size() < 2) return;
    const auto& row = *stageData;
    SetText(root, "txtStageTitle",
            FormatText("{0} {1}~{2} 积分",
                       {row.stageTitle, std::to_string(row.stageIntegral[0]), std::to_string(row.stageIntegral[1])}));
    SetText(root, "txtStageTitleName", row.stageTitleName);
    SetSprite(At<engine::Image>(root, "imgTrophy"), Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row.iconTrophy));
    // Slots are found by name until one is missing, so the layout sets how many there are. Those
    // beyond the stage's rewards are hidden, since a reused row may have shown more.
    for (int a = 0;; ++a) {
        engine::Node* slot = root->Find("imgStageRewardLst/reward" + std::to_string(a));
        if (!slot) break;
        const bool has = a < static_cast<int>(row.stageRewardList.size());
        Show(slot, has);
        if (!has) continue;
        const auto& reward = row.stageRewardList[static_cast<std::size_t>(a)];
        SetSprite(slot->GetComponent<engine::Image>(),
                  Framework::AtlasMgr::Instance().GetSpriteByItemID(reward.ItemID));
        SetText(slot, "count",
                reward.ItemID == kGold ? ConvertTokenTools::ConverToString(reward.ItemNumber)
                                       : std::to_string(reward.ItemNumber));
    }
    engine::Node* markers = root->Find("progressRewardsGo");
    const int count = markers ? markers->ChildCount() : 0;
    // Markers are filled from the last child back: with four children, threshold 0 goes to child 3
    // and threshold 3 to child 0. The loop ends at the first index that one of the three config
    // lists lacks.
    for (int b = 0; b < CharmCityStages::kRewardsPerStage && b < count; ++b) {
        if (b >= static_cast<int>(row.integral.size()) || b >= static_cast<int>(row.integralID.size()) ||
            b >= static_cast<int>(row.integralRewardList.size()))
            break;
        CharmCityIntegralItem(markers->Child(count - 1 - b))
            .SetData(row.integral[static_cast<std::size_t>(b)], row.integralID[static_cast<std::size_t>(b)],
                     row.integral[static_cast<std::size_t>(b)], row.integralRewardList[static_cast<std::size_t>(b)]);
    }
    Framework::UIUtils::ButtonRemoveListener(ChallengeButton());
    Framework::UIUtils::ButtonAddListener(ChallengeButton(), [] { OnBtnChallageClick(); });
}

// isFull wins over isNull, and the two numbers matter only when both are false: 50 of 200 gives
// 0.25. The divisor is raised to at least 1, which rules out a division by zero.
void CharmCityStageItem::SetProgerss(bool isFull, bool isNull, int integral, int stageIntegral) {
    auto* bar = At<engine::Image>(root, "progressBG/imgProgress");
    if (!bar) return;
    const float fill = isFull   ? 1.0f
                       : isNull ? 0.0f
                                : static_cast<float>(integral) / static_cast<float>(std::max(1, stageIntegral));
    bar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));  // the last stage's may run past its top
}

void CharmCityStageItem::RefreshChallageBtnByIntegral(int integral) {
    // Both ends of the range belong to the stage. Without a stage row this is false, which hides
    // the button and the light.
    const bool here = stageData && stageData->stageIntegral.size() >= 2 && stageData->stageIntegral[0] <= integral &&
                      integral <= stageData->stageIntegral[1];
    if (auto* button = ChallengeButton()) Show(button->node(), here);
    Show(root->Find("lightGo"), here);
}

Framework::MyButton* CharmCityStageItem::ChallengeButton() const {
    return At<Framework::MyButton>(root, "btnChallage");
}

void CharmCityStageItem::OnBtnChallageClick() {
    // The window opens before the broadcast; in the other order, a listener it adds while opening
    // would miss the count.
    Framework::UIManager::Instance().ShowUIForms<UICharmCityRank>();
    Framework::EventCenter::Broadcast(EventMsgType::ChallengeNumChange,
                                      CharmCityController::Instance().charmCityModel->ChallengesLeft());
}

// ---- season window ----

void UICharmCity::BindMembers(Framework::UIBinder& b) {
    b.Bind(rankBtn, "Panel/rankBtn");
    b.Bind(contentGo, "Panel/mLoopGridView/contentGo");
    b.Bind(txtCurIntegral, "Panel/txtCurIntegral");
    b.Bind(endTimeTxt, "Panel/endTimeTxt");
    b.Bind(txtChallengeNum, "Panel/txtChallengeNum");
    b.Bind(mLoopGridView, "Panel/mLoopGridView");
}

void UICharmCity::SetViewToControl() {
    CharmCityController::Instance().uiCharmCity = engine::Handle<UICharmCity>(this);
}

void UICharmCity::Awake() {
    UIBase::Awake();
    Framework::UIUtils::ButtonAddListener(rankBtn, [this] { ClickRankBtn(); });
    isFirst = true;
    // A window made before the season's model (the template check) has no stages.
    auto& control = CharmCityController::Instance();
    stageCount = control.charmCityModel ? control.charmCityModel->stages.Count() : 0;
    listeners_.Add(EventMsgType::CharmCityStartTimeInterval, CallBack<int>(this, &UICharmCity::RefreshEndTimeView));
    listeners_.Add(EventMsgType::IntegralChange, CallBack<int>(this, &UICharmCity::RefreshProgress));
    listeners_.Add(EventMsgType::IntegralChange, CallBack<int>(this, &UICharmCity::RefreshCurIntegral));
    listeners_.Add(EventMsgType::ChallengeNumChange, CallBack<int>(this, &UICharmCity::RefreshChallengeNum));
}

void UICharmCity::OnDestroy() {
    listeners_.Clear();
    // The controller's handle is cleared only while it still points here, so the registration of a
    // newer window survives.
    if (CharmCityController::HasInstance() && CharmCityController::Instance().uiCharmCity.Get() == this)
        CharmCityController::Instance().uiCharmCity = {};
}

void UICharmCity::Refresh() {
    SDKTool::OnFunctionClicked(7);
    onEnterdAction = [] { UIServices::SetStateMachine(); };
    if (mLoopGridView) {
        // The first opening sets onFill before giving the count, as rows are filled through that
        // callback. isFirst then turns false, which lets SetLoopListView act from now on.
        if (isFirst) {
            mLoopGridView->onFill = [this](engine::Node* row, int index) { OnGetItemByIndex(row, index); };
            mLoopGridView->SetItemCount(stageCount);
            isFirst = false;
        } else {
            SetLoopListView();
        }
    }
    CharmCityController::Instance().RefreshSelfDataRequest();
    // stageID is still the one from the last RefreshProgress, unless the request above has already
    // led to a new IntegralChange.
    ScrollToRow(stageID - 1);
}

void UICharmCity::OnGetItemByIndex(engine::Node* row, int index) {
    if (!row || index < 0 || index >= stageCount) return;
    CharmCityStageItem item(row);
    // The bar is emptied first, which is the final state for rows after the current one; the
    // branches below touch only rows up to stageID.
    item.SetProgerss(false, true, 0, 1);
    item.Init(index + 1);
    CharmCityController::Instance().charmCityModel->stageItemLst.push_back(
        engine::Handle<engine::Node>(item.ChallengeButton() ? item.ChallengeButton()->node() : row));
    row->SetName(std::to_string(index));
    // With stageID 2, rows 0 and 1 are full, row 2 shows residueIntegral over stageIntegral, and
    // row 3 onward stay empty.
    if (index < stageID)
        item.SetProgerss(true, false, 0, 1);
    else if (index == stageID)
        item.SetProgerss(false, false, residueIntegral, stageIntegral);
    item.RefreshChallageBtnByIntegral(CharmCityController::Instance().charmCityModel->cacheSelfData.integral);
}

void UICharmCity::RefreshProgress(int integral) {
    if (stageCount == 0) return;
    const auto p = CharmCityController::Instance().charmCityModel->stages.ProgressOf(integral);
    // These three fields are set before SetLoopListView, because OnGetItemByIndex reads them when
    // the rows are refilled.
    stageID = p.index;
    residueIntegral = p.gained;
    stageIntegral = p.span;
    ScrollToRow(stageID - 1);
    SetLoopListView();
}

void UICharmCity::ScrollToRow(int row) {
    // Callers pass the row before the current one: with stageID 3 the offset is two steps, which
    // puts row 2 at the start of the view. On the first stage they pass -1, which is raised to 0.
    if (mLoopGridView) mLoopGridView->SetScrollPosition(std::max(0, row) * mLoopGridView->Step());
}

void UICharmCity::RefreshCurIntegral(int integral) {
    if (txtCurIntegral) txtCurIntegral->text = std::to_string(integral);
}

void UICharmCity::RefreshEndTimeView(int time) {
    if (endTimeTxt) endTimeTxt->text = Framework::TimeUtil::ConvertToHMSAcrossDay(std::max(0, time));
}

void UICharmCity::RefreshChallengeNum(int number) {
    if (txtChallengeNum)
        txtChallengeNum->text = FormatText(Framework::Localization::Get("ChallengeNumber"), {std::to_string(number)});
}

void UICharmCity::SetLoopListView() {
    // Before the first Refresh the list has no onFill. An IntegralChange that comes earlier leaves
    // its numbers in the fields, and the first fill picks them up.
    if (!mLoopGridView || isFirst) return;
    mLoopGridView->SetItemCount(stageCount, true);
    mLoopGridView->RefreshCells();
}

void UICharmCity::ClickRankBtn() { Framework::UIManager::Instance().ShowUIForms<UICharmCityIntegralRank>(); }

// ---- locked screen ----

void UICharmCityMask::BindMembers(Framework::UIBinder& b) {
    b.Bind(unlockCharmCityTxt, "unlockCharmCityTxt");
    b.Bind(Mask, "Mask");
}

void UICharmCityMask::Refresh() {
    isRefresh = true;
    // Holds back an unload still pending from the last closing, which would otherwise run while
    // the screen is open again.
    Framework::Timer::Pause(unloadTimer);
    // The picture is found inside the content (the updated copy first), never against the
    // folder the game was started from.
    if (Mask) {
        if (auto picture = Framework::PictureSprite(Framework::ConstDefine::CharmCityMask)) {
            picture->size = {720, 1280};
            Mask->sprite = *picture;
        }
    }
    const auto* cfg = CharmCityController::Instance().charmCityModel->charmCityCfg;
    if (unlockCharmCityTxt && cfg)
        unlockCharmCityTxt->text = FormatText(Framework::Localization::Get("UnlockCharmCityGDP"),
                                              {ConvertTokenTools::ConverToString(cfg->Int_Arg1)});
}

void UICharmCityMask::OnDisable() {
    if (!isRefresh) return;
    // The sprite is dropped at once so that this image no longer holds the picture when the
    // delayed unload runs. isRefresh stays true until that callback, so closing again before then
    // still passes the check above.
    if (Mask) Mask->sprite = engine::Sprite{};
    unloadTimer = Framework::DelayUnloadSprite::UnloadSprite(unloadTimer, [this] {
        isRefresh = false;
        UIServices::UnloadUnusedAssets();
    });
}

}  // namespace Game
