/*
 * Runs a supervisor's wardrobe window: a carousel of skins, a large figure that previews the
 * selected one, and buttons to buy or wear it. Refresh loads the skins and prices, builds the
 * figure, fills the list and starts a task that selects the worn skin a frame later. Dragging and
 * tapping both end in a new curSkinIndex, from which the figure and the buttons are redrawn. List
 * indexes run one ahead of skin positions, because a hidden filler card stands at each end. Cells
 * are recycled, so cards are reached through handles that are checked against their present index.
 */
#include "supervisors/ui/ui_skin_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/config_helper.h"
#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/asset_helpers.h"
#include "framework/const_define.h"
#include "framework/event_center.h"
#include "framework/event_msg_type.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/spine_tools.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_model.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_figure.h"
#include "supervisors/ui/skin_controller.h"
#include "supervisors/ui/skin_snap.h"

namespace Game {
namespace {

using Framework::Part;
using Framework::Show;

using Framework::UIUtils;

// Without a sprite the image keeps the picture it had, unlike SetCardPicture below, which hides
// it.
void SetPicture(engine::Image* image, const engine::Sprite* sprite) {
    if (image && sprite) UIUtils::ChangeSpriteToImage(image, sprite);
}
// A card's picture shows only when there is one: an image without a sprite would be a blank
// white square.
void SetCardPicture(engine::Image* image, const engine::Sprite* sprite) {
    if (!image) return;
    if (sprite) image->sprite = *sprite;
    image->color = sprite ? engine::Color::White() : engine::Color::Clear();
}
// A skin counts as owned only when its entry exists and is true; a missing entry and a false one
// read the same.
bool Owns(const Supervisor& s, int skinID) {
    auto it = s.skins.find(skinID);
    return it != s.skins.end() && it->second;
}
// Null until the controller has its model, so callers test the result before using it.
UISupervisorModel* Roster() { return SupervisorController::Instance().supervisorModel.get(); }

// The carousel's cards shrink to 70 % as they leave the centre.
constexpr float kShrinkDistance = 450;
// The scale is 1 - distance / 450, so this floor is reached 135 units from the centre, and cards
// farther out stay at it.
constexpr float kSmallest = 0.7f;

}  // namespace

// A skin that is not normal is shown by its item's picture, provided the item is in the table.
// Normal skins, unknown ids and skins without an item row fall back to the supervisor's building
// photo. The result is null when the supervisor has no config row, and callers must allow for
// that.
const engine::Sprite* SkinPicture(const Supervisor& supervisor, int skinID) {
    const auto* row = SkinController::Instance().GetSupervisorSkinDefine(skinID);
    if (row && row->skinType != TolvaneConfig::skinType::normal) {
        auto* t = TolvaneConfig::ConfigHelper::tableConfig();
        if (t && t->GetItemByid(row->SkinID_Item))
            return Framework::AtlasMgr::Instance().GetSpriteByItemID(row->SkinID_Item);
    }
    const auto* spvsr = SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(supervisor.ID);
    return spvsr ? Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&spvsr->buildingPhoto) : nullptr;
}

// ---- a card ----

void SkinItem::Init() {
    // The other methods call Init too, so a cell can be filled before its own Awake has run.
    if (ready_) return;
    ready_ = true;
    engine::Node* root = node();
    selfBtn = Part<Framework::MyButton>(root, "selfBtn");
    contentRootObj = Part<engine::CanvasGroup>(root, "contentRootObj");
    skinSkeleton = Part<engine::Image>(root, "contentRootObj/skinSkeleton");
    mask = root->Find("contentRootObj/mask");
    SkinPropertyObj = root->Find("contentRootObj/SkinPropertyObj");
    SkinPropertyTxt = Part<engine::Text>(root, "contentRootObj/SkinPropertyObj/SkinPropertyTxt");
    redDotImage = root->Find("contentRootObj/redDotImage");
}

// itemIndex is the position in the list, fillers included, not the position in skinIDs: the first
// skin's card has index 1.
void SkinItem::AddListener(int itemIndex) {
    Init();
    index = itemIndex;
    UIUtils::ButtonAddListener(selfBtn, [this] { OnSelfBtnClicked(); });
}

