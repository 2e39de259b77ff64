/*
 * Shows the secret shop as one of two scenes, locked with its requirements or open with pages of
 * goods. The goods list is built from the model's items, minus those of hidden supervisors still
 * locked, and OnGetItemByIndex fills each page's cells from it. A cell's toggle stores its row id
 * in the controller and asks it for the info panel, which leads back to this window's
 * RefreshDisplay; the buy button then reads the same id. The list must be attached and counted
 * before Start makes the pages.
 */
#include "daily/secret_shop/ui_secret_shop_view.h"

#include <algorithm>

#include "config/config_helper.h"
#include "daily/secret_shop/secret_shop_controller.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "framework/asset_helpers.h"
#include "framework/media/atlas_mgr.h"
#include "framework/ui/page_snap.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ui_services.h"
#include "supervisors/supervisor_controller.h"

namespace Game {
namespace {

using Framework::SetText;
using Framework::Show;

using Framework::UIUtils;

SecretShopController& Shop() { return SecretShopController::Instance(); }

void SetPicture(engine::Image* image, const char* path) {
    if (!image) return;
    if (auto picture = Framework::PictureSprite(path)) image->sprite = *picture;
}

const TolvaneConfig::ItemDefine* ItemRow(int itemId) {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetItemByid(itemId) : nullptr;
}

}  // namespace

// --- the goods cell ---

void UISecretItem::Awake() {
    UIItem::Awake();
    selfToggle = node()->GetComponent<Framework::MyToggle>();
    selectedEfx = node()->Find("selectedEfx");
    if (engine::Node* n = node()->Find("RankImage")) RankImage = n->GetComponent<engine::Image>();
}

void UISecretItem::Start() {
    // wired_ keeps a repeated Start from adding a second listener, which would handle each
    // selection twice.
    if (!selfToggle || wired_) return;
    wired_ = true;
    selfToggle->onValueChanged.AddListener([this](bool on) { OnItemSelected(on); });
}

void UISecretItem::OnEnable() {
    // A cell enabled again with its toggle still on has no change to report, so its effect is
    // shown here.
    if (selfToggle && selfToggle->isOn()) Show(selectedEfx, true);
}

void UISecretItem::ItemSetReward(const TolvaneConfig::RewardItem& data, int secretItemID) {
    Data = data;
    hasData_ = true;
    UIItem::ItemSetReward(data, std::to_string(data.ItemNumber));
    // The icon is set again from the item id after the base class has filled the cell, so this
    // sprite wins.
    if (itemIconImage)
        if (const auto* sprite = Framework::AtlasMgr::Instance().GetSpriteByItemID(data.ItemID))
            itemIconImage->sprite = *sprite;
    secretShopItemID = secretItemID;
    const auto* item = ItemRow(data.ItemID);
    if (!item) {
        if (RankImage) RankImage->node()->SetActive(false);
        return;
    }
    // For a supervisor's pieces, mapID is the supervisor's id and leads to the rank picture.
    if (item->itemTypeID != TolvaneConfig::ItemType::Supervisor || !RankImage) return;
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (const auto* row = t ? t->GetSupervisorByid(item->mapID) : nullptr) {
        RankImage->node()->SetActive(true);
        if (const auto* rank = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->rankImage))
            RankImage->sprite = *rank;
    }
}

void UISecretItem::OnItemSelected(bool isOn) {
    if (!hasData_) {
        engine::Log::Error("没有政策数据");
        return;
    }
    if (isOn) {
        Show(selectedEfx, true);
        Shop().SetCurrentSelectedItemID(secretShopItemID);
        if (selfToggle) selfToggle->SetInteractable(true);
        Shop().RefreshDisplay(secretShopItemID);
    } else {
        Show(selectedEfx, false);
        // In a switch between two cells the old one's off must arrive before the new one's on:
        // going from row 3 to 5 writes -1, then 5. The other way round, -1 would be left and the
        // buy button would find nothing selected.
        Shop().SetCurrentSelectedItemID(-1);
    }
    // Nothing selected any more: the goods panel goes.
    if (selfToggle && selfToggle->group.Get()) {
        // The group is asked, not this cell, because another cell may have just been switched on.
        const auto toggles = selfToggle->group.Get()->Toggles();
        if (std::none_of(toggles.begin(), toggles.end(), [](const engine::Toggle* t) { return t->isOn(); }))
            Shop().RefreshDisplay(-1);
    }
}

