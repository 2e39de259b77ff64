/*
 * Keeps the state of the tower on show, the player's own or a friend's, and turns server replies
 * into the rows the window draws. Both kinds of tower share Tower, curHelpNum, allHelpNum and the
 * background list, so whichever was set last is what the window shows. A reply first updates these
 * fields, then SetSelfTowerData or SetFriendTowerData rebuilds the lists and refreshes the window
 * through the controller. Rebuilding the own tower also settles the income for floors gained or
 * lost since the last payment. Red dots follow the availability flags and the number of helps
 * left.
 */
#include "daily/tower/build_tower_model.h"

#include <cmath>

#include "config/config_helper.h"
#include "daily/friends/friend_controller.h"
#include "daily/tower/build_tower_controller.h"
#include "daily/tower/ui_build_tower.h"
#include "engine/json/json.h"
#include "framework/asset_helpers.h"
#include "framework/const_define.h"
#include "framework/event_center.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "player/menu_controller.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "player/stage_property_system.h"
#include "player/tutorial/tutorial_controller.h"
#include "supervisors/charms/rune_reports.h"

namespace Game {
namespace {

using TolvaneConfig::TowerType;

// Null while there is no window, so callers have to check it.
UIBuildTower* View() { return BuildTowerController::Instance().view(); }

// The reply when it came, reads as its class and has code 1.
template <class T>
std::optional<T> Success(const std::optional<std::string>& text) {
    // A missing reply, an unreadable one and a refusal all come out as nullopt. Callers that must
    // treat a missing reply differently test the text themselves first.
    auto reply = ReadReply<T>(text);
    if (!reply || reply->code != 1) return std::nullopt;
    return reply;
}

// A picture that is not found becomes an empty optional, so the row still takes its place in the
// list.
std::optional<engine::Sprite> Picture(TowerType type, int id) {
    const engine::Sprite* sprite = BuildTowerController::Instance().GetBuildSpriteByType(type, id);
    return sprite ? std::optional<engine::Sprite>(*sprite) : std::nullopt;
}

PlayerData* Record() {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    return player ? &player->Player() : nullptr;
}

}  // namespace

// Runs inside Init's make_unique, before the controller holds the model, so nothing here may go
// through BuildTowerController's Model(). Without tables the counts stay as they were, and the
// reward list is not filled.
BuildTowerModel::BuildTowerModel() {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (tables) {
        _friendCfg = tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::BuildTower);
        for (const auto& row : tables->BuildTower) {
            // Each comparison adds 1 or 0. The counts later fold floor and background numbers onto
            // the pictures there are.
            towerDefineCount += row.towerType == TowerType::Tower;
            towerBgDefineCount += row.towerType == TowerType::TowerBG;
        }
    }
    if (_friendCfg) rewardsItemLst = _friendCfg->rewardList_Arg0;
    auto& menu = MenuController::Instance();
    if (const auto* dot = menu.GetDotCfgByModuleType(TolvaneConfig::ModuleType::MyBuild)) _selfFullPath = dot->path;
    if (const auto* dot = menu.GetDotCfgByModuleType(TolvaneConfig::ModuleType::HelpBuild)) _helpFullPath = dot->path;
    if (!_selfFullPath.empty()) RedDotController::Instance().GetTreeNode(_selfFullPath);
    if (!_helpFullPath.empty()) RedDotController::Instance().GetTreeNode(_helpFullPath);
}

// For the own tower only, because the floor count is also reported to the charm.
// SetFriendTowerData writes Tower directly, so a friend's floors never reach that report.
void BuildTowerModel::SetTower(int floors) {
    Tower = floors;
    ReportRune(kTowerRune, floors);
}

bool BuildTowerModel::GetFriendModuleUnlock() const {
    return MenuController::Instance().Model().GetFriendBuildClickUnlock();
}

// Asks for both towers just to set the red dots; these two states open no window. Nothing is asked
// while the friends' module is locked.
void BuildTowerModel::CheckDot() {
    if (!GetFriendModuleUnlock()) return;
    BuildTowerController::Instance().BuildTowerRequest(RequestState::GetSelfBuildState);
    BuildTowerController::Instance().BuildTowerRequest(RequestState::GetFriendBuildState);
}

void BuildTowerModel::SetDotDisplay(bool self) {
    const std::string& path = self ? _selfFullPath : _helpFullPath;
    if (path.empty()) return;
    // The own dot is 1 or 0, while the help dot carries the number of helps left. With no red-dot
    // path configured, the method has already returned.
    const int value = self ? (selfBuildAvailable ? 1 : 0) : (friendBuildAvailable ? _cacheFriendData.count : 0);
    RedDotController::Instance().ChangeValue(path, value);
}