void SkinItem::RemoveListener() {
    Init();
    if (!selfBtn) return;
    // Both the event's listeners and clickAction are emptied, so a cell reused as a filler does
    // not answer taps for the skin it showed before.
    selfBtn->onClick.RemoveAllListeners();
    selfBtn->clickAction = nullptr;
}

// The card keeps no pointer to the window. It goes through the handle that SetViewToControl stored
// and does nothing if that yields null.
void SkinItem::OnSelfBtnClicked() {
    if (auto* view = SkinController::Instance().SkinView.Get()) view->OnJumpBtnClicked(index);
}

void SkinItem::SetSkeleton(const Supervisor& supervisor, const std::string& name, int id) {
    Init();
    skinName = name;
    skinID = id;
    SetCardPicture(skinSkeleton, SkinPicture(supervisor, id));
    const auto* row = SkinController::Instance().GetSupervisorSkinDefine(id);
    // A skin without a define row counts as having no bonus, which also keeps row from being read
    // below when it is null. A PropertyAdd of 5 ends the label with "5 %".
    const bool bonus = row && row->skinType != TolvaneConfig::skinType::normal;
    Show(SkinPropertyObj, bonus);
    if (bonus && SkinPropertyTxt) SkinPropertyTxt->text = "全属性加成" + std::to_string(row->PropertyAdd) + " %";
}

void SkinItem::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<SkinItem>();
        });
}

// ---- the window ----

void UISkinView::BindMembers(Framework::UIBinder& b) {
    b.Bind(backBtn, "backBtn");
    b.Bind(buyBtn, "buyBtn");
    b.Bind(changeBtn, "changeBtn");
    b.Bind(spineRoot, "spineRoot");
    b.Bind(figure, "Panel/spineRoot/figure");
    b.Bind(wearedReminder, "wearedReminder");
    b.Bind(cost, "cost");
    b.Bind(costImage, "costImage");
    b.Bind(loopListNode, "loopListView");
    b.Bind(txtDiamond, "txtDiamond");
    b.Bind(txtPiece, "txtPiece");
    b.Bind(BgImage, "BgImage");
}

// Lets the cards find this window: SkinItem::OnSelfBtnClicked sends its taps through this handle.
void UISkinView::SetViewToControl() { SkinController::Instance().SkinView = engine::Handle<UISkinView>(this); }

void UISkinView::Awake() {
    UIBase::Awake();
    // LoadSkinsData yields no skins without the model, so it has to exist before the first
    // Refresh.
    if (!SkinController::Instance().SkinModel) SkinController::Instance().Init();
    UIUtils::ButtonAddListener(backBtn, [this] { OnBackBtnClicked(); });
    UIUtils::ButtonAddListener(buyBtn, [this] { OnBuyBtnClicked(); });
    UIUtils::ButtonAddListener(changeBtn, [this] { OnChangeBtnClicked(); });
    if (engine::Node* curtain = node()->Find("Panel/Curtain/CurtainSkeleton"))
        curtainSkeleton = curtain->GetComponent<engine::Skeleton>();
    if (loopListNode) {
        loopListView = loopListNode->AddComponent<engine::LoopList>();
        loopListView->content = engine::Handle<engine::Node>(loopListNode->FindChild("Content"));
        loopListView->axis = engine::LoopList::Axis::Horizontal;
        // Three cards across: the selected one in the middle.
        loopListView->itemSize = {loopListNode->rect().size().x / 3, loopListNode->rect().size().y};
        // With one item per page, page k puts item k at the left edge and item k + 1 in the
        // middle. Skin k is item k + 1, so scrolling to page k centres skin k.
        loopListView->snapToPage = true;
        loopListView->itemsPerPage = 1;
        loopListView->onFill = [this](engine::Node* cell, int index) { OnGetItemByIndex(cell, index); };
        loopListView->onEndDrag.AddListener([this] { OnEndDrag(); });
    }
}

