/*
 * Shows the policies as toggle cells and leads the player through a purchase. The first Refresh
 * has the controller pass the rows to ShowPolicies, which fills the cells and selects one; a
 * selection goes to the controller's policyID and comes back as RefreshDisplay and Selected. Buy
 * opens the confirmation panel, whose confirm action calls BuyPolicy, and that answers through the
 * banner callback or FlyIncome. Cells and window keep pointers to policy rows, not copies, so
 * those rows must outlive their use here.
 */
#include "village/policy/ui_policy_view.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/json/json.h"
#include "framework/float_tools.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_components.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/reddot/red_dot_controller.h"
#include "player/reddot/reddot_ui.h"
#include "player/ui_services.h"
#include "village/policy/policy_controller.h"

namespace Game {
namespace {

using Framework::Show;

using Framework::UIUtils;

PolicyController& Control() { return PolicyController::Instance(); }

void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that contains `what` is not
    // replaced again and the loop ends. `what` must not be empty, since an empty string is found
    // at every position.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

UIPolicyView* Window() { return PolicyController::HasInstance() ? Control().view() : nullptr; }

}  // namespace

// --- the cells ---

void UIPolicyItem::Awake() {
    UIItem::Awake();
    selfToggle = node()->GetComponent<Framework::MyToggle>();
    selectedEfx = node()->Find("selectedEfx");
}

void UIPolicyItem::Start() {
    // The flag keeps a second Start from adding the listener twice, which would run each selection
    // twice.
    if (!selfToggle || wired_) return;
    wired_ = true;
    selfToggle->onValueChanged.AddListener([this](bool on) { OnPolicySelected(on); });
}

void UIPolicyItem::OnEnable() {
    // Brings the glow back when a cell is enabled again while its toggle is still on.
    if (selfToggle && selfToggle->isOn()) Show(selectedEfx, true);
}

void UIPolicyItem::ItemSetReward(const TolvaneConfig::PolicyDefine& row) {
    // Set before the empty check, so a policy without rewards can still be selected and described;
    // its icon, number and name are then left as they were.
    RewardConfig = &row;
    if (row.rewardList.empty()) return;
    Data = row.rewardList.front();
    UIItem::ItemSetReward(Data, std::to_string(Data.ItemNumber));
    SetNameText(row.name);
    if (itemIconImage)
        if (const auto* sprite = Framework::AtlasMgr::Instance().GetSpriteByItemID(Data.ItemID))
            itemIconImage->sprite = *sprite;
}

void UIPolicyItem::OnPolicySelected(bool isOn) {
    if (!RewardConfig) {
        engine::Log::Error("没有政策数据");
        return;
    }
    if (isOn) {
        Show(selectedEfx, true);
        // The id is stored first, so the controller already holds the new selection when the texts
        // are redrawn and the other cells are switched off.
        Control().SetPolicyID(RewardConfig->id);
        if (selfToggle) selfToggle->SetInteractable(true);
        Control().RefreshDisplay(RewardConfig->id);
        if (auto* window = Window()) window->Selected(this);
    } else {
        Show(selectedEfx, false);
        // Clears the id only if it is still this cell's. If policy 5 is switched on before policy
        // 3 reports off, the id is already 5 and the late report leaves it alone.
        if (Control().policyID == RewardConfig->id) Control().SetPolicyID(-1);
    }
}

// --- the confirmation panel ---

void UIConfirm::Awake() {
    UIAnimator::Awake();
    auto button = [this](const char* name) -> Framework::MyButton* {
        auto* n = Framework::UIBinder::FindNode(node(), name);
        return n ? n->GetComponent<Framework::MyButton>() : nullptr;
    };
    // Looked up by name only if the button has not been set already.
    if (!cancelBtn) cancelBtn = button("Cancel");
    if (!confirmBtn) confirmBtn = button("Confirm");
    if (auto* n = Framework::UIBinder::FindNode(node(), "content")) content = n->GetComponent<engine::Text>();
    // The listeners stay for the panel's lifetime and read the action at the moment of the click,
    // so Buy and OnCancel can set and clear actions without touching the buttons.
    UIUtils::ButtonAddListener(cancelBtn, [this] {
        if (CancelAction) CancelAction();
    });
    UIUtils::ButtonAddListener(confirmBtn, [this] {
        if (ConfirmAction) ConfirmAction();
    });
}

// --- the window ---

void UIPolicyView::BindMembers(Framework::UIBinder& b) {
    b.Bind(backBtn, "backBtn");
    b.Bind(buyBtn, "buyBtn");
    b.Bind(secretBtn, "secretBtn");
    b.Bind(incomeTxt, "incomeTxt");
    b.Bind(desTitle, "desTitle");
    b.Bind(desContent, "desContent");
    b.Bind(cost, "cost");
    b.Bind(bannerText, "bannerText");
    b.Bind(popTxt, "popTxt");
    b.Bind(policyItems, "policyItems");
    b.Bind(banner, "banner");
    b.Bind(secretDotUI, "secretDotUI");
    b.Bind(uiConfirm, "uiConfirm");
}

void UIPolicyView::SetViewToControl() { Control().policyView = engine::Handle<UIPolicyView>(this); }

void UIPolicyView::Awake() {
    UIBase::Awake();
    UIUtils::ButtonAddListener(backBtn, [] { Framework::UIManager::Instance().CloseUIForms<UIPolicyView>(); });
    UIUtils::ButtonAddListener(buyBtn, [this] { Buy(); });
    UIUtils::ButtonAddListener(secretBtn, [this] { OpenSecretShop(); });
    Control().policyView = engine::Handle<UIPolicyView>(this);
    _path = kSecretShopDot;
    // Banner, flying text and panel start hidden, whatever state the template left them in.
    if (popTxt) Show(popTxt->node(), false);
    Show(banner, false);
    if (uiConfirm) Show(uiConfirm->node(), false);
}

void UIPolicyView::OnDestroy() {
    Framework::Timer::Cancel(bannerTimer_);
    Framework::Timer::Cancel(popTimer_);
    // The handle is cleared only if it still points to this window, so the registration of a newer
    // one survives the end of an older one.
    if (PolicyController::HasInstance() && Control().policyView.Get() == this) Control().policyView = {};
}

void UIPolicyView::Refresh() {
    // The cells are awake by now (they wake after the window): bind them once.
    if (!policiesShown_) {
        policiesShown_ = true;
        Control().ShowPolicies();
    }
    // Read again on each Refresh, as the base income can change between two showings.
    LoadCurrentIncome();
    Framework::UIHooks::FunctionClicked(14, "", "");
    if (popTxt) Show(popTxt->node(), false);
}

std::vector<UIPolicyItem*> UIPolicyView::Items() const {
    std::vector<UIPolicyItem*> items;
    if (!policyItems) return items;
    // Collected anew on each call, in child order. Children without the component are skipped, so
    // an index into the result is a cell index and not a child index.
    for (int i = 0; i < policyItems->ChildCount(); ++i)
        if (auto* item = policyItems->Child(i)->GetComponent<UIPolicyItem>()) items.push_back(item);
    return items;
}

void UIPolicyView::ShowPolicies(const std::vector<TolvaneConfig::PolicyDefine>& rows) {
    auto items = Items();
    if (items.size() < rows.size())
        engine::Log::Error("政策窗口的格子少于政策表的行数：" + std::to_string(items.size()) + " < " +
                           std::to_string(rows.size()));
    // Cells without a row are switched off; rows without a cell are only reported in the log.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool used = i < rows.size();
        items[i]->node()->SetActive(used);
        if (used) items[i]->ItemSetReward(rows[i]);
    }
    // The last policy is selected at once (the cells' listeners are not wired yet).
    const std::size_t last = std::min(items.size(), rows.size());
    if (last == 0) return;
    UIPolicyItem* item = items[last - 1];
    if (item->selfToggle) item->selfToggle->SetIsOn(true, false);
    // Called directly, since setting the toggle alone would not store the id or fill in the texts.
    item->OnPolicySelected(true);
}

