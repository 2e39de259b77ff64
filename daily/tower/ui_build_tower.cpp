/*
 * Draws the tower window: a list of floors before a background list, with bars at top and bottom
 * for either the own tower or a friend's. Button presses become controller requests or model
 * calls, and the two cached entry lists are what the loop lists draw, so a changed cache shows
 * once SetLoopListView has run. Cells are reused while scrolling, so a cell is reset before it is
 * filled, and the last building progress is kept for cells filled later. The window holds the
 * asset request of the current crown until another crown replaces it or the window closes or is
 * destroyed.
 */
#include "daily/tower/ui_build_tower.h"

#include <cmath>
#include <cstdio>

#include "config/config_helper.h"
#include "daily/friends/friend_controller.h"
#include "daily/friends/ui_friend.h"
#include "daily/tower/build_tower_controller.h"
#include "engine/core/node.h"
#include "framework/asset_helpers.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/audio_manager.h"
#include "framework/media/fx_manager.h"
#include "framework/system_control.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_description.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/player_system.h"
#include "player/text_format.h"
#include "player/ui_services.h"

namespace Game {
namespace {

using Framework::Part;
using Framework::Show;

constexpr float kFloorHeight = 113;  // one entry of the tower list
constexpr float kHeadStep = 130;     // one head of the friend bar
constexpr int kCellChildren = 2;     // the floor label and the progress of a tower cell

BuildTowerModel& Model() { return BuildTowerController::Instance().Model(); }

// The normalised scroll position of a list (0 at its first line).
float Normalised(const engine::LoopList& list) {
    // A list that fits its view has no scroll range, so it counts as being at its first line
    // instead of dividing by zero.
    const float max = list.MaxScrollPosition();
    return max > 0 ? list.ScrollPosition() / max : 0;
}

}  // namespace

// A player without a name is shown by the id, so id 42 with an empty name gives "42".
std::string ShownName(int id, const std::string& name) { return name.empty() ? std::to_string(id) : name; }

// Avatar 0 means that none was chosen and takes the picture of supervisor row 1. A missing table,
// row or picture clears the image, so a reused head cannot keep the previous face.
void SetSupervisorHead(engine::Image* image, int avatar) {
    if (!image) return;
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = tables ? tables->GetSupervisorByid(avatar == 0 ? 1 : avatar) : nullptr;
    const engine::Sprite* picture = row ? Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->resultImg) : nullptr;
    // A head without a supervisor row stays empty.
    image->sprite = picture ? *picture : engine::Sprite{};
}

// Fills the first {0} and the first {1} of a localised text. A placeholder the text lacks is
// skipped, so callers with one value can pass it alone.
std::string FormatText(std::string_view key, const std::string& first, const std::string& second) {
    std::string text = Framework::Localization::Get(key);
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, first);
    if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, second);
    return text;
}

// Looks the parts up by their node names in the cell, so these paths have to match the cell's
// layout. The result only points into the cell and is made anew for each use; the setters accept
// missing parts.
BuildTowerItem BuildTowerItem::Of(engine::Node* cell) {
    return {cell ? cell->Find("scheduleGo") : nullptr, Part<engine::Text>(cell, "txtCurNum"),
            Part<engine::Text>(cell, "scheduleGo/txtSchedule"), Part<engine::Image>(cell, "scheduleGo/imgCurSchedule")};
}

void BuildTowerItem::SetCurNum(const std::string& text) {
    if (txtCurNum) txtCurNum->text = text;
}
void BuildTowerItem::SetScheduleGoActive(bool on) { Show(scheduleGo, on); }

// Both numbers are shown without decimals and the bar gets their ratio: 3 of 8 gives "3/8" and a
// fill of 0.375.
void BuildTowerItem::SetSchedule(float curTower, float allTower) {
    char text[48];
    std::snprintf(text, sizeof(text), "%.0f/%.0f", curTower, allTower);
    if (txtSchedule) txtSchedule->text = text;
    // No helps needed: an empty bar rather than a division by zero.
    if (imgCurSchedule) imgCurSchedule->SetFillAmount(allTower > 0 ? curTower / allTower : 0);
}

FriendTowerItem FriendTowerItem::Of(engine::Node* head) {
    return {head ? head->Find("maskGo") : nullptr, head ? head->Find("selectGo") : nullptr,
            Part<engine::Text>(head, "friendNameTxt"), Part<engine::Image>(head, "headImg")};
}