void UISkinView::Refresh() {
    // The background picture, read for as long as the window shows.
    if (BgImage) {
        if (auto bg = Framework::PictureSprite(Framework::ConstDefine::UISkinViewBG)) {
            bgAssetRequest = *bg;
            BgImage->sprite = *bg;
            BgImage->color = engine::Color::White();
        }
    }
    OpenCurtain();
    LoadSkinsData();
    // The large figure: the supervisor, whose skin follows the card selected.
    figureSkeleton = nullptr;
    if (_supervisor && figure) {
        // The figure of an earlier opening goes first; figureSkeleton was set to null above
        // because it pointed into these children.
        Framework::UIUtils::ClearAllChildren(figure->node());
        figure->color = engine::Color::Clear();
        if (engine::Node* made = MakeSupervisorFigure(*_supervisor, figure->node())) {
            made->rect().localScale = {1.4f, 1.4f};
            figureSkeleton = made->GetComponent<engine::Skeleton>();
        }
    }
    // Follows the building of the figure, since it dresses figureSkeleton in the worn skin.
    SetCurrentDisplaySkin();
    // One card per skin and a filler at each end; supervisors of other skin counts are served too.
    offsetRight = static_cast<int>(skinIDs.size());
    // Sized before the list gets its count, because filling a cell writes into _skinItems at the
    // skin's position. Four skins make six items: 1 to 4 are skins, 0 and 5 are fillers.
    _skinItems.assign(skinIDs.size(), {});
    if (loopListView) loopListView->SetItemCount(static_cast<int>(skinIDs.size()) + 2 * offsetLeft);
    RefreshSkinItems();
    // Forgets the selection of an earlier opening. Otherwise OnJumpBtnClicked could take the worn
    // skin as already selected and return early, leaving the buttons hidden by ClearBtnState.
    curSkinIndex = -1;
    ClearBtnState();
    // A selection task left from an earlier Refresh would otherwise run beside the new one.
    selecting_.Stop();
    selecting_ = StartTask(DelaySetSelected());
    TitleRefresh();
}

void UISkinView::OpenCurtain() {
    if (!curtainSkeleton) {
        Framework::MyLog::LogError("未找到窗帘组件");
        return;
    }
    // The end of the previous opening switched this node off, so it is switched on before the
    // animation is started again.
    curtainSkeleton->node()->SetActive(true);
    curtainSkeleton->Initialize();
    playTrack = curtainSkeleton->SetAnimation(0, "animation", false);
    // Its caption goes as the curtains part, rather than float over the stage.
    if (auto* caption = Framework::Part<engine::Text>(curtainSkeleton->node(), "Text")) {
        // A fade still running from an earlier opening would go on lowering the alpha that is set
        // back to full here.
        engine::Tweens::Kill(caption);
        caption->color.a = 255;
        engine::Tweens::Fade(caption, 0, kCaptionFadeSeconds);
    }
    // Opened, the curtain is out of the way.
    engine::Handle<engine::Node> curtain(curtainSkeleton->node());
    // The callback holds a handle rather than a raw pointer, as the animation may end after the
    // node is gone.
    if (playTrack)
        playTrack->Complete = [curtain](engine::TrackEntry&) {
            if (auto* n = curtain.Get()) n->SetActive(false);
        };
}

void UISkinView::LoadSkinsData() {
    _supervisor = SkinController::Instance().GetSupervisor();
    skinIDs.clear();
    costItems.clear();
    if (!_supervisor || !SkinController::Instance().SkinModel) return;
    skinIDs = SkinController::Instance().SkinModel->GetSkinsIDBySpvsrID(_supervisor->ID);
    // costItems runs parallel to skinIDs. A skin without a cost item still gets a default entry,
    // so that curSkinIndex picks the right price in both SetBtnState and OnBuyBtnClicked.
    for (int id : skinIDs)
        costItems.push_back(
            SkinController::Instance().SkinModel->GetCostItemBySkinID(id).value_or(TolvaneConfig::RewardItem{}));
}

void UISkinView::SetCurrentDisplaySkin() {
    if (!_supervisor) return;
    RefreshCurrentSpine(_supervisor->CurSkinId);
}

void UISkinView::RefreshSkinItems() {
    if (!_supervisor) return;
    // Here k is the position in skinIDs. Skins without a card at the moment are skipped;
    // OnGetItemByIndex dresses them when the list brings them in.
    for (std::size_t k = 0; k < _skinItems.size() && k < skinIDs.size(); ++k) {
        SkinItem* item = CardOfSkin(static_cast<int>(k));
        if (!item) continue;
        item->SetSkeleton(*_supervisor, SkinController::Instance().SkinModel->GetSkinNameBySkinID(skinIDs[k]),
                          skinIDs[k]);
        Show(item->mask, !Owns(*_supervisor, skinIDs[k]));
        // Without a roster the type is an empty optional, which compares unequal to swim, so the
        // check is skipped.
        auto type = Roster() ? Roster()->GetSkinTypeBySkinID(skinIDs[k]) : std::nullopt;
        if (type == TolvaneConfig::skinType::swim) SkinController::CheckTargetBuySkinState(*item, *_supervisor);
    }
}

