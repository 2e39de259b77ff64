/*
 * Builds the friends window: three tabs for the list, for sending an application and for answering
 * applications, with a confirmation panel for deleting. Taps go to FriendController, which sends
 * the requests and calls back into the setters here when replies arrive. FriendItem and
 * ApplyFriendItem fill the rows the controller has created, and StackRows then places them. The
 * friend to delete is passed through friendIndex in the controller's model, set when the
 * confirmation opens and read when it is accepted.
 */
#include "daily/friends/ui_friend.h"

#include <charconv>

#include "daily/friends/friend_controller.h"
#include "daily/tower/build_tower_controller.h"
#include "daily/tower/ui_build_tower.h"
#include "engine/core/node.h"
#include "engine/render/clipboard.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ui_services.h"

namespace Game {
namespace {

using Framework::Part;
using Framework::Show;

// Space between two rows, added to the row's height by StackRows.
constexpr float kRowGap = 12;

FriendController& Control() { return FriendController::Instance(); }

// Another player's text as typed: no markup of theirs changes the window.
void SetPlayerText(engine::Text* label, const std::string& text) {
    if (!label) return;
    // Switched off before the text is set, so tags inside a name or remark appear as plain
    // characters.
    label->richText = false;
    label->text = text;
}

void Adopt(engine::Node* row, engine::Node* container) {
    // Without a container the row keeps the parent it was created with.
    if (row && container) row->SetParent(container);
}

}  // namespace

// Fills one friend row. The row is put into the list first, and parts are then looked up by name
// inside it. Its final place comes from the StackRows call that follows the controller's loop.
void FriendItem::Init(engine::Node* friendItemGo, const std::string& friendName, int floor, int avatar, int id) {
    auto* w = Control().view();
    Adopt(friendItemGo, w ? w->content : nullptr);
    SetPlayerText(Part<engine::Text>(friendItemGo, "friendNameTxt"), ShownName(id, friendName));
    if (auto* tower = Part<engine::Text>(friendItemGo, "friendTowerTxt"))
        tower->text = FormatText("FriendTower", std::to_string(floor));
    // Avatar 0 is shown as head 1. The mapped value is also handed to the delete button, so the
    // confirmation shows the same picture as the row.
    const int head = avatar == 0 ? 1 : avatar;
    SetSupervisorHead(Part<engine::Image>(friendItemGo, "friendHeadImg"), head);
    // The name is captured by copy: the button outlives this call, and the reference points into
    // friends data that a later reply may replace.
    Framework::UIUtils::ButtonAddListener(Part<Framework::MyButton>(friendItemGo, "deleteFriendBtn"),
                                          [id, head, friendName] { ClickDeleteFriendBtn(id, head, friendName); });
}

void FriendItem::ClickDeleteFriendBtn(int id, int avatar, const std::string& name) {
    auto* w = Control().view();
    if (!w) return;
    w->SetDeleteFriendActive(true);
    w->SetDeleteFriendData(id, avatar, name);
    // Keeps the id until the delete button is pressed. Opening the confirmation for another friend
    // overwrites it, so the last one chosen is the one deleted.
    Control().friendModel->friendIndex = id;
}

// Fills one application row. Name and remark both come from another player, so both go through
// SetPlayerText.
void ApplyFriendItem::Init(engine::Node* friendItemGo, const std::string& friendName, int avatar, int id,
                           const std::string& remarkMsg) {
    auto* w = Control().view();
    Adopt(friendItemGo, w ? w->applyContent : nullptr);
    SetSupervisorHead(Part<engine::Image>(friendItemGo, "friendHeadImg"), avatar);
    SetPlayerText(Part<engine::Text>(friendItemGo, "friendNameTxt"), ShownName(id, friendName));
    SetPlayerText(Part<engine::Text>(friendItemGo, "remarkMsgTxt"), remarkMsg);
    // The row travels with the id so that the reply can remove exactly this row;
    // ConfirmFriendRequest turns the pointer into a handle before it waits for the server.
    Framework::UIUtils::ButtonAddListener(Part<Framework::MyButton>(friendItemGo, "passBtn"),
                                          [friendItemGo, id] { ClickPassBtn(friendItemGo, id); });
    Framework::UIUtils::ButtonAddListener(Part<Framework::MyButton>(friendItemGo, "acceptedBtn"),
                                          [friendItemGo, id] { ClickAcceptedBtn(friendItemGo, id); });
}

// Mind the names: passBtn refuses the application (confirm is false) and acceptedBtn accepts it.
void ApplyFriendItem::ClickPassBtn(engine::Node* row, int id) { Control().ConfirmFriendRequest(id, false, row); }
void ApplyFriendItem::ClickAcceptedBtn(engine::Node* row, int id) { Control().ConfirmFriendRequest(id, true, row); }

// The paths must match the node names in the window's layout. deleteFriendGo lies beside Panel,
// not inside it, so switching tabs does not hide an open confirmation.
void UIFriend::BindMembers(Framework::UIBinder& b) {
    b.Bind(friendTitleTxt, "Panel/friendTitleTxt");
    b.Bind(friendTitleNum, "Panel/friendTitleNum");
    b.Bind(closeFriendViewBtn, "Panel/closeFriendViewBtn");
    b.Bind(setFriendBtn, "Panel/setFriendBtn");
    b.Bind(addFriendBtn, "Panel/addFriendBtn");
    b.Bind(applyFriendBtn, "Panel/applyFriendBtn");
    b.Bind(setFriendGo, "Panel/setFriendGo");
    b.Bind(content, "Panel/setFriendGo/content");
    b.Bind(noFriendMsgGo, "Panel/setFriendGo/noFriendMsgGo");
    b.Bind(addFriendGo, "Panel/addFriendGo");
    b.Bind(mySelfIDTxt, "Panel/addFriendGo/mySelfIDTxt");
    b.Bind(copyBtn, "Panel/addFriendGo/copyBtn");
    b.Bind(friendIDInput, "Panel/addFriendGo/friendIDInput");
    b.Bind(remarkInput, "Panel/addFriendGo/remarkInput");
    b.Bind(sendApplyBtn, "Panel/addFriendGo/sendApplyBtn");
    b.Bind(applyFriendGo, "Panel/applyFriendGo");
    b.Bind(applyContent, "Panel/applyFriendGo/applyContent");
    b.Bind(noApplyMsgGo, "Panel/applyFriendGo/noApplyMsgGo");
    b.Bind(deleteFriendGo, "deleteFriendGo");
    b.Bind(deleteFriendHeadImg, "deleteFriendGo/deleteFriendHeadImg");
    b.Bind(deleteFriendNameTxt, "deleteFriendGo/deleteFriendNameTxt");
    b.Bind(cancelDeleteBtn, "deleteFriendGo/cancelDeleteBtn");
    b.Bind(deleteBtn, "deleteFriendGo/deleteBtn");
}

void UIFriend::SetViewToControl() { Control().uiFriend = engine::Handle<UIFriend>(this); }

void UIFriend::Awake() {
    UIBase::Awake();
    using Framework::UIUtils;
    // The listeners below capture this helper by value, because it is a local that ends with
    // Awake.
    auto title = [this](const char* key) {
        if (friendTitleTxt) friendTitleTxt->text = Framework::Localization::Get(key);
    };
    UIUtils::ButtonAddListener(setFriendBtn, [this, title] {
        title("SetFriend");
        FriendGoSetActive(FriendGo::Set);
        // Opening this tab asks for the friends again; the rows already there stay until
        // SetFriendData rebuilds them.
        BuildTowerController::Instance().BuildTowerRequest(RequestState::FriendData);
    });
    UIUtils::ButtonAddListener(applyFriendBtn, [this, title] {
        title("ApplyFriend");
        FriendGoSetActive(FriendGo::Apply);
        // The rows and the "no applications" notice are updated when the reply comes, so until
        // then the panel shows what it last held.
        Control().FriendRequest();
    });
    UIUtils::ButtonAddListener(addFriendBtn, [this, title] {
        title("AddFriend");
        FriendGoSetActive(FriendGo::Add);
    });
    UIUtils::ButtonAddListener(closeFriendViewBtn, [this] {
        AdsSwitchConfig::CloseBanner(bannerAd);
        Framework::UIManager::Instance().CloseUIForms<UIFriend>();
    });
    UIUtils::ButtonAddListener(cancelDeleteBtn, [this] { SetDeleteFriendActive(false); });
    // friendIndex is read at the tap and not when the listener is added, so it names the friend
    // whose confirmation is open.
    UIUtils::ButtonAddListener(deleteBtn, [] { Control().DeleteFriendRequest(Control().friendModel->friendIndex); });
    UIUtils::ButtonAddListener(copyBtn, [this] {
        Framework::Message::Push("已复制!");
        // Without the label an empty text is copied.
        engine::Clipboard::Current().SetText(mySelfIDTxt ? mySelfIDTxt->text : std::string());
    });
    UIUtils::ButtonAddListener(sendApplyBtn, [this] { ClickSendApply(); });
    SetMySelfID();
}

void UIFriend::OnDestroy() {
    // Only the registered window clears the handle, so a late OnDestroy of an old window does not
    // disconnect a newer one.
    if (FriendController::HasInstance() && Control().uiFriend.Get() == this) Control().uiFriend = {};
}

void UIFriend::Refresh() {
    AdsSwitchConfig::SetBanner(bannerAd);
    // Selects the list tab whichever tab was open before. This call only switches panels and sends
    // no request.
    FriendGoSetActive(FriendGo::Set);
}

void UIFriend::SetMySelfID() {
    // The player's own id comes from the tower's model; 0 is shown while that model does not
    // exist.
    const int id = BuildTowerController::HasInstance() && BuildTowerController::Instance().buildTowerModel
                       ? BuildTowerController::Instance().Model().userID
                       : 0;
    if (mySelfIDTxt) mySelfIDTxt->text = std::to_string(id);
}

// Hides the three panels and enables the three tab buttons first, then reverses this for the
// chosen one. That way the previous tab need not be remembered, and one panel at most stays
// visible.
void UIFriend::FriendGoSetActive(FriendGo friendGo) {
    Show(setFriendGo, false);
    Show(addFriendGo, false);
    Show(applyFriendGo, false);
    for (auto* b : {setFriendBtn, addFriendBtn, applyFriendBtn})
        if (b) b->SetInteractable(true);
    engine::Node* panel = nullptr;
    Framework::MyButton* tab = nullptr;
    switch (friendGo) {
        case FriendGo::Set:
            panel = setFriendGo, tab = setFriendBtn;
            break;
        case FriendGo::Add:
            panel = addFriendGo, tab = addFriendBtn;
            break;
        case FriendGo::Apply:
            panel = applyFriendGo, tab = applyFriendBtn;
            break;
    }
    Show(panel, true);
    // Also keeps the open tab from being tapped again, which would repeat its request.
    if (tab) tab->SetInteractable(false);  // the selected look
}

void UIFriend::SetFriendCount(int curFriendCount, int allFriendCount) {
    if (friendTitleNum)
        friendTitleNum->text =
            FormatText("FriendCount", std::to_string(curFriendCount), std::to_string(allFriendCount));
}

void UIFriend::SetNoFriendMsgActive(bool on) { Show(noFriendMsgGo, on); }
void UIFriend::SetApplyFriendActive(bool on) { Show(noApplyMsgGo, on); }
void UIFriend::SetDeleteFriendActive(bool on) { Show(deleteFriendGo, on); }

void UIFriend::SetDeleteFriendData(int id, int avatar, const std::string& name) {
    SetSupervisorHead(deleteFriendHeadImg, avatar);
    // Goes through the same helpers as the row, so the name in the confirmation reads as it does
    // in the list.
    SetPlayerText(deleteFriendNameTxt, ShownName(id, name));
}

void UIFriend::ClearApplyFriendUIData() {
    if (friendIDInput) friendIDInput->SetText("");
    if (remarkInput) remarkInput->SetText("");
}

// Checks the typed id before anything is sent. An empty field tells the player; text that is not a
// number is only logged.
void UIFriend::ClickSendApply() {
    const std::string idText = friendIDInput ? friendIDInput->text() : std::string();
    if (idText.empty()) {
        Framework::Message::Push("好友ID不能为空!");
        return;
    }
    int id = 0;
    const auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    // Both tests are needed. "12a" parses as 12 without an error, but end stops at the "a" and the
    // input is rejected; a number too large for int is caught by the error code.
    if (error != std::errc() || end != idText.data() + idText.size()) {
        Framework::MyLog::LogError("好友ID不是数字: " + idText);
        return;
    }
    Control().SendApplyRequest(id, remarkInput ? remarkInput->text() : std::string());
}

// Places the visible rows from top to bottom in child order and leaves their x alone. Call it
// again whenever rows are added, hidden or removed, since positions are not kept up otherwise.
void UIFriend::StackRows(engine::Node* container) {
    if (!container) return;
    float y = 0;
    for (int i = 0; i < container->ChildCount(); ++i) {
        engine::Node* row = container->Child(i);
        if (row->IsDestroyPending() || !row->ActiveSelf()) continue;
        // y counts downwards and is negated for the anchor: three rows of height 100 land at 0,
        // -112 and -224.
        row->rect().anchoredPosition = {row->rect().anchoredPosition.x, -y};
        y += row->rect().sizeDelta.y + kRowGap;
    }
}

}  // namespace Game