void FriendTowerItem::SetHeadImg(int avatar) { SetSupervisorHead(headImg, avatar); }
void FriendTowerItem::SetMaskActive(bool on) { Show(maskGo, on); }
void FriendTowerItem::SetFriendNameTxt(int id, const std::string& name) {
    if (!friendNameTxt) return;
    friendNameTxt->richText = false;  // another player's text shows as typed
    friendNameTxt->text = ShownName(id, name);
}

// The strings are node paths in the window's layout. Parts under topSelfGo, bottomSelfGo,
// topFriendGo or bottomFriendGo appear and vanish with that parent; friendBtn lies outside them,
// which is why SetTopActive switches it by itself.
void UIBuildTower::BindMembers(Framework::UIBinder& b) {
    b.Bind(closeBtn, "closeBtn");
    b.Bind(explainBtn, "explainBtn");
    b.Bind(friendBtn, "friendBtn");
    b.Bind(mLoopListViewBG, "mLoopListViewBG");
    b.Bind(mLoopListView, "mLoopListView");
    b.Bind(maskImg, "maskImg");
    b.Bind(topSelfGo, "topSelfGo");
    b.Bind(earningTrans, "topSelfGo/earningTrans");
    b.Bind(txtCurEarningMsg, "topSelfGo/earningTrans/txtCurEarningMsg");
    b.Bind(buildTowerEffectEndTrans, "topSelfGo/buildTowerEffectEndTrans");
    b.Bind(topFriendGo, "topFriendGo");
    b.Bind(topFriendContent, "topFriendGo/topFriendContent");
    b.Bind(txtTowerTitle, "topFriendGo/txtTowerTitle");
    b.Bind(bottomSelfGo, "bottomSelfGo");
    b.Bind(buildTowerBtn, "bottomSelfGo/buildTowerBtn");
    b.Bind(friendTowerBtn, "bottomSelfGo/friendTowerBtn");
    b.Bind(bottomFriendGo, "bottomFriendGo");
    b.Bind(helpBtn, "bottomFriendGo/helpBtn");
    b.Bind(helpNumTxt, "bottomFriendGo/helpNumTxt");
    b.Bind(selfTowerBtn, "bottomFriendGo/selfTowerBtn");
    b.Bind(buildTowerEffectStartTrans, "buildTowerEffectStartTrans");
}

// The controller reaches the window through this handle; OnDestroy takes it back.
void UIBuildTower::SetViewToControl() {
    BuildTowerController::Instance().uiBuildTower = engine::Handle<UIBuildTower>(this);
}

void UIBuildTower::Awake() {
    UIBase::Awake();
    SetTopActive(true);
    using Framework::UIUtils;
    UIUtils::ButtonAddListener(closeBtn, [this] { Close(); });
    UIUtils::ButtonAddListener(explainBtn,
                               [] { Framework::UIDescription::Show(TolvaneConfig::DescriptionType::BuildTower); });
    // The friends window is opened before the request, so it is already there when the reply
    // comes.
    UIUtils::ButtonAddListener(friendBtn, [] {
        Framework::UIManager::Instance().ShowUIForms<UIFriend>();
        BuildTowerController::Instance().BuildTowerRequest(RequestState::FriendData);
    });
    // No request is sent here: the view is built from the friends data the model already holds,
    // which Refresh asks for.
    UIUtils::ButtonAddListener(friendTowerBtn, [] { Model().BuildTowerFriendData(); });
    UIUtils::ButtonAddListener(selfTowerBtn, [this] {
        BuildTowerController::Instance().BuildTowerRequest(RequestState::SelfRequest);
        if (txtTowerTitle) txtTowerTitle->text.clear();
    });
    UIUtils::ButtonAddListener(buildTowerBtn, [this] {
        // Off before the request: a reply without answer turns it on again.
        if (buildTowerBtn) buildTowerBtn->SetInteractable(false);
        BuildTowerController::Instance().BuildSelfTowerRequest();
    });
    // The crown's asset path comes from the general table. Without the table or the row it stays
    // empty, and SetTowerData then makes no crown.
    if (const auto* tables = TolvaneConfig::ConfigHelper::tableConfig())
        if (const auto* cfg = tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::BuildTower))
            _spinePath = cfg->String_Arg3;
    listeners_.Add(Framework::EventMsgType::TowerBuilding,
                   Framework::CallBack<float, float>(this, &UIBuildTower::OnTowerBuilding));
}

