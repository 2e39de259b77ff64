/*
 * Shows the gift cells of the presents window and turns the choice of a cell into a gift. The
 * window binds its cells, registers itself with the present controller and has it fill them; the
 * controller also does the refresh and the giving. Each cell keeps a copy of its reward item, and
 * a toggle switched on sends that item's id back to the controller.
 */
#include "competitions/beauty/ui_present_view.h"

#include <string>

#include "competitions/beauty/present_controller.h"
#include "framework/media/atlas_mgr.h"
#include "framework/my_log.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"

namespace Game {
// hasData marks the cell as filled; until then OnPresentSelected refuses it. With needImage false
// only the count, value and toggle state change and the picture stays.
void UIPresentItem::SetItemDisplay(const TolvaneConfig::RewardItem& item, bool needImage) {
    Data = item;
    hasData = true;
    if (needImage && image)
        if (const engine::Sprite* s = Framework::AtlasMgr::Instance().GetSpriteByItemID(item.ItemID))
            Framework::UIUtils::ChangeSpriteToImage(image, s);
    if (number) number->text = std::to_string(item.ItemNumber);
    if (popValue && PresentController::Instance().presentModel)
        popValue->text = "+" + std::to_string(PresentController::Instance().presentModel->ValueOf(item.ItemID));
    // At a count of 0 the toggle is locked, which OnPresentSelected backs up with its own check of
    // the count.
    if (selfToggle) selfToggle->SetInteractable(item.ItemNumber > 0);
}

void UIPresentItem::OnPresentSelected(bool isOn) {
    if (!hasData) {
        Framework::MyLog::LogError("没有礼物数据！");
        return;
    }
    // The toggle reports both directions; only switching on gives a gift.
    if (!isOn) return;
    // A cell of a kind that ran out stays unchosen (its toggle cannot be switched on).
    if (Data.ItemNumber <= 0) return;
    Framework::UIHooks::PlayShortSound("ui_btn");
    SendGift(Data.ItemID);
}

void UIPresentItem::SendGift(int presentID) { PresentController::Instance().GetGift(presentID); }

void UIPresentView::BindMembers(Framework::UIBinder& b) {
    b.Bind(backBtn, "Panel/backBtn");
    presentItems.assign(kCells, {});
    for (int i = 0; i < kCells; ++i) {
        const std::string cell = "Panel/cells/cell" + std::to_string(i);
        auto& item = presentItems[static_cast<std::size_t>(i)];
        b.Bind(item.root, cell);
        // The toggle sits on the cell's root node, so both bindings share one path.
        b.Bind(item.selfToggle, cell);
        b.Bind(item.image, cell + "/image");
        b.Bind(item.number, cell + "/number");
        b.Bind(item.popValue, cell + "/popValue");
    }
}

void UIPresentView::SetViewToControl() {
    PresentController::Instance().presentView = engine::Handle<UIPresentView>(this);
}

void UIPresentView::Awake() {
    UIBase::Awake();
    Framework::UIUtils::ButtonAddListener(backBtn, [this] { Close(); });
    for (std::size_t i = 0; i < presentItems.size(); ++i)
        if (auto* toggle = presentItems[i].selfToggle)
            toggle->onValueChanged.AddListener([this, i](bool on) { presentItems[i].OnPresentSelected(on); });
    // Init comes first because ShowPresents works on what the controller has set up; the cells are
    // bound and listening by then.
    PresentController::Instance().Init();
    PresentController::Instance().ShowPresents();
}

void UIPresentView::OnDestroy() {
    if (PresentController::HasInstance() && PresentController::Instance().presentView.Get() == this)
        PresentController::Instance().presentView = {};
}

void UIPresentView::Refresh() { PresentController::Instance().RefreshGift(); }

void UIPresentView::Close() { Framework::UIManager::Instance().CloseUIForms(std::string(kUIName)); }

}  // namespace Game
