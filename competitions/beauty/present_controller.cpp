/*
 * Lists the player's presents and carries out the giving of one. The model copies the counts from
 * the player record, again at each ItemChange event, and the controller draws them into the view's
 * cells by position. GetGift is the main path: it spends a piece first, and only then adds the
 * popularity, plays the effect, redraws the cell and closes the list.
 */
#include "competitions/beauty/present_controller.h"

#include "competitions/beauty/beauty_contest_controller.h"
#include "competitions/beauty/ui_beauty_contest_view.h"
#include "competitions/beauty/ui_present_view.h"
#include "config/config_helper.h"
#include "framework/event_msg_type.h"
#include "framework/system_control.h"
#include "player/ads/sdk_tool.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "supervisors/supervisor_controller.h"

namespace Game {

UIPresentModel::UIPresentModel() {
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig()) PresentCfgList = t->Present;
    LoadData();
    // Subscribed after the first load, so later changes to the player's items reach the copy held
    // here.
    listeners_.Add(Framework::EventMsgType::ItemChange, Framework::CallBack<>(this, &UIPresentModel::LoadData));
}

void UIPresentModel::LoadData() {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    if (!player) return;
    auto& held = player->Player().PopularityItemDic;
    // try_emplace adds a 0 for presents not yet held and leaves existing counts as they are.
    for (const auto& row : PresentCfgList) held.try_emplace(row.id, 0);
    popItemsDic.clear();
    // popItemsDic is a map, so the list built from it runs in ascending id, whatever order the
    // record has.
    for (const auto& [id, count] : held) popItemsDic[id] = count;
    GetUIPresentItems();
}

// Rebuilds the list from the copied counts alone; it does not read the player record.
void UIPresentModel::GetUIPresentItems() {
    popItems.clear();
    for (const auto& [id, count] : popItemsDic) popItems.push_back({id, count});
}

// An id with no row in the table is worth 0.
int UIPresentModel::ValueOf(int presentID) const {
    for (const auto& row : PresentCfgList)
        if (row.id == presentID) return row.value;
    return 0;
}

void PresentController::Init() {
    if (!presentModel) presentModel = std::make_unique<UIPresentModel>();
}

void PresentController::RefreshGift() {
    if (!presentModel) return;
    presentModel->GetUIPresentItems();
    ShowPresents();
}

void PresentController::ShowPresents() {
    auto* view = presentView.Get();
    if (!view || !presentModel) return;
    const auto& items = presentModel->popItems;
    // Cell i shows item i. Cells beyond the list are hidden, and items beyond the last cell are
    // not shown.
    for (std::size_t i = 0; i < view->presentItems.size(); ++i) {
        auto& cell = view->presentItems[i];
        if (cell.root) cell.root->SetActive(i < items.size());
        if (i < items.size()) cell.SetItemDisplay(items[i], true);
    }
}

bool PresentController::GetGift(int presentID) {
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    // ConsumeItem stands last in the test, so nothing is spent when the model is missing. A failed
    // spend and a missing wallet end in the same toast.
    if (!wallet || !presentModel || !wallet->ConsumeItem(presentID, 1)) {
        SupervisorController::Toast("GiftLacked");
        return false;
    }
    SDKTool::OnPropConsumeEvent(presentID, "村花大赛送礼道具消耗");
    AddPopularityToBeauty(presentID);
    GetGiftReward(presentID);
    RefreshRewardItem(presentID);
    if (auto* view = presentView.Get()) view->Close();
    return true;
}

// Needs presentModel to exist; GetGift has checked that before it gets here.
void PresentController::AddPopularityToBeauty(int presentID) {
    BeautyContestController::Instance().AddPresentPop(presentModel->ValueOf(presentID), false, nullptr);
}

void PresentController::GetGiftReward(int id) {
    // The gift has already been paid for, so without a match window the effect is simply left out.
    auto* match =
        BeautyContestController::HasInstance() ? BeautyContestController::Instance().beautyView.Get() : nullptr;
    if (!match) return;
    for (const auto& entry : presentModel->popItems)
        if (entry.ItemID == id) match->ShowGiftEffect(entry);
}

void PresentController::RefreshRewardItem(int presentID) {
    auto* view = presentView.Get();
    if (!view) return;
    const auto& items = presentModel->popItems;
    for (std::size_t i = 0; i < view->presentItems.size() && i < items.size(); ++i) {
        auto& cell = view->presentItems[i];
        // The cell is found by the id it last showed, then filled from the same position in the
        // list. This holds because ShowPresents fills the cells in that order.
        if (!cell.hasData || cell.Data.ItemID != presentID) continue;
        if (cell.selfToggle) cell.selfToggle->SetIsOn(false, false);
        cell.SetItemDisplay(items[i], false);
        return;
    }
}

}  // namespace Game