void UIBuildTower::OnDestroy() {
    listeners_.Clear();
    if (_assetRequestTower) Framework::UnLoadAssetList({_assetRequestTower});
    _assetRequestTower = nullptr;
    // The handle is cleared only while it still points at this window, so a newer window that has
    // registered itself keeps its place. The controller may already be gone when the window is
    // destroyed.
    if (BuildTowerController::HasInstance() && BuildTowerController::Instance().uiBuildTower.Get() == this)
        BuildTowerController::Instance().uiBuildTower = {};
}

void UIBuildTower::Refresh() {
    if (!BuildTowerController::HasInstance() || !BuildTowerController::Instance().buildTowerModel) return;
    // From 6 floors on the view goes to the crown instead of the foot. An empty cache means there
    // is no tower to scroll yet.
    if (!_cacheTowerLst.empty() && Model().Tower >= 6) RefreshTower();
    // Asked for on each refresh, so that the friend view, which opens without a request, has
    // recent data.
    BuildTowerController::Instance().BuildTowerRequest(RequestState::FriendData);
    SetTopActive(true);
    if (txtTowerTitle) txtTowerTitle->text.clear();
    UIServices::SetStateMachine();
    if (FriendController::HasInstance()) FriendController::Instance().ApplyFriendFlagRequest();
}

void UIBuildTower::Update() {
    // The backgrounds scroll with a tall tower.
    if (BuildTowerController::HasInstance() && BuildTowerController::Instance().buildTowerModel &&
        Model().curTowerNum > 6 && mLoopListView && mLoopListViewBG)
        mLoopListViewBG->SetScrollPosition(Normalised(*mLoopListView) * mLoopListViewBG->MaxScrollPosition());
}

// The fill callback is set before the count, so cells created for the new count can already be
// filled. ShowFoot follows because the scroll range depends on the number of entries.
void UIBuildTower::InitLoopListView() {
    if (!mLoopListView) return;
    mLoopListView->onFill = [this](engine::Node* cell, int index) { OnGetItemByIndex(cell, index); };
    mLoopListView->SetItemCount(static_cast<int>(_cacheTowerLst.size()));
    ShowFoot();
}

void UIBuildTower::InitLoopListViewBG() {
    if (!mLoopListViewBG) return;
    mLoopListViewBG->onFill = [this](engine::Node* cell, int index) { OnGetItemBGByIndex(cell, index); };
    mLoopListViewBG->SetItemCount(static_cast<int>(_cacheTowerBGLst.size()));
    ShowFoot();
}

// Used when the cached lists have changed. The counts come first because they set the scroll range
// ShowFoot needs; the refresh at the end redraws visible cells, whose entries may differ even if
// the count is the same.
void UIBuildTower::SetLoopListView() {
    if (mLoopListView) mLoopListView->SetItemCount(static_cast<int>(_cacheTowerLst.size()));
    if (mLoopListViewBG) mLoopListViewBG->SetItemCount(static_cast<int>(_cacheTowerBGLst.size()));
    ShowFoot();
    if (mLoopListView) mLoopListView->RefreshCells();
    if (mLoopListViewBG) mLoopListViewBG->RefreshCells();
}

void UIBuildTower::ShowFoot() {
    // The lists start at the tower's foot, at the bottom of the view.
    for (engine::LoopList* list : {mLoopListView, mLoopListViewBG})
        if (list) list->SetScrollPosition(list->MaxScrollPosition());
}

void UIBuildTower::RefreshTower() {
    // To the end of the tower: its crown at the top of the view.
    for (engine::LoopList* list : {mLoopListView, mLoopListViewBG})
        if (list) list->SetScrollPosition(0);
}

// An index that maps to no cached entry leaves the cell untouched, which covers a cell asked for
// after the cache has shrunk.
void UIBuildTower::OnGetItemByIndex(engine::Node* cell, int listIndex) {
    const int entry = EntryOfCell(listIndex);
    if (entry < 0 || entry >= static_cast<int>(_cacheTowerLst.size())) return;
    SetTowerData(cell, entry);
}

void UIBuildTower::OnGetItemBGByIndex(engine::Node* cell, int listIndex) {
    // The background entries are stored from the foot upwards while the list counts from the top.
    // With 13 entries, list index 0 shows entry 12 and list index 12 shows entry 0.
    const int entry = static_cast<int>(_cacheTowerBGLst.size()) - 1 - listIndex;
    if (entry < 0 || entry >= static_cast<int>(_cacheTowerBGLst.size())) return;
    if (auto* image = cell->GetComponent<engine::Image>()) {
        const auto& data = _cacheTowerBGLst[static_cast<std::size_t>(entry)];
        image->sprite = data.sprite.value_or(engine::Sprite{});
    }
}