// --- the two scenes ---

void SecretShopLockSceneView::Awake() {
    if (engine::Node* n = node()->Find("words")) words = n->GetComponent<engine::Text>();
    if (!SecretShopController::HasInstance() || !Shop().secretModel) return;
    const auto& model = *Shop().secretModel;
    for (std::size_t i = 0; i < model.UnlockDescriptions.size(); ++i) {
        const std::string suffix = std::to_string(i);
        engine::Node* label = node()->Find("unlockDes" + suffix);
        // A missing label still gets an entry, so index i means the same condition in unlockDes,
        // unlockState and IsCondition.
        unlockDes.push_back(label ? label->GetComponent<engine::Text>() : nullptr);
        unlockState.push_back(node()->Find("unlockState" + suffix));
        SetText(unlockDes.back(), model.UnlockDescriptions[i]);
    }
    SetText(words, Shop().GetLockSceneWords());
}

void SecretShopLockSceneView::SetRequirement() {
    if (!SecretShopController::HasInstance() || !Shop().secretModel) return;
    // The marks follow the conditions as they stand at this call, so one that has fallen back
    // below its threshold loses its mark.
    for (std::size_t i = 0; i < unlockState.size(); ++i)
        Show(unlockState[i], Shop().secretModel->IsCondition(static_cast<int>(i)));
}

void SecretShopUnlockSceneView::Awake() {
    if (engine::Node* n = node()->Find("words")) words = n->GetComponent<engine::Text>();
    if (SecretShopController::HasInstance()) SetText(words, Shop().GetUnlockSceneWords());
}

// --- the window ---

void UISecretShopView::BindMembers(Framework::UIBinder& b) {
    b.Bind(closeBtn, "Panel/closeBtn");
    b.Bind(lockScene, "Panel/lockScene");
    b.Bind(LockSceneBGImage, "Panel/lockScene/LockSceneBGImage");
    b.Bind(unlcokScene, "Panel/unlcokScene");
    b.Bind(UnlockSceneBGImage, "Panel/unlcokScene/UnlockSceneBGImage");
    b.Bind(txtDiamond, "Panel/unlcokScene/diamond/txtDiamond");
    // One node serves as both the page list and the toggle group.
    b.Bind(loopListNode, "Panel/unlcokScene/loopListView");
    b.Bind(toggleGroup, "Panel/unlcokScene/loopListView");
    b.Bind(leftArrow, "Panel/unlcokScene/leftArrow");
    b.Bind(rightArrow, "Panel/unlcokScene/rightArrow");
    b.Bind(dotRootObj, "Panel/unlcokScene/dotRootObj");
    b.Bind(itemDot, "Panel/unlcokScene/itemDot");
    b.Bind(InfoPanel, "Panel/unlcokScene/InfoPanel");
    b.Bind(desName, "Panel/unlcokScene/InfoPanel/desName");
    b.Bind(desContent, "Panel/unlcokScene/InfoPanel/desContent");
    b.Bind(cost, "Panel/unlcokScene/InfoPanel/cost");
    b.Bind(PriceIcon, "Panel/unlcokScene/InfoPanel/PriceIcon");
    b.Bind(LV, "Panel/unlcokScene/InfoPanel/LV");
    b.Bind(ProgressText, "Panel/unlcokScene/InfoPanel/ProgressText");
    b.Bind(PriceSlider, "Panel/unlcokScene/InfoPanel/PriceSlider");
    b.Bind(buyBtn, "Panel/unlcokScene/buyBtn");
}

void UISecretShopView::Awake() {
    UIBase::Awake();
    if (SecretShopController::HasInstance()) RefreshShopItemLst();
    UIUtils::ButtonAddListener(closeBtn, [] { Framework::UIManager::Instance().CloseUIForms<UISecretShopView>(); });
    UIUtils::ButtonAddListener(buyBtn, [this] { OnBuyBtnClicked(); });
    // A hidden supervisor's unlock adds its pieces to the goods, so the list and the page count
    // are rebuilt.
    listeners_.Add(Framework::EventMsgType::UnlockHiddenSpvsr,
                   Framework::CallBack<>(this, &UISecretShopView::RefreshShopPages));
    pages_.Attach(loopListNode, [this](engine::Node* page, int index) { OnGetItemByIndex(page, index); });
    pages_.SetDots(itemDot, dotRootObj);
    pages_.SetArrows(leftArrow, rightArrow);
    // The right arrow stays on the first page even when it is the only one.
    pages_.rightArrowOnFirstPage = true;
    pages_.onPageChanged = [this] { OnPageChanged(); };
}