void UIPolicyView::Selected(UIPolicyItem* item) {
    for (auto* other : Items()) {
        if (other == item || !other->selfToggle || !other->selfToggle->isOn()) continue;
        // The glow is hidden by hand next to the toggle, so clearing the old cell does not depend
        // on its listener, and policyID keeps the newly selected policy.
        other->selfToggle->SetIsOn(false, false);
        Show(other->selectedEfx, false);
    }
}

void UIPolicyView::RefreshDisplay(const TolvaneConfig::PolicyDefine& row) {
    _policy = &row;
    if (desTitle) desTitle->text = row.descTitle;
    if (desContent) desContent->text = row.descContent;
    if (cost) cost->text = std::to_string(row.cost);
}

void UIPolicyView::LoadCurrentIncome() {
    const float baseIncome = Wallet::BaseIncome();
    // The base income is a multiplier and the text shows the part above 1: 1.25 gives 0.25 and 1
    // gives 0. A value below 1 is taken as it is, so 0.5 stays 0.5.
    incomeRatio = baseIncome >= 1 ? baseIncome - 1 : baseIncome;
    if (!incomeTxt) return;
    std::string text = Framework::Localization::Get("CurrentIncome");
    ReplaceAll(text, "x", Framework::FloatTools::StandardizedPercentValue(incomeRatio));
    incomeTxt->text = text;
}