// Clears what the cell's last use left (tint, label, progress, crown) and then sets what the
// entry's state needs. Children 0 and 1 belong to the cell itself; those from index 2 on are
// removed, last first, so that the remaining indexes stay valid. The caller has checked
// towerIndex.
void UIBuildTower::SetTowerData(engine::Node* itemTower, int towerIndex) {
    auto* image = itemTower->GetComponent<engine::Image>();
    if (image) image->color = engine::Color::White();
    BuildTowerItem item = BuildTowerItem::Of(itemTower);
    item.SetCurNum("");
    item.SetScheduleGoActive(false);
    // A crown left from an earlier use of this cell goes.
    for (int i = itemTower->ChildCount() - 1; i >= kCellChildren; --i)
        engine::Node::DestroyImmediate(itemTower->Child(i));

    const auto& data = _cacheTowerLst[static_cast<std::size_t>(towerIndex)];
    switch (data.towerState) {
        case TowerState::Top:
            item.SetCurNum(FormatText("BuildTowerNum", std::to_string(Model().curTowerNum)));
            break;
        // The entry with the crown: the cell's own picture is made transparent and the crown node
        // is drawn in its place. The progress comes from the last TowerBuilding event, as this
        // cell may be filled long after it.
        case TowerState::Spine: {
            item.SetScheduleGoActive(true);
            item.SetSchedule(curTower_, allTower_);
            if (image) image->color = engine::Color::Clear();
            engine::AssetRequestPtr request;
            if (engine::Node* crown =
                    _spinePath.empty() ? nullptr : Framework::InstantiateAssets(_spinePath, request)) {
                crown->SetParent(itemTower);
                crown->rect().localScale = {1, 1};
                crown->rect().anchoredPosition = {0, -85};
                // The previous crown's request is released only after the new crown exists, and
                // the new one takes its place, so the window never keeps more than one. If no
                // crown could be made, the old request stays until the window closes.
                if (_assetRequestTower) Framework::UnLoadAssetList({_assetRequestTower});
                _assetRequestTower = request;
            }
            break;
        }
        // A spacer keeps its place in the list but must not show as a white box.
        case TowerState::None:
            if (image) image->color = engine::Color::Clear();
            break;
        case TowerState::Normal:
        case TowerState::Bottom:
            break;
    }
    if (!image) return;
    image->sprite = data.sprite.value_or(engine::Sprite{});
    // Only a real picture sets the size; an entry without one leaves the cell's size as it is.
    if (data.sprite) image->SetNativeSize();
}

// Keeps the numbers for cells filled later and updates the present cells at once. Cells other than
// the crown's get the text too, but it stays unseen because their scheduleGo is off.
void UIBuildTower::OnTowerBuilding(float curTower, float allTower) {
    curTower_ = curTower;
    allTower_ = allTower;
    if (!mLoopListView) return;
    for (const auto& [index, cell] : mLoopListView->Cells())
        if (engine::Node* n = cell.Get()) BuildTowerItem::Of(n).SetSchedule(curTower, allTower);
}

// True shows the own tower's bars, false the friend's; the two sets are never visible together.
void UIBuildTower::SetTopActive(bool isActive) {
    Show(topSelfGo, isActive);
    Show(bottomSelfGo, isActive);
    if (friendBtn) Show(friendBtn->node(), isActive);
    Show(topFriendGo, !isActive);
    Show(bottomFriendGo, !isActive);
}

// Shows the player's stored income raise as a percentage, or that of 0 while there is no player
// system.
void UIBuildTower::SetCurAddition() {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    const float addition = player ? player->Player().towerAddition : 0;
    if (txtCurEarningMsg) txtCurEarningMsg->text = PercentText(addition);
}

void UIBuildTower::SetBuildTowerEffectData() {
    if (!buildTowerEffectStartTrans) return SetCurAddition();
    const int tower = Model().Tower;
    // The effect starts beside the new floor while the tower is low: 2 floors give (2 + 2) * 113 =
    // 452. From 6 floors on the start is fixed at 565, since the list then scrolls and the height
    // no longer follows the floor count.
    buildTowerEffectStartTrans->rect().anchoredPosition = {0, tower <= 5 ? (tower + 2) * kFloorHeight : 565.0f};
    // The label shows the new raise when the effect lands; without effects, at once.
    auto* fx = Framework::FXManager::Instance();
    if (fx && fx->ResEfx && buildTowerEffectEndTrans)
        fx->DoFlyBuildTowerEffect(buildTowerEffectStartTrans->rect().WorldPosition(), buildTowerEffectEndTrans);
    else
        SetCurAddition();
}

