/*
 * Sends the tower's requests to the game server, hands the replies to the model and carries the
 * model's changes to the window. Replies arrive later in callbacks, which look the controller up
 * again and stop when it or its model is gone. The window helpers do nothing while there is no
 * window, so the model can call them after any change of its data. Floors become income in
 * DoRatio, and helps become items in GetRewards. Init has to run before anything that goes through
 * Model(), which dereferences the model without a check.
 */
#include "daily/tower/build_tower_controller.h"

#include <string>

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "daily/tower/ui_build_tower.h"
#include "framework/media/atlas_mgr.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "player/ads/sdk_tool.h"
#include "player/net/server_port.h"
#include "player/player_hooks.h"
#include "player/player_system.h"
#include "player/rewards/pending_grants.h"
#include "player/rewards/show_rewards_forms.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "player/stage_property_system.h"
#include "supervisors/charms/rune_reports.h"

namespace Game {
namespace {

using TolvaneConfig::RequestType;
using TolvaneConfig::TowerType;

// The reward pop-up of a help: the help's reward, taken with its button, under a title that
// tells what the village's buildings make in the reward's minutes.
class HelpFriendBuildTowerRewrds : public OneCloseButtonShowRewards {
public:
    // The worth is kept as text because the title can only be written once Show has a view.
    HelpFriendBuildTowerRewrds(std::shared_ptr<Items> items, std::string goldStr)
        : OneCloseButtonShowRewards(std::move(items)), goldStr_(std::move(goldStr)) {
        isOnlyCloseBtn = false;
        btnName = "领取";
    }
    // The title goes in after the base Show, and only when there is a view to take it.
    void Show() override {
        OneCloseButtonShowRewards::Show();
        if (View) View->titles.SetTitleText(Title(goldStr_));
    }
    // Static so that GetRewards can give PendingGrants the same wording without asking the form
    // for it.
    static std::string Title(const std::string& worth) { return "帮好友盖楼成功 价值" + worth; }

private:
    std::string goldStr_;
};

}  // namespace

// The model must exist before CheckDot sends its requests, since their callbacks drop a reply that
// finds no model. A second Init would replace the model, and the cached friends and the
// helpsApplied count with it.
void BuildTowerController::Init() {
    buildTowerModel = std::make_unique<BuildTowerModel>();
    buildTowerModel->CheckDot();
    LoadBuildTowerDefine();
}

// Sorts the BuildTower rows by type. The members point into the config tables and own nothing, so
// this has to run again if the tables are ever replaced; clearing first makes that possible.
// Without tables the pointers stay null and the vectors empty, and GetBuildSpriteByType then
// returns null.
void BuildTowerController::LoadBuildTowerDefine() {
    topBuildTowerDefine = downBuildTowerDefine = boardBuildTowerDefine = nullptr;
    towerBuildTowerDefines.clear();
    towerBgBuildTowerDefines.clear();
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (!tables) return;
    for (const auto& row : tables->BuildTower) {
        switch (row.towerType) {
            case TowerType::Tower:
                towerBuildTowerDefines.push_back(&row);
                break;
            case TowerType::TowerBG:
                towerBgBuildTowerDefines.push_back(&row);
                break;
            case TowerType::Top:
                // The first Top row wins and later ones are ignored; Down and Board work the same
                // way.
                if (!topBuildTowerDefine) topBuildTowerDefine = &row;
                break;
            case TowerType::Down:
                if (!downBuildTowerDefine) downBuildTowerDefine = &row;
                break;
            case TowerType::Board:
                if (!boardBuildTowerDefine) boardBuildTowerDefine = &row;
                break;
        }
    }
}

// Reads the own or the friends' tower data; the state picks both the address asked and the model
// method that takes the reply. The count of applied helps is noted at sending time, so that the
// callback can tell whether a help was answered while the request was under way.
void BuildTowerController::BuildTowerRequest(RequestState state) {
    const bool self = state == RequestState::SelfRequest || state == RequestState::GetSelfBuildState;
    const int helpsSeen = buildTowerModel ? Model().helpsApplied : 0;
    ServerPort::Ask(self ? RequestType::TowerDataSelf : RequestType::TowerDataFriend, "GET", std::nullopt, std::nullopt,
                    [state, self, helpsSeen](const std::optional<std::string>& text) {
                        if (!HasInstance() || !Instance().buildTowerModel) return;
                        auto& model = Instance().Model();
                        // Friend data asked before a help whose reply has come since is older
                        // than what the game shows: ask again instead.
                        if (!self && text && model.helpsApplied != helpsSeen) {
                            // The new request notes the current count, so the repeating ends once
                            // no help falls in between. Sent at count 2 and answered at count 3,
                            // the reply is dropped and asked for again with 3.
                            Instance().BuildTowerRequest(state);
                            return;
                        }
                        // The text may still be empty here, as a missing reply skips the check
                        // above; each model method deals with that itself.
                        switch (state) {
                            case RequestState::SelfRequest:
                                model.BuildTowerSelfRespond(text);
                                break;
                            case RequestState::FriendData:
                                model.BuildTowerFriendRespond(text);
                                break;
                            case RequestState::UpdateFriendData:
                                model.UpdateTowerFriendRespond(text);
                                break;
                            case RequestState::GetSelfBuildState:
                                model.GetSelfBuildAvailableState(text);
                                break;
                            case RequestState::GetFriendBuildState:
                                model.GetFriendBuildAvailableState(text);
                                break;
                        }
                    });
}

// A missing reply is passed on too, because BuildTowerRespond then switches the build button back
// on.
void BuildTowerController::BuildSelfTowerRequest() {
    ServerPort::Ask(RequestType::BuildTower, "POST", std::nullopt, std::nullopt,
                    [](const std::optional<std::string>& text) {
                        if (HasInstance() && Instance().buildTowerModel) Instance().Model().BuildTowerRespond(text);
                    });
}

// Checks the cached number of helps left before asking the server. With none left nothing is sent,
// so no reply would ever switch the button back on; that is done here instead.
void BuildTowerController::HelpFriendRequest(int id) {
    if (Model()._cacheFriendData.count <= 0) {
        SetHelpBtnInteractable(true);
        Framework::Message::Push("今日帮助次数已经用完啦!");
        return;
    }
    ServerPort::Ask(RequestType::HelpFriend, "POST", engine::net::FormFields{{"friend_id", std::to_string(id)}},
                    std::nullopt, [](const std::optional<std::string>& text) {
                        if (HasInstance() && Instance().buildTowerModel) Instance().Model().HelpFriendRespond(text);
                    });
}

// Finds the picture for one part of a tower. The id counts only for Tower and TowerBG; the other
// types have a single row each. The result is null when no row fits.
const engine::Sprite* BuildTowerController::GetBuildSpriteByType(TowerType type, int id) const {
    const TolvaneConfig::BuildTowerDefine* row = nullptr;
    const auto numbered = [id](const std::vector<const TolvaneConfig::BuildTowerDefine*>& rows) {
        // Matches the row's towerNum, not its place in the vector, so the order of the table rows
        // does not matter. The model asks with numbers starting at 0.
        for (const auto* r : rows)
            if (r->towerNum == id) return r;
        return static_cast<const TolvaneConfig::BuildTowerDefine*>(nullptr);
    };
    switch (type) {
        case TowerType::Tower:
            row = numbered(towerBuildTowerDefines);
            break;
        case TowerType::TowerBG:
            row = numbered(towerBgBuildTowerDefines);
            break;
        case TowerType::Top:
            row = topBuildTowerDefine;
            break;
        case TowerType::Down:
            row = downBuildTowerDefine;
            break;
        case TowerType::Board:
            row = boardBuildTowerDefine;
            break;
    }
    return row ? Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->towerBG) : nullptr;
}