void UISecretShopView::Start() {
    // The pages are made on the window's first frame, once its cells can wake.
    pages_.SetPageCount(_totalPageCount);
    // Refresh leaves the pager alone until this is set, since there are no pages to scroll before
    // it.
    listStarted_ = true;
}

void UISecretShopView::SetViewToControl() { Shop().secretView = this; }

void UISecretShopView::Refresh() {
    Show(InfoPanel, false);
    // The question also opens the shop: when all three conditions hold, IsSecretShopUnlocked
    // records it for the run.
    ShowScene(Shop().secretModel && Shop().secretModel->IsSecretShopUnlocked());
    if (listStarted_) {
        pages_.ScrollToPage(0, false);
        pages_.UpdateDots();
    }
}

// Loads the background of the shown scene alone, so the other scene's picture is not fetched.
void UISecretShopView::ShowScene(bool unlock) {
    Show(lockScene, !unlock);
    Show(unlcokScene, unlock);
    if (unlock) {
        TitleRefresh();
        SetPicture(UnlockSceneBGImage, kUnlockedBG);
    } else {
        SetPicture(LockSceneBGImage, kLockedBG);
    }
}

void UISecretShopView::RefreshDisplay(int id) {
    // -1 and an id without a row end alike: texts emptied, panel hidden.
    const auto* row = id == -1 ? nullptr : Shop().GetItemInfoByID(id);
    if (!row) {
        SetText(desName, "");
        SetText(desContent, "");
        SetText(cost, "");
        Show(InfoPanel, false);
        return;
    }
    Show(InfoPanel, true);
    SetText(desName, row->name);
    SetText(desContent, row->descContent);
    SetText(cost, std::to_string(row->cost));
    SetInfoPanel(row->rewardItem.ItemID);
}

void UISecretShopView::SetInfoPanel(int itemId) {
    const auto* item = ItemRow(itemId);
    if (!item) return;
    if (PriceIcon)
        if (const auto* icon = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&item->icon))
            PriceIcon->sprite = *icon;
    Supervisor* s =
        SupervisorController::HasInstance() ? SupervisorController::Instance().GetSupervisor(item->mapID) : nullptr;
    if (!s) return;
    SetText(LV, std::to_string(s->Level));
    SetText(ProgressText, std::to_string(s->PieceNum) + "/" + std::to_string(s->PieceMax));
    // 12 of 40 pieces fills 0.3 and 50 of 40 is held at 1; a PieceMax of 0 shows a full bar
    // instead of dividing by it.
    if (PriceSlider)
        PriceSlider->SetFillAmount(
            s->PieceMax > 0 ? std::clamp(static_cast<float>(s->PieceNum) / s->PieceMax, 0.0f, 1.0f) : 1.0f);
}

void UISecretShopView::TitleRefresh() { SetText(txtDiamond, std::to_string(Wallet::Diamond())); }

void UISecretShopView::RefreshShopItemLst() {
    // A hidden supervisor's pieces wait until that supervisor is unlocked.
    std::map<int, bool> hiddenUnlocked;
    // Keyed by piece item id, to be matched with the goods' ItemID below; without a supervisor
    // controller each hidden supervisor counts as locked.
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig())
        for (const auto& row : t->Supervisor)
            if (row.hidden) {
                Supervisor* s = SupervisorController::HasInstance()
                                    ? SupervisorController::Instance().GetSupervisor(row.id)
                                    : nullptr;
                hiddenUnlocked[row.pieceID] = s && s->Unlocked;
            }
    _shopItems.clear();
    if (!SecretShopController::HasInstance() || !Shop().secretModel) return;
    for (const auto& item : Shop().secretModel->shopItems) {
        auto it = hiddenUnlocked.find(item.ItemID);
        // Goods missing from the map belong to no hidden supervisor and are kept.
        if (it != hiddenUnlocked.end() && !it->second) continue;
        _shopItems.push_back(item);
    }
    // OnGetItemByIndex steps by the number of cells on a page, so kPageSize has to equal it, or
    // the page count would not fit the goods.
    _totalPageCount = Framework::PageCount(static_cast<int>(_shopItems.size()), kPageSize);
}