void UIPolicyView::Buy() {
    engine::Log::Info("政策购买！");
    if (!Control().OnBuyBtnClicked() || !uiConfirm) return;
    Show(uiConfirm->node(), true);
    // Set on each opening, because OnCancel clears both actions when the panel closes.
    uiConfirm->CancelAction = [this] { OnCancel(); };
    uiConfirm->ConfirmAction = [this] { OnConfirm(); };
    const auto* row = Control().GetPolicyByID(Control().policyID);
    if (uiConfirm->content && row) {
        std::string text = Framework::Localization::Get("PolicyCost");
        // The cost goes in before the name, so that an "x" inside the policy's name is not taken
        // for the placeholder.
        ReplaceAll(text, "x", std::to_string(row->cost));
        ReplaceAll(text, "title", row->name);
        uiConfirm->content->text = text;
    }
}

// Serves the cancel button and also closes the panel after a purchase. Without its actions the
// hidden panel's buttons do nothing.
void UIPolicyView::OnCancel() {
    if (!uiConfirm) return;
    Show(uiConfirm->node(), false);
    uiConfirm->CancelAction = nullptr;
    uiConfirm->ConfirmAction = nullptr;
}

void UIPolicyView::OnConfirm() {
    // Too few diamonds leave the panel open with the toast; a purchase or a refusal of the row closes it.
    const auto result = Control().BuyPolicy([this](const std::string& text) { OnBoughtDone(text); });
    if (result != PolicyController::Bought::DiamondLacked) OnCancel();
}

void UIPolicyView::OnBoughtDone(const std::string& text) {
    LoadCurrentIncome();
    Show(banner, true);
    if (bannerText) bannerText->text = text;
    // A running timer would hide the new banner too early. With purchases at 0 and 1 second, the
    // banner goes at 2.5 seconds instead of 1.5.
    Framework::Timer::Cancel(bannerTimer_);
    // The timer holds a handle instead of `this`, so a callback that comes after the window is
    // gone finds null and does nothing.
    engine::Handle<UIPolicyView> self(this);
    bannerTimer_ = Framework::Timer::Register(kBannerSeconds, [self] {
        if (auto* w = self.Get()) Show(w->banner, false);
    });
}

void UIPolicyView::FlyIncome(const std::string& text) {
    if (!popTxt) return;
    Show(popTxt->node(), true);
    popTxt->text = text;
    // The flying text has a timer of its own, so it and the banner do not cut each other short.
    Framework::Timer::Cancel(popTimer_);
    engine::Handle<UIPolicyView> self(this);
    popTimer_ = Framework::Timer::Register(kBannerSeconds, [self] {
        if (auto* w = self.Get(); w && w->popTxt) Show(w->popTxt->node(), false);
    });
}

void UIPolicyView::OpenSecretShop() {
    // The badge is cleared while the window is still open; no member is used after the close
    // below.
    if (RedDotController::HasInstance()) RedDotController::Instance().ChangeValue(_path, 0);
    Framework::UIManager::Instance().CloseUIForms<UIPolicyView>();
    ShowUIFormsIfBuilt("UISecretShopView");
}

void RegisterPolicyComponents() {
    Framework::RegisterUIComponents();
    UIItem::Register();
    ReddotUI::Register();  // the secret shop's badge on its button
    Framework::RegisterWindow<UIPolicyView>();
    // The window's template must name its cells and its panel by these two type names for the
    // factories to be found.
    engine::ComponentTypes::Register(
        UIPolicyItem::kTypeName,
        [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<UIPolicyItem>();
        });
    engine::ComponentTypes::Register(
        UIConfirm::kTypeName, [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<UIConfirm>();
        });
}

}  // namespace Game