void BuildTowerModel::BroadcastBuilding() const {
    Framework::EventCenter::Broadcast(Framework::EventMsgType::TowerBuilding, static_cast<float>(curHelpNum),
                                      static_cast<float>(allHelpNum));
}

// Takes the own tower's data and opens the window. A failed reply opens nothing and tells the
// tutorial, if there is one, that the request failed.
void BuildTowerModel::BuildTowerSelfRespond(const std::optional<std::string>& text) {
    auto reply = Success<TowerSelfDataRespond>(text);
    if (!reply || !reply->data || !reply->data->build) {
        if (TutorialController::HasInstance())
            TutorialController::Instance().DefeatDone(TolvaneConfig::RequestType::TowerDataSelf);
        return;
    }
    const auto& data = *reply->data;
    SetTower(data.build->floor);
    curHelpNum = data.build->next_now;
    allHelpNum = data.build->next_max;
    userID = data.id;
    selfBuildAvailable = data.self_build;

    // The fields above are set before the window is shown, and the window is shown before the rows
    // are built: InitTowerData and InitTowerBGData pass their lists to the view and skip that step
    // when there is none.
    Framework::UIManager::Instance().ShowUIForms<UIBuildTower>();
    SetSelfTowerData();
    if (auto* w = View()) {
        w->SetCurAddition();
        w->SetTopActive(true);
    }
    Framework::UIHooks::PlayShortSound("sound_construction");
    SetDotDisplay(true);
    BroadcastBuilding();
}

// Rebuilds and redraws the own tower from Tower, which must already hold the own floor count:
// InitTowerData compares it with the paid floors and changes the income.
void BuildTowerModel::SetSelfTowerData() {
    // Comes first because InitTowerBGData needs bgCount and SetMaskActive needs isDraw.
    CalcBGCount();
    friendTowerLst.clear();
    towerBGLst.clear();
    InitTowerData(myTowerLst, false);
    InitTowerBGData(towerBGLst);
    // The loop lists are set up once, by whichever tower shows first, and only given new data
    // after that. Either way the rows have to be ready by now.
    if (isFirst) {
        BuildTowerController::Instance().InitLoopListView();
        isFirst = false;
    } else if (auto* w = View()) {
        w->SetLoopListView();
    }
    BuildTowerController::Instance().RefreshBuildTowerBtnInteractable(selfBuildAvailable);
    BuildTowerController::Instance().RefreshTower();
    BuildTowerController::Instance().SetMaskActive();
    BroadcastBuilding();
}

// The friend's counterpart of SetSelfTowerData. It leaves the income and the build button alone
// and does not broadcast the help numbers, so callers do that themselves.
void BuildTowerModel::SetFriendTowerData(int tower) {
    Tower = tower;
    CalcBGCount();
    friendTowerLst.clear();
    towerBGLst.clear();
    InitTowerData(friendTowerLst, true);
    InitTowerBGData(towerBGLst);
    if (isFirst) {
        BuildTowerController::Instance().InitLoopListView();
        isFirst = false;
    } else if (auto* w = View()) {
        w->SetLoopListView();
    }
    BuildTowerController::Instance().RefreshTower();
    BuildTowerController::Instance().SetMaskActive();
}

// From seven floors on, the number of backgrounds grows with the tower: 10 floors give 12 plus
// TopTower. Up to six floors it is fixed at 13.
void BuildTowerModel::CalcBGCount() {
    isDraw = Tower > 6;
    bgCount = isDraw ? Tower + Framework::ConstDefine::TopTower + 2 : 13;
}

