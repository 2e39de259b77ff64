/*
 * Sends the friend requests to the game server and turns the replies into rows, notices and the
 * red dot. Requests and replies come in pairs, and a reply looks the controller and the window up
 * again, since either may be gone by then. Application rows are built here from the reply, while
 * friend rows are built from the friends held by the tower's model, so accepting or deleting a
 * friend asks the tower for fresh data. A separate chain of timer, flag request and reply keeps
 * the red dot current while the window is closed.
 */
#include "daily/friends/friend_controller.h"

#include <algorithm>
#include <utility>

#include "daily/friends/friend_data.h"
#include "daily/friends/ui_friend.h"
#include "daily/tower/build_tower_controller.h"
#include "engine/core/node.h"
#include "engine/json/json.h"
#include "framework/asset_helpers.h"
#include "framework/json_util.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "framework/ui/ui_hooks.h"
#include "player/menu_controller.h"
#include "player/net/http_system.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/server_port.h"
#include "player/reddot/red_dot_controller.h"
#include "player/time_system.h"

namespace Game {
namespace {

using TolvaneConfig::RequestType;

constexpr int kShownMaxFriends = 10;

template <class T>
std::optional<T> Read(const std::optional<std::string>& text) {
    return ReadReply<T>(text);
}

// Destruction is delayed to the end of the frame, so a handle can still resolve to a row that is
// already on its way out. Both cases count as gone.
bool Alive(const engine::Handle<engine::Node>& row) {
    const engine::Node* n = row.Get();
    return n && !n->IsDestroyPending();
}

void DestroyRow(const engine::Handle<engine::Node>& row) {
    if (engine::Node* n = row.Get()) {
        n->SetActive(false);  // gone from the list at once, destroyed at the end of the frame
        engine::Node::Destroy(n);
    }
    // StackRows skips hidden rows, so the rows below move up in the same frame.
    if (auto* w = FriendController::Instance().view()) UIFriend::StackRows(w->applyContent);
}

// The config row that names the row assets, or null while the tower has no model.
const TolvaneConfig::GeneralDefine* TowerRow() {
    if (!BuildTowerController::HasInstance() || !BuildTowerController::Instance().buildTowerModel) return nullptr;
    return BuildTowerController::Instance().Model()._friendCfg;
}

}  // namespace

FriendModel::FriendModel() {
    // Without a configured dot the path stays empty, and SetDotDisplay then does nothing.
    if (const auto* dot = MenuController::Instance().GetDotCfgByModuleType(TolvaneConfig::ModuleType::FriendQuest))
        _fullPath = dot->path;
    if (!_fullPath.empty()) RedDotController::Instance().GetTreeNode(_fullPath);
}

// Recounts from the rows in the window, not from the server. With three rows and one of them
// answered, two still count and the dot stays on; with only the answered row left it goes off.
// Without a window there is nothing to count, and the flag becomes false.
void FriendModel::CheckDot(const engine::Node* answered) {
    isFriendFlag = false;
    auto* w = FriendController::Instance().view();
    if (w && w->applyContent)
        for (int i = 0; i < w->applyContent->ChildCount(); ++i) {
            const engine::Node* row = w->applyContent->Child(i);
            isFriendFlag |= row != answered && !row->IsDestroyPending() && row->ActiveSelf();
        }
    SetDotDisplay();
}

void FriendModel::SetDotDisplay() {
    if (!_fullPath.empty()) RedDotController::Instance().ChangeValue(_fullPath, isFriendFlag ? 1 : 0);
}

// Can run again: the old timer is cancelled before a new chain starts, so two polls do not run
// side by side.
void FriendController::Init() {
    friendModel = std::make_unique<FriendModel>();
    flagInFlight_ = false;
    if (poll_) poll_->Cancel();
    poll_.reset();
    // The client's refusal text "AddFriends" belongs to the reply that comes with it.
    HttpSystem::Instance().onAddFriendsRefused = [] {
        // Looks the controller up when called and captures nothing, because the hook is stored in
        // HttpSystem and may run after this controller is gone.
        if (HasInstance() && Instance().friendModel) Instance().friendModel->isAddFriend = true;
    };
    ApplyFriendRequest();
}

// Time away counts towards the first wait. After 250 seconds away the timer is set to 350; from
// 600 on the flag is asked at once. Without a clock the full 600 seconds apply.
void FriendController::ApplyFriendRequest() {
    auto* clock = Framework::SystemControl::Get<TimeSystem>();
    const int away = clock ? clock->GetPlayerTime().IntervalTime : 0;
    if (away >= kFirstAsk)
        ApplyFriendFlagRequest();
    else
        ArmPoll(kFirstAsk - static_cast<float>(away));
}

void FriendController::ArmPoll(float seconds) {
    if (poll_) poll_->Cancel();
    poll_ = Framework::Timer::Register(seconds, [] {
        if (!HasInstance()) return;
        // Dropped before asking, so poll_ no longer holds the fired timer while the request is
        // out; the reply arms the next one.
        Instance().poll_.reset();
        Instance().ApplyFriendFlagRequest();
    });
    // The list holds weak pointers, so it does not keep timers alive; expired entries are removed
    // here to stop it growing with every round.
    std::erase_if(pollsMade_, [](const std::weak_ptr<Framework::Timer>& t) { return t.expired(); });
    pollsMade_.push_back(poll_);
}

int FriendController::LivePollTimers() const {
    int live = 0;
    for (const auto& weak : pollsMade_)
        if (auto t = weak.lock(); t && !t->isDone()) ++live;
    return live;
}

void FriendController::ApplyFriendFlagRequest() {
    if (flagInFlight_) return;  // the ask on its way re-arms the poll
    flagInFlight_ = true;
    ServerPort::Ask(RequestType::FriendFlag, "GET", std::nullopt, std::nullopt,
                    [](const std::optional<std::string>& text) {
                        if (HasInstance()) Instance().ApplyFriendFlagRespond(text);
                    });
}

void FriendController::ApplyFriendFlagRespond(const std::optional<std::string>& text) {
    // Cleared before the reply is judged. Otherwise one failed reply would block later asks for
    // good.
    flagInFlight_ = false;
    auto reply = Read<FriendFlagRespond>(text);
    if (!reply || reply->code != 1 || !friendModel) return;  // the chain ends; the tower's next showing asks
    friendModel->isFriendFlag = reply->data;
    friendModel->SetDotDisplay();
    ArmPoll(kAskEvery);
}

// Reads and clears the flag in one step, so a refusal is used up by the first reply handler that
// runs. Handlers with no use for it still call this, or the flag would wait and be credited to a
// later consent.
bool FriendController::TakeAddFriendsRefusal() { return friendModel && std::exchange(friendModel->isAddFriend, false); }

void FriendController::FriendRequest() {
    ServerPort::Ask(RequestType::ApplyFriend, "GET", std::nullopt, std::nullopt,
                    [](const std::optional<std::string>& text) {
                        if (HasInstance()) Instance().FriendRespond(text);
                    });
}

void FriendController::FriendRespond(const std::optional<std::string>& text) {
    TakeAddFriendsRefusal();
    auto reply = Read<ApplyFriendRespond>(text);
    // An unreadable reply leaves the old rows standing. From here on the reply is readable, and
    // the rows are cleared even when its code reports a failure.
    if (!reply) return;
    ClearApplyFriendContent();
    auto* w = view();
    if (!w) return;
    if (reply->code != 1) {
        Framework::Message::Push("请重试!");
        return;
    }
    // The list is optional in the reply; when it is absent the "no applications" notice is shown.
    if (!reply->data) {
        w->SetApplyFriendActive(true);
        return;
    }
    w->SetApplyFriendActive(false);
    const auto* cfg = TowerRow();
    auto& assets = BuildTowerController::Instance().Model().friendItemAssets;
    for (const auto& a : *reply->data) {
        engine::AssetRequestPtr request;
        engine::Node* row = cfg ? Framework::InstantiateAssets(cfg->String_Arg2, request) : nullptr;
        // The tower's model keeps the request, so it outlives this loop.
        if (request) assets.push_back(request);
        if (row) ApplyFriendItem::Init(row, a.nick_name, a.avatar, a.id, a.remark);
    }
    // Runs after the loop because a row's place depends on the heights of the rows above it.
    UIFriend::StackRows(w->applyContent);
}

void FriendController::SendApplyRequest(int friendID, const std::string& remarkStr) {
    ServerPort::Ask(RequestType::ApplyFriend, "POST",
                    engine::net::FormFields{{"friend_id", std::to_string(friendID)}, {"remark", remarkStr}},
                    std::nullopt, [](const std::optional<std::string>& text) {
                        if (HasInstance()) Instance().SendApplyRespond(text);
                    });
}

void FriendController::SendApplyRespond(const std::optional<std::string>& text) {
    TakeAddFriendsRefusal();
    auto reply = Read<FriendEnvelope>(text);
    if (!reply || reply->code != 1) return;  // a refusal came as the client's toast
    Framework::UIHooks::FunctionClicked(47, "", "");
    Framework::Message::Push("已发送好友邀请!");
    // The inputs are emptied only on success; after a refusal the typed id and remark remain for
    // another try.
    if (auto* w = view()) w->ClearApplyFriendUIData();
}

void FriendController::ConfirmFriendRequest(int id, bool confirm, engine::Node* row) {
    // A handle instead of the raw pointer: the list may be rebuilt and the row destroyed before
    // the reply arrives.
    engine::Handle<engine::Node> answered(row);
    ServerPort::Ask(RequestType::ApplyFriend, "PUT", std::nullopt,
                    Framework::JsonUtil::SerializeObject(ConfirmRequest{id, confirm}),
                    [confirm, answered](const std::optional<std::string>& text) {
                        if (!HasInstance()) return;
                        if (confirm)
                            Instance().ConsentFriendRespond(text, answered);
                        else
                            Instance().RefuseFriendRespond(text, answered);
                    });
}

void FriendController::RefuseFriendRespond(const std::optional<std::string>& text,
                                           const engine::Handle<engine::Node>& row) {
    TakeAddFriendsRefusal();
    auto reply = Read<FriendEnvelope>(text);
    if (!reply || reply->code != 1) return;
    Framework::UIHooks::FunctionClicked(49, "", "");
    // The server has taken the answer, but the row may have gone meanwhile, for example when the
    // tab was opened again. Then there is nothing to remove or recount.
    if (!Alive(row)) return;
    // Taken before DestroyRow and used by CheckDot only to compare addresses, so the answered row
    // is left out of the count.
    const engine::Node* answered = row.Get();
    DestroyRow(row);
    friendModel->CheckDot(answered);
}

void FriendController::ConsentFriendRespond(const std::optional<std::string>& text,
                                            const engine::Handle<engine::Node>& row) {
    // Must be read before the early returns, so that the refusal cannot leak into the next reply.
    const bool alreadyApplied = TakeAddFriendsRefusal();
    // No text means the request failed. Only the "already applied" refusal removes the row; after
    // other failures it stays and can be answered again.
    if (!text) {
        // Refused as already friends or applied: that application is done with.
        if (alreadyApplied && Alive(row)) {
            const engine::Node* answered = row.Get();
            DestroyRow(row);
            friendModel->CheckDot(answered);
        }
        return;
    }
    auto reply = Read<FriendEnvelope>(text);
    if (!reply || reply->code != 1 || !Alive(row)) return;
    Framework::UIHooks::FunctionClicked(48, "", "");
    const engine::Node* answered = row.Get();
    DestroyRow(row);
    // The new friend is not added by hand: the list is drawn from the tower's data, which is asked
    // for again here.
    BuildTowerController::Instance().BuildTowerRequest(RequestState::FriendData);
    friendModel->CheckDot(answered);
}

void FriendController::DeleteFriendRequest(int id) {
    ServerPort::Ask(RequestType::DeleteFriend, "POST", engine::net::FormFields{{"friend_id", std::to_string(id)}},
                    std::nullopt, [](const std::optional<std::string>& text) {
                        if (HasInstance()) Instance().DeleteFriendRespond(text);
                    });
}

void FriendController::DeleteFriendRespond(const std::optional<std::string>& text) {
    TakeAddFriendsRefusal();
    auto reply = Read<FriendEnvelope>(text);
    if (!reply || reply->code != 1) return;  // the confirmation stays open
    Framework::UIHooks::FunctionClicked(50, "", "");
    // Fetches the friends anew, as the deleted one is still in the tower's data at this point.
    BuildTowerController::Instance().BuildTowerRequest(RequestState::FriendData);
    if (auto* w = view()) w->SetDeleteFriendActive(false);
}

// Rebuilds the list from scratch. Without a window or a tower model it returns before clearing
// anything.
void FriendController::SetFriendData() {
    auto* w = view();
    if (!w || !BuildTowerController::HasInstance() || !BuildTowerController::Instance().buildTowerModel) return;
    auto& model = BuildTowerController::Instance().Model();
    ClearFriendContent();
    SetFriendCount();
    const auto& friends = model.Friends();
    if (friends.empty()) {
        SetNoFriendMsgActive(true);
        return;
    }
    SetNoFriendMsgActive(false);
    const auto* cfg = model._friendCfg;
    for (const auto& f : friends) {
        engine::AssetRequestPtr request;
        // Friend rows use String_Arg1 of the config row, application rows String_Arg2.
        engine::Node* row = cfg ? Framework::InstantiateAssets(cfg->String_Arg1, request) : nullptr;
        if (request) model.friendItemAssets.push_back(request);
        if (row) FriendItem::Init(row, f.nick_name, f.build.floor, f.avatar, f.id);
    }
    UIFriend::StackRows(w->content);
}

namespace {
// Goes from last to first, so the remaining indexes hold even if a child leaves the container.
// Rows are hidden as well as destroyed, because new rows may be added and stacked in the same
// frame, and StackRows must not leave room for the old ones.
void ClearRows(engine::Node* container) {
    if (!container) return;
    for (int i = container->ChildCount() - 1; i >= 0; --i) {
        engine::Node* row = container->Child(i);
        row->SetActive(false);
        engine::Node::Destroy(row);
    }
}
}  // namespace

void FriendController::ClearFriendContent() {
    if (auto* w = view()) ClearRows(w->content);
}

void FriendController::ClearApplyFriendContent() {
    if (auto* w = view()) ClearRows(w->applyContent);
}

void FriendController::SetFriendCount() {
    // Counts the tower's data and not the rows, so the title does not depend on rows that failed
    // to load.
    const int count = BuildTowerController::HasInstance() && BuildTowerController::Instance().buildTowerModel
                          ? static_cast<int>(BuildTowerController::Instance().Model().Friends().size())
                          : 0;
    if (auto* w = view()) w->SetFriendCount(count, kShownMaxFriends);
}

void FriendController::SetNoFriendMsgActive(bool on) {
    if (auto* w = view()) w->SetNoFriendMsgActive(on);
}

}  // namespace Game