void UISkinView::TitleRefresh() {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    if (!player) return;
    if (txtDiamond) txtDiamond->text = std::to_string(player->GetDiamond());
    if (txtPiece) txtPiece->text = std::to_string(player->Player().FragmentNum);
}

// Called by the list whenever a cell is given an item. The cell may come from another position, so
// each branch sets the listener, index and alpha again instead of relying on what the cell held.
void UISkinView::OnGetItemByIndex(engine::Node* cell, int index) {
    auto* item = cell ? cell->GetComponent<SkinItem>() : nullptr;
    if (!item) return;
    item->Init();
    if (!_supervisor) {
        Framework::MyLog::LogError("没有主管信息！无法读取皮肤！");
        if (item->contentRootObj) item->contentRootObj->alpha = 0;  // no skin to show: no blank card
        return;
    }
    // Fillers turn transparent but keep their slot, which lets the first and last skins reach the
    // middle. With four skins, items 0 and 5 end here, while item 3 goes on as k = 2.
    if (index < offsetLeft || index > offsetRight) {
        item->RemoveListener();
        // Recorded for fillers too: if this cell last showed skin 0 as item 1, CardOfSkin(0) now
        // sees index 0 and no longer returns it.
        item->index = index;
        if (item->contentRootObj) item->contentRootObj->alpha = 0;
        return;
    }
    const int k = index - offsetLeft;
    item->AddListener(index);
    if (item->contentRootObj) item->contentRootObj->alpha = 1;
    const int id = skinIDs[static_cast<std::size_t>(k)];
    item->SetSkeleton(*_supervisor, SkinController::Instance().SkinModel->GetSkinNameBySkinID(id), id);
    const bool owned = Owns(*_supervisor, id);
    Show(item->mask, !owned);
    // Cleared before the checks below, as a recycled cell may still show the dot of its last skin.
    Show(item->redDotImage, false);
    if (owned) {
        SkinController::CheckSpvsrTargetSkinWearState(*item, *_supervisor, id);
    } else if (Roster() && Roster()->GetSkinTypeBySkinID(id) == TolvaneConfig::skinType::swim) {
        SkinController::CheckTargetBuySkinState(*item, *_supervisor);
    }
    _skinItems[static_cast<std::size_t>(k)] = engine::Handle<SkinItem>(item);
}

void UISkinView::Update() {
    if (!loopListView) return;
    for (const auto& [index, cell] : loopListView->Cells()) {
        auto* item = cell.Get() ? cell->GetComponent<SkinItem>() : nullptr;
        if (!item || !item->contentRootObj) continue;
        // Worked out each frame from the distance to the centre: 0 gives 1, 90 gives 0.8, and 300
        // would give 0.33 but is held at 0.7. The scale goes on the content root, leaving the
        // cell's own rect as the list set it.
        const float s =
            std::clamp(1 - std::abs(loopListView->ItemOffsetFromCentre(index)) / kShrinkDistance, kSmallest, 1.0f);
        item->contentRootObj->node()->rect().localScale = {s, s};
    }
}

void UISkinView::OnEndDrag() {
    if (!loopListView || skinIDs.empty()) return;
    // The item nearest the centre slot.
    int nearest = -1;
    float best = 0;
    for (const auto& [index, cell] : loopListView->Cells()) {
        const float d = std::abs(loopListView->ItemOffsetFromCentre(index));
        // The first cell is taken unconditionally; after that only a strictly smaller distance
        // wins, so a tie keeps the earlier one.
        if (nearest < 0 || d < best) nearest = index, best = d;
    }
    if (nearest < 0) {
        loopListView->StopSnap();
        return;
    }
    // SkinSnapTarget weighs the nearest item, its offset and the release speed, and returns the
    // item to settle on and, optionally, a skin to select.
    const SkinRelease r =
        SkinSnapTarget(nearest, loopListView->ItemOffsetFromCentre(nearest), -loopListView->ReleaseVelocity(),
                       curSkinIndex, offsetLeft, static_cast<int>(skinIDs.size()));
    // Page numbers start at the left slot: to centre item 3 the list goes to page 2.
    loopListView->ScrollToPage(r.item - offsetLeft);
    // Without a skin in the result the list only settles; selection, figure and buttons stay as
    // they are.
    if (!r.skin) return;
    curSkinIndex = *r.skin;
    RefreshCurrentSpine(skinIDs[static_cast<std::size_t>(curSkinIndex)]);
    SetBtnState();
}