void UISecretShopView::RefreshShopPages() {
    RefreshShopItemLst();
    pages_.SetPageCount(_totalPageCount, true);
}

// Switching a toggle off runs OnItemSelected, which also resets the controller's selected id to -1
// and, with no other toggle on, hides the panel.
void UISecretShopView::OnPageChanged() {
    // A new page starts with nothing selected.
    for (UISecretItem* cell : Cells())
        if (cell->selfToggle && cell->selfToggle->isOn()) cell->selfToggle->SetIsOn(false);
}

std::vector<UISecretItem*> UISecretShopView::Cells() const {
    std::vector<UISecretItem*> cells;
    if (!loopListNode) return cells;
    engine::Node* content = loopListNode->FindChild("Content");
    for (int p = 0; content && p < content->ChildCount(); ++p) {
        engine::Node* page = content->Child(p);
        for (int i = 0; i < page->ChildCount(); ++i)
            if (auto* cell = page->Child(i)->GetComponent<UISecretItem>()) cells.push_back(cell);
    }
    return cells;
}

void UISecretShopView::OnGetItemByIndex(engine::Node* page, int pageIndex) {
    if (!page || pageIndex < 0 || pageIndex >= _totalPageCount || !Shop().secretModel) return;
    std::vector<UISecretItem*> slots;
    for (int i = 0; i < page->ChildCount(); ++i)
        if (auto* cell = page->Child(i)->GetComponent<UISecretItem>()) slots.push_back(cell);
    const int n = static_cast<int>(slots.size());
    const auto& rows = Shop().secretModel->secretItemIDs;
    int j = 0;
    for (; j < n; ++j) {
        // With 6 cells a page, cell 1 of page 2 shows goods 2 * 6 + 1 = 13, all counted from 0.
        const int index = pageIndex * n + j;
        if (index >= static_cast<int>(_shopItems.size())) break;
        const auto& goods = _shopItems[index];
        auto row = rows.find(goods.ItemID);
        // Without a row id the goods could not be looked up or bought, so filling stops and this
        // cell and the rest of the page are hidden below.
        if (row == rows.end()) {
            engine::Log::Error("神秘商店未找到物品信息！");
            break;
        }
        UISecretItem* cell = slots[j];
        cell->node()->SetActive(true);
        cell->ItemSetReward(goods, row->second);
        // The cells of all pages join the window's one group, which OnItemSelected asks whether
        // anything is still on.
        if (cell->selfToggle) cell->selfToggle->group = engine::Handle<engine::ToggleGroup>(toggleGroup);
    }
    // j goes on from where filling stopped, so 4 goods on a page of 6 leave cells 4 and 5 hidden.
    for (; j < n; ++j) slots[j]->node()->SetActive(false);
}

void UISecretShopView::OnBuyBtnClicked() {
    // The purchase window receives the shop row's id, not the goods' item id.
    if (Shop().OnBuyBtnClicked())
        Framework::UIManager::Instance().ShowUIForms("UIShopItemPurchase", Shop().curSelectedItemID);
}

void UISecretShopView::OnClosed() {
    UIBase::OnClosed();
    // Drops the window's hold on both backgrounds; ShowScene sets the needed one again on the next
    // Refresh.
    if (UnlockSceneBGImage) UnlockSceneBGImage->sprite = {};
    if (LockSceneBGImage) LockSceneBGImage->sprite = {};
}

void RegisterSecretShopComponents() {
    // The shared components and UIItem are registered before the window and the cell built on
    // them; the factories below then make each component from its type name in a template.
    Framework::RegisterUIComponents();
    UIItem::Register();
    Framework::RegisterWindow<UISecretShopView>();
    engine::ComponentTypes::Register(
        UISecretItem::kTypeName,
        [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<UISecretItem>();
        });
    engine::ComponentTypes::Register(
        SecretShopLockSceneView::kTypeName,
        [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<SecretShopLockSceneView>();
        });
    engine::ComponentTypes::Register(
        SecretShopUnlockSceneView::kTypeName,
        [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<SecretShopUnlockSceneView>();
        });
}

}  // namespace Game