// Runs when the flying effect arrives, and so is where the label that SetBuildTowerEffectData left
// unchanged gets its new value.
void UIBuildTower::BuildTowerShake() {
    if (auto* fx = Framework::FXManager::Instance()) fx->Shake(earningTrans);
    SetCurAddition();
}

void UIBuildTower::SetHelpNum(int helpNum) {
    if (helpNumTxt) helpNumTxt->text = FormatText("HelpFriendNum", std::to_string(helpNum));
}

void UIBuildTower::SetFriendTowerTitle(const std::string& txtTitle) {
    if (!txtTowerTitle) return;
    txtTowerTitle->richText = false;  // a friend's name shows as typed
    txtTowerTitle->text = FormatText("FriendTowerTitle", txtTitle);
}

void UIBuildTower::SetHelpBtnActive(bool on) {
    if (helpBtn) helpBtn->SetInteractable(on);
}

// Places one head in the friend bar, 130 units per index, so index 2 sits at x = 260. The mask
// covers a friend who cannot be helped now. The help button is switched off here, so
// InitFriendData has to come after the last head or its setting is lost.
void UIBuildTower::SetFriendData(engine::Node* friendGo, int avatar, int id, int index, const std::string& name,
                                 bool isCanBuild) {
    friendGo->SetParent(topFriendContent);
    friendGo->rect().anchoredPosition = {index * kHeadStep, 0};
    FriendTowerItem head = FriendTowerItem::Of(friendGo);
    head.SetMaskActive(!isCanBuild);
    SetHelpBtnActive(false);
    head.SetHeadImg(avatar);
    head.SetFriendNameTxt(id, name);
    // The click keeps its own copies of the friend's values. Help target and title are set after
    // ClickFriendHead, so whatever its rebuild of the view wrote there is replaced by the clicked
    // friend.
    Framework::UIUtils::ButtonAddListener(friendGo->GetComponent<Framework::MyButton>(),
                                          [this, index, isCanBuild, id, name] {
                                              ClickFriendHead(index, isCanBuild);
                                              SetHelpBtn(id);
                                              SetFriendTowerTitle(ShownName(id, name));
                                          });
}

// Selects the first friend without a click: index 0, with the help button, its target and the
// title taken from the values passed in.
void UIBuildTower::InitFriendData(int id, const std::string& name, bool isCanBuild) {
    Model().friendIndex = 0;
    SetHelpBtnActive(isCanBuild);
    SetHelpBtn(id);
    SetFriendTowerTitle(ShownName(id, name));
}

void UIBuildTower::ClickFriendHead(int index, bool isCanBuild) {
    // The index is set first because BuildTowerFriendData shows the tower of the friend at
    // friendIndex. The button's state is set last, since building heads switches it off.
    Model().friendIndex = index;
    Model().BuildTowerFriendData();
    SetHelpBtnActive(isCanBuild);
}

// Binds the help button to one friend's id, so it has to be called again whenever another friend
// is selected.
void UIBuildTower::SetHelpBtn(int id) {
    Framework::UIUtils::ButtonAddListener(helpBtn, [this, id] {
        // Off before the request: a refusal for no helps left turns it on again.
        SetHelpBtnActive(false);
        BuildTowerController::Instance().HelpFriendRequest(id);
    });
}

// Destroyed heads remain children until the frame ends, so ChildCount does not drop during the
// loop, and new heads added in the same frame stand beside the hidden old ones.
void UIBuildTower::ClearFriendHeads() {
    if (!topFriendContent) return;
    for (int i = topFriendContent->ChildCount() - 1; i >= 0; --i) {
        engine::Node* head = topFriendContent->Child(i);
        head->SetActive(false);  // hidden at once, gone at the end of the frame
        engine::Node::Destroy(head);
    }
}

void UIBuildTower::Close() {
    Framework::UIManager::Instance().CloseUIForms<UIBuildTower>();
    if (auto* audio = Framework::AudioManager::Instance()) audio->ChangeMainMusic();
    if (_assetRequestTower) Framework::UnLoadAssetList({_assetRequestTower});
    // Emptied so that OnDestroy, which releases the same request, does not release it a second
    // time.
    _assetRequestTower = nullptr;
    Model().UnloadFriendAsset();
}

}  // namespace Game