void UISkinView::OnJumpBtnClicked(int itemIndex) {
    if (skinIDs.empty()) return;
    // Turns a list index into a skin position and clamps it to the ends. With four skins, 3
    // becomes 2, 0 stays 0 and 9 becomes 3.
    const int k = std::min(std::max(itemIndex - 1, 0), static_cast<int>(skinIDs.size()) - 1);
    // The chosen card moves to the middle: the item before it to the list's start.
    if (k != curSkinIndex && loopListView) loopListView->ScrollToPage(k);
    // Tapping the selected card again changes nothing, so the figure is not dressed a second time.
    if (k == curSkinIndex) return;
    curSkinIndex = k;
    RefreshCurrentSpine(skinIDs[static_cast<std::size_t>(k)]);
    SetBtnState();
}

// Previews a skin on the large figure only; the supervisor's worn skin is not touched. It serves
// the opening, each new selection and the wear button.
void UISkinView::RefreshCurrentSpine(int skinID) {
    if (!_supervisor || !figure) return;
    shownSkinID = skinID;
    SetPicture(figure, SkinPicture(*_supervisor, skinID));
    Framework::SpineAnimationTool::RefreshSpineSkin(figureSkeleton, skinID);
}

// Callers read 0 as "nothing selected", so 0 cannot serve as a skin id here. A nonzero result also
// means that curSkinIndex lies within skinIDs.
int UISkinView::SelectedSkin() const {
    return curSkinIndex >= 0 && curSkinIndex < static_cast<int>(skinIDs.size())
               ? skinIDs[static_cast<std::size_t>(curSkinIndex)]
               : 0;
}

void UISkinView::ClearBtnState() {
    Show(wearedReminder, false);
    Show(cost, false);
    Show(costImage, false);
    Show(buyBtn, false);
    Show(changeBtn, false);
}

void UISkinView::SetBtnState() {
    // Everything is hidden first, so the branches below need only show what belongs to one state:
    // worn, owned or for sale.
    ClearBtnState();
    const int s = SelectedSkin();
    if (!_supervisor || !s) return;
    // Tested before ownership, so the worn skin gets its mark and not a wear button.
    if (s == _supervisor->CurSkinId) {
        Show(wearedReminder, true);
    } else if (Owns(*_supervisor, s)) {
        Show(changeBtn, true);
    } else {
        // In range because SelectedSkin returned an id, and costItems has as many entries as
        // skinIDs.
        const auto& price = costItems[static_cast<std::size_t>(curSkinIndex)];
        Show(buyBtn, true);
        Show(cost, true);
        Show(costImage, true);
        if (cost) cost->text = std::to_string(price.ItemNumber);
        if (costImage && price.ItemID)
            SetPicture(costImage, Framework::AtlasMgr::Instance().GetSpriteByItemID(price.ItemID));
    }
}

void UISkinView::OnBuyBtnClicked() {
    const int s = SelectedSkin();
    // A second tap of the same purchase finds the skin owned: one payment.
    if (!_supervisor || !s || Owns(*_supervisor, s)) return;
    const auto& price = costItems[static_cast<std::size_t>(curSkinIndex)];
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    // The skin is unlocked only when ConsumeItem returns true. Buying does not put it on:
    // SetBtnState then offers the wear button, and TitleRefresh shows the new balance.
    if (wallet && wallet->ConsumeItem(price.ItemID, price.ItemNumber)) {
        UnlockSkin(s);
        RefreshSkinItems();
        SetBtnState();
        Framework::EventCenter::Broadcast(Framework::EventMsgType::SpvsrSkinUnlocked);
        TitleRefresh();
        return;
    }
    auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* item = t ? t->GetItemByid(price.ItemID) : nullptr;
    const auto kind = item ? item->itemTypeID : TolvaneConfig::ItemType{};
    // The kind of item the price is in picks the message: clothing pieces or diamonds. Other kinds
    // are logged and the player sees no toast.
    if (kind == TolvaneConfig::ItemType::ClothingPieces)
        SupervisorController::Toast("SkinPieceLacked");
    else if (kind == TolvaneConfig::ItemType::Property)
        SupervisorController::Toast("DiamondLacked");
    else
        Framework::MyLog::LogError("未找到皮肤对应花费类型：" + TolvaneConfig::EnumText(kind));
}