// The mask shows for towers of up to six floors, where CalcBGCount leaves isDraw false.
void BuildTowerController::SetMaskActive() {
    if (auto* w = view(); w && w->maskImg) w->maskImg->SetActive(!Model().isDraw);
}

void BuildTowerController::ClearFriendContent() {
    if (auto* w = view()) w->ClearFriendHeads();
}

void BuildTowerController::InitLoopListView() {
    if (auto* w = view()) {
        w->InitLoopListView();
        w->InitLoopListViewBG();
    }
}

// Uses the same limit as isDraw in CalcBGCount: a tower of six floors or fewer is not refreshed.
// The two limits have to change together.
void BuildTowerController::RefreshTower() {
    if (auto* w = view(); w && Model().Tower > 6) w->RefreshTower();
}

void BuildTowerController::RefreshBuildTowerBtnInteractable(bool interactable) {
    if (auto* w = view(); w && w->buildTowerBtn) w->buildTowerBtn->SetInteractable(interactable);
}

void BuildTowerController::SetHelpBtnInteractable(bool interactable) {
    if (auto* w = view()) w->SetHelpBtnActive(interactable);
}

// Adds the change to the player's towerAddition and to the base income alike, so the two stay in
// step. The ratio is negative when InitTowerData takes back floors.
void BuildTowerController::DoRatio(int ratio) {
    if (auto* player = Framework::SystemControl::Get<PlayerSystem>()) player->Player().towerAddition += ratio;
    if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) wallet->AddBaseIncomeRatio(ratio);
    if (auto* w = view()) w->SetBuildTowerEffectData();
    Framework::Message::Push("全体收益 +" + std::to_string(ratio) + "%");
}

