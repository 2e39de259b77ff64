#pragma once
// The friends window: the friend list with its count, adding a friend by server id with a remark
// (the own id shown and copied), and the applications waiting for an answer.
#include <string>
#include <string_view>

#include "daily/friends/friend_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_switch_config.h"

namespace Game {

// One row of the friend list.
struct FriendItem {
    engine::Text* friendNameTxt = nullptr;
    engine::Text* friendTowerTxt = nullptr;
    Framework::MyButton* deleteFriendBtn = nullptr;
    engine::Image* friendHeadImg = nullptr;

    static void Init(engine::Node* friendItemGo, const std::string& friendName, int floor, int avatar, int id);
    static void ClickDeleteFriendBtn(int id, int avatar, const std::string& name);
};

// One row of the applications.
struct ApplyFriendItem {
    static void Init(engine::Node* friendItemGo, const std::string& friendName, int avatar, int id,
                     const std::string& remarkMsg);
    static void ClickPassBtn(engine::Node* row, int id);
    static void ClickAcceptedBtn(engine::Node* row, int id);
};

class UIFriend : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIFriend";
    std::string_view UIName() const override { return kUIName; }

    engine::Text *friendTitleTxt = nullptr, *friendTitleNum = nullptr;
    engine::Node* noFriendMsgGo = nullptr;
    Framework::MyButton *closeFriendViewBtn = nullptr, *setFriendBtn = nullptr, *addFriendBtn = nullptr,
                        *applyFriendBtn = nullptr;
    engine::Node *setFriendGo = nullptr, *addFriendGo = nullptr, *applyFriendGo = nullptr;
    engine::Node *content = nullptr, *applyContent = nullptr;
    engine::Node* deleteFriendGo = nullptr;
    engine::Image* deleteFriendHeadImg = nullptr;
    engine::Text* deleteFriendNameTxt = nullptr;
    Framework::MyButton *cancelDeleteBtn = nullptr, *deleteBtn = nullptr;
    Framework::MyButton* copyBtn = nullptr;
    engine::Text* mySelfIDTxt = nullptr;
    engine::InputField *friendIDInput = nullptr, *remarkInput = nullptr;
    Framework::MyButton* sendApplyBtn = nullptr;
    engine::Node* noApplyMsgGo = nullptr;
    BannerAdIns bannerAd;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;

    void SetMySelfID();
    void FriendGoSetActive(FriendGo friendGo);
    void SetFriendCount(int curFriendCount, int allFriendCount);
    void SetNoFriendMsgActive(bool on);
    void SetApplyFriendActive(bool on);
    void SetDeleteFriendActive(bool on);
    void SetDeleteFriendData(int id, int avatar, const std::string& name);
    void ClearApplyFriendUIData();
    void ClickSendApply();
    // Rows one under another from the top of their container.
    static void StackRows(engine::Node* container);

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