// Builds the rows from the ground up: bottom, floors, top, board, then TopTower empty rows. For
// the own tower it also settles the income, so isFriend must be true whenever Tower holds a
// friend's count, or the player would be paid for the friend's floors.
void BuildTowerModel::InitTowerData(std::vector<TowerData>& tmpTowerLst, bool isFriend) {
    tmpTowerLst.clear();
    curTowerNum = std::max(0, Tower);
    for (int i = 0; i < Tower; ++i) {
        // Floor pictures repeat in cycles.
        const int row = towerDefineCount > 0 ? i % towerDefineCount : i;
        tmpTowerLst.push_back({Picture(TowerType::Tower, row), TowerState::Normal});
    }
    // The own tower's floors not yet paid raise the income once (at charm 8's multiplier of the
    // moment); a server count below the paid floors takes back only what those floors added.
    PlayerData* record = Record();
    // Equal counts change nothing, so redrawing the same tower pays no second time.
    if (!isFriend && record && record->towerNum != Tower) {
        int raise = 0;
        if (Tower > record->towerNum) {
            const float reward = ClaimedRuneReward(kTowerRune);
            const int multiplier = reward > 0 ? static_cast<int>(reward) : 1;
            const int perFloor = _friendCfg ? _friendCfg->Int_Arg0 : 0;
            // With 3 floors paid, 5 built, 2 percent per floor and a multiplier of 2, the raise is
            // 2 * 2 * 2 = 8.
            raise = multiplier * (Tower - record->towerNum) * perFloor;
        } else {
            const int kept = std::max(0, Tower);
            // Floors may have been paid at different multipliers, so an even share of the total is
            // taken back. Going from 10 paid floors to 8 with 50 percent added gives a share of
            // 0.2, and 10 percent goes.
            const double share = record->towerNum > 0 ? double(record->towerNum - kept) / record->towerNum : 1.0;
            raise = -static_cast<int>(std::lround(record->towerAddition * share));
        }
        // Recorded together with the raise, so that the next rebuild finds the counts equal.
        record->towerNum = Tower;
        BuildTowerController::Instance().DoRatio(raise);
    }
    // Put in front only after the loop, so the floor pictures are still numbered from 0.
    tmpTowerLst.insert(tmpTowerLst.begin(), TowerData{Picture(TowerType::Down, 0), TowerState::Bottom});
    tmpTowerLst.push_back({Picture(TowerType::Top, 0), TowerState::Spine});
    tmpTowerLst.push_back({Picture(TowerType::Board, 0), TowerState::Top});
    for (int i = 0; i < Framework::ConstDefine::TopTower; ++i) tmpTowerLst.push_back({std::nullopt, TowerState::None});
    if (auto* w = View()) w->_cacheTowerLst = tmpTowerLst;
}

// Makes bgCount rows, so CalcBGCount has to run first. With 4 pictures, row 6 uses picture 3; with
// none, the search for number 0 finds nothing and the rows stay without a picture.
void BuildTowerModel::InitTowerBGData(std::vector<TowerData>& tmpTowerBGLst) {
    tmpTowerBGLst.clear();
    for (int i = 0; i < bgCount; ++i) {
        // The last background repeats.
        const int row = i < towerBgDefineCount ? i : std::max(0, towerBgDefineCount - 1);
        tmpTowerBGLst.push_back({Picture(TowerType::TowerBG, row), TowerState::Normal});
    }
    if (auto* w = View()) w->_cacheTowerBGLst = tmpTowerBGLst;
}

// With no reply at all the button comes back on, so the player can try again. After a success the
// tower is rebuilt with the new floor, which also pays its income.
void BuildTowerModel::BuildTowerRespond(const std::optional<std::string>& text) {
    if (!text) {
        BuildTowerController::Instance().RefreshBuildTowerBtnInteractable(true);
        return;
    }
    auto reply = Success<Game::BuildTowerRespond>(text);
    if (!reply || !reply->data) return;  // refused: the button stays off until the tower shows again
    SetTower(reply->data->floor);
    curHelpNum = reply->data->next_now;
    allHelpNum = reply->data->next_max;
    SetSelfTowerData();
    // SetSelfTowerData has just set the button from the old flag, so the flag is cleared and the
    // button switched off after it.
    selfBuildAvailable = false;
    BuildTowerController::Instance().RefreshBuildTowerBtnInteractable(false);
    SetDotDisplay(true);
    Framework::UIHooks::FunctionClicked(45, "", "");
}

// Stores the friends' data and passes word to the friend controller when there is one.
// GetFriendBuildAvailableState does the same without that step.
void BuildTowerModel::BuildTowerFriendRespond(const std::optional<std::string>& text) {
    auto reply = Success<TowerFriendDataRespond>(text);
    if (!reply || !reply->data) return;
    _cacheFriendData = *reply->data;
    if (FriendController::HasInstance()) FriendController::Instance().SetFriendData();
    friendBuildAvailable = _cacheFriendData.count > 0;
    SetDotDisplay(false);
}

void BuildTowerModel::UpdateTowerFriendRespond(const std::optional<std::string>& text) {
    if (!text) return;
    // Cleared before the reply is read, so a refused or unreadable reply leaves an empty friend
    // list. A missing reply has already returned and keeps the old data.
    _cacheFriendData = FriendData{};
    auto reply = Success<TowerFriendDataRespond>(text);
    if (!reply || !reply->data) return;
    _cacheFriendData = *reply->data;
    // Redrawn only while a friend's tower shows: the player may have gone back to their own.
    if (UIBuildTower* w = View(); w && w->bottomFriendGo && w->bottomFriendGo->ActiveSelf()) BuildTowerFriendData();
}