// Called by the model after each successful help. Builds the scaled reward and its title, then
// shows the pop-up that pays it out.
void BuildTowerController::GetRewards() {
    const float reward = ClaimedRuneReward(kTowerRune);
    const float ratio = reward > 0 ? reward : 1.0f;
    // The reward times charm 8's ratio, granted when the player takes it from the pop-up.
    auto items = std::make_shared<UIShowRewardsDataBase::Items>(Model().rewardsItemLst);
    // Scales the copy, so the model's list keeps its base amounts and the next help is not
    // multiplied twice. Fractions are cut off: 5 at a ratio of 1.5 gives 7.
    for (auto& item : *items) item.ItemNumber = static_cast<int>(static_cast<float>(item.ItemNumber) * ratio);
    // The title says what the first reward is worth: gold made over its minutes for an income
    // reward, otherwise its own number and name ("20钻石").
    std::string worth;
    // Uses the number already scaled, so title and reward agree: 30 minutes ask for the gold of
    // 1800 seconds. An item without a definition also takes the gold branch, as it has no
    // description to show.
    if (!items->empty()) {
        const auto& first = items->front();
        auto& itemTools = TolvaneConfig::ConfigTool::Instance().ItemTools;
        const auto* def = itemTools.GetItemDefineByItemID(first.ItemID);
        if (itemTools.GetItemTypeByItemID(first.ItemID) == TolvaneConfig::ItemType::Income || !def)
            worth = PlayerHooks::Current().GetCurPBGold(first.ItemNumber * 60).TokenCountText() + "金币";
        else
            worth = std::to_string(first.ItemNumber) + def->description;
    }
    auto form = UIShowRewardsDataBase::New<HelpFriendBuildTowerRewrds>(items, worth);
    // The help is spent on the server: its reward is kept until the pop-up's button takes it.
    PendingGrants::Hold(*form, "TowerHelp", "", HelpFriendBuildTowerRewrds::Title(worth));
    UIShowRewardsController::Instance().ShowForm(false);
    SDKTool::OnPropOutPutEvent("盖楼获得道具", *items);
}

}  // namespace Game