void UISkinView::UnlockSkin(int id) {
    if (Roster() && _supervisor) Roster()->UnlockSKin(*_supervisor, id);
}

void UISkinView::OnChangeBtnClicked() {
    const int s = SelectedSkin();
    // Only an owned skin that is not yet worn goes further, so a repeated tap sends no second
    // event.
    if (!_supervisor || !s || !Owns(*_supervisor, s) || s == _supervisor->CurSkinId || !Roster()) return;
    // Comes before the broadcast and SetBtnState: listeners fetch the supervisor and dress their
    // figures from it, and the button state compares against CurSkinId.
    Roster()->SetSkin(*_supervisor, s);
    RefreshCurrentSpine(s);
    SetWearState(s);
    SetTargetSkinWearState(curSkinIndex);
    Framework::EventCenter::Broadcast(Framework::EventMsgType::SpvsrSkinChanged, _supervisor->ID);
    SetBtnState();
}

void UISkinView::SetWearState(int skinID) {
    if (Roster() && _supervisor) Roster()->SetWearSkinState(*_supervisor, skinID);
}

// Finds the card of skin k, or null when that skin has no card now. If the cell stored for skin 0
// has moved on to item 4, its index is no longer 1 and it is refused, so another skin's card is
// not marked by mistake.
SkinItem* UISkinView::CardOfSkin(int k) const {
    if (k < 0 || k >= static_cast<int>(_skinItems.size())) return nullptr;
    SkinItem* item = _skinItems[static_cast<std::size_t>(k)].Get();
    // A recycled card may show another skin by now.
    return item && item->index == k + offsetLeft ? item : nullptr;
}

void UISkinView::SetTargetSkinWearState(int index) {
    // A card is returned only for an index within _skinItems, which Refresh sizes like skinIDs, so
    // the lookup below needs no range test of its own.
    if (auto* item = CardOfSkin(index); item && _supervisor)
        SkinController::CheckSpvsrTargetSkinWearState(*item, *_supervisor, skinIDs[static_cast<std::size_t>(index)]);
}

void UISkinView::OnBackBtnClicked() { Framework::UIManager::Instance().CloseUIForms(std::string(kUIName)); }

void UISkinView::OnClosed() {
    UIBase::OnClosed();
    if (curtainSkeleton) curtainSkeleton->Initialize();
    // The image gives up its sprite and turns clear, so no blank square is left, before the held
    // copy is released below.
    if (BgImage) BgImage->sprite = engine::Sprite{}, BgImage->color = engine::Color::Clear();
    bgAssetRequest.reset();
}

// Selects the worn skin once a frame has passed, then runs the weak guide if one is active.
// Refresh stops a former run before starting another.
engine::Task UISkinView::DelaySetSelected() {
    co_await engine::NextFrame{};
    if (_supervisor) {
        auto it = std::find(skinIDs.begin(), skinIDs.end(), _supervisor->CurSkinId);
        // OnJumpBtnClicked expects a list index: a worn skin at position 2 is passed as 3 and
        // turned back into 2. If the worn skin is not in the list, nothing is selected and the
        // buttons stay hidden.
        if (it != skinIDs.end()) OnJumpBtnClicked(static_cast<int>(it - skinIDs.begin()) + offsetLeft);
    }
    if (!TutorialController::HasInstance() || !TutorialController::Instance().isWeakGuide) co_return;
    co_await engine::WaitSeconds{kGuideDelay};
    auto& tutorial = TutorialController::Instance();
    // List index 3 is the third skin, or the last one when there are fewer. It is selected before
    // the guide starts, so the buttons are already set for that skin when the guide is given
    // changeBtn.
    OnJumpBtnClicked(3);
    tutorial.OnStart(changeBtn);
    if (tutorial.model) tutorial.model->tutorialData.weakGuideFinish = true;
}

}  // namespace Game