void BuildTowerModel::GetSelfBuildAvailableState(const std::optional<std::string>& text) {
    auto reply = Success<TowerSelfDataRespond>(text);
    if (!reply || !reply->data) return;
    selfBuildAvailable = reply->data->self_build;
    SetDotDisplay(true);
}

void BuildTowerModel::GetFriendBuildAvailableState(const std::optional<std::string>& text) {
    auto reply = Success<TowerFriendDataRespond>(text);
    if (!reply || !reply->data) return;
    _cacheFriendData = *reply->data;
    friendBuildAvailable = _cacheFriendData.count > 0;
    SetDotDisplay(false);
}

// Redraws the friends' side from the cached data: the helps left, a head for each friend, then the
// tower of the chosen friend. With no friends it shows the number and a message, and the tower
// stays as it was.
void BuildTowerModel::BuildTowerFriendData() {
    BuildTowerController::Instance().ClearFriendContent();
    UIBuildTower* w = View();
    if (w) w->SetHelpNum(_cacheFriendData.count);
    const auto& friends = _cacheFriendData.friends;
    if (friends.empty()) {
        Framework::Message::Push("你还没有好友，快去邀请吧!");
        return;
    }
    if (!w) return;
    // An index outside the list falls back to the first friend: 4 with three friends gives 0.
    const int shown = friendIndex >= 0 && friendIndex < static_cast<int>(friends.size()) ? friendIndex : 0;
    w->SetTopActive(false);
    const std::string headPath = _friendCfg ? _friendCfg->String_Arg0 : "";
    for (int i = 0; i < static_cast<int>(friends.size()); ++i) {
        const auto& f = friends[static_cast<std::size_t>(i)];
        engine::AssetRequestPtr request;
        engine::Node* head = Framework::InstantiateAssets(headPath, request);
        // Kept even when no head came of it, so that UnloadFriendAsset can release the request.
        if (request) friendAssets.push_back(request);
        if (head) w->SetFriendData(head, f.avatar, f.id, i, f.nick_name, f.build_flag);
    }
    w->InitFriendData(friends[0].id, friends[0].nick_name, friends[0].build_flag);
    const auto& f = friends[static_cast<std::size_t>(shown)];
    // Set before the broadcast, which reads these two fields.
    curHelpNum = f.build.next_now;
    allHelpNum = f.build.next_max;
    BroadcastBuilding();
    SetFriendTowerData(f.build.floor);
}

// Handles three outcomes: no reply gives the button back, a refusal fetches the friends again, and
// a success updates the helped friend, the count and the dot before the reward pops up.
void BuildTowerModel::HelpFriendRespond(const std::optional<std::string>& text) {
    if (!text) {
        BuildTowerController::Instance().SetHelpBtnInteractable(true);
        return;
    }
    auto reply = Success<Game::HelpFriendRespond>(text);
    if (!reply || !reply->data) {
        // Refused: the friends' data afresh, and no help counted.
        BuildTowerController::Instance().BuildTowerRequest(RequestState::UpdateFriendData);
        return;
    }
    const auto& data = *reply->data;
    // Only the matching friend is changed. If the list no longer holds that friend, the loop does
    // nothing, but the help is still counted and rewarded below.
    for (auto& f : _cacheFriendData.friends) {
        if (f.id != data.friend_id) continue;
        BuildTowerController::Instance().SetHelpBtnInteractable(false);
        f.build_flag = false;
        // The cache has to be updated before BuildTowerFriendData, which redraws from it.
        f.build = {data.floor, data.next_now, data.next_max};
        SetFriendTowerData(data.floor);
        curHelpNum = data.next_now;
        allHelpNum = data.next_max;
        BroadcastBuilding();
        BuildTowerFriendData();
        Framework::UIHooks::FunctionClicked(46, "", "");
        break;
    }
    // The server's count, when it gives one: friend data that came in meanwhile may already
    // have counted this help.
    _cacheFriendData.count = data.count >= 0 ? data.count : _cacheFriendData.count - 1;
    // Marks friend data still under way as outdated; BuildTowerRequest compares this count when
    // the reply arrives.
    ++helpsApplied;
    SetDotDisplay(false);
    // Shown again because the redraw in the loop ran before the count changed.
    if (auto* w = View()) w->SetHelpNum(_cacheFriendData.count);
    BuildTowerController::Instance().GetRewards();
}

// Releases the assets requested for the friends' heads and items. The lists are emptied
// afterwards, so a second call finds nothing to release twice.
void BuildTowerModel::UnloadFriendAsset() {
    Framework::UnLoadAssetList(friendAssets);
    Framework::UnLoadAssetList(friendItemAssets);
    friendAssets.clear();
    friendItemAssets.clear();
}

}  // namespace Game
