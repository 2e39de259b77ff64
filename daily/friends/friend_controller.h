#pragma once
// Friends: applications to another player's server id with a remark, the answers to the
// applications the player got, deleting a friend, and the red dot of waiting applications, asked
// of the server 600 seconds after start at the latest and then every 1000 seconds. The friend list
// itself is the tower's friends data.
//
// Each answer acts on its own application row, whatever order the replies come in, and an
// "already applied" refusal counts for the reply it came with only. The flag is asked by one
// timer at a time, with at most one ask on its way.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "framework/timer.h"

namespace Game {

class UIFriend;

class FriendModel {
public:
    FriendModel();
    // isFriendFlag: whether any application row remains besides the one just answered.
    void CheckDot(const engine::Node* answered = nullptr);
    void SetDotDisplay();

    int friendIndex = 0;  // the friend whose deletion waits for confirmation
    bool isFriendFlag = false;
    // Set by the game-server client when a request was refused as "already applied"; the reply
    // handler that comes next takes it.
    bool isAddFriend = false;
    std::string _fullPath;
};

class FriendController : public Framework::BaseController<FriendController> {
public:
    void Init();

    // Starts the flag poll: at once when the player was away 600 s or more, else after the rest.
    void ApplyFriendRequest();
    void ApplyFriendFlagRequest();
    void FriendRequest();
    void SendApplyRequest(int friendID, const std::string& remarkStr);
    // The answer to the application of `row`.
    void ConfirmFriendRequest(int id, bool confirm, engine::Node* row);
    void DeleteFriendRequest(int id);

    // The friend list from the tower's friends data, while the window exists.
    void SetFriendData();
    void ClearFriendContent();
    void ClearApplyFriendContent();
    void SetFriendCount();
    void SetNoFriendMsgActive(bool on);

    // Poll timers that are still to fire (one at most), and flag asks on their way (one at most).
    int LivePollTimers() const;
    bool FlagAskInFlight() const { return flagInFlight_; }

    UIFriend* view() const { return uiFriend.Get(); }
    engine::Handle<UIFriend> uiFriend;
    std::unique_ptr<FriendModel> friendModel;

    static constexpr float kFirstAsk = 600;
    static constexpr float kAskEvery = 1000;

private:
    void ArmPoll(float seconds);
    void ApplyFriendFlagRespond(const std::optional<std::string>& text);
    void FriendRespond(const std::optional<std::string>& text);
    void SendApplyRespond(const std::optional<std::string>& text);
    void ConsentFriendRespond(const std::optional<std::string>& text, const engine::Handle<engine::Node>& row);
    void RefuseFriendRespond(const std::optional<std::string>& text, const engine::Handle<engine::Node>& row);
    void DeleteFriendRespond(const std::optional<std::string>& text);
    bool TakeAddFriendsRefusal();

    std::shared_ptr<Framework::Timer> poll_;
    std::vector<std::weak_ptr<Framework::Timer>> pollsMade_;
    bool flagInFlight_ = false;
};

}  // namespace Game
