/*
 * Shows the enterprise on offer and the grid of those not yet owned, and turns a click on the bid
 * button into an auction. Refresh fills both halves from the merchants model, while the controller
 * pushes the seconds and new offers in between. The offered id is held in entId, which the bid
 * handler checks against the model again before it starts anything. Grid cells are clones of one
 * hidden prototype and are destroyed and rebuilt at each refresh.
 */
#include "commerce/merchants/merchants_enterprise_pop.h"

#include <algorithm>

#include "commerce/merchants/merchants_controller.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/service_hooks.h"
#include "village/village_text.h"

namespace Game {

using Framework::UIUtils;

namespace {

using Framework::PartNamed;

// Used for both the column and the row of a cell, so the two stay in step.
constexpr int kColumns = 4;

}  // namespace

// The names must match the nodes inside the cell; SetInfo passes over a part that is null.
void UIEnterInfo::Awake() {
    enterLvImage = PartNamed<engine::Image>(node(), "enterLvImage");
    enterImage = PartNamed<engine::Image>(node(), "enterImage");
    newObjMark = Framework::UIBinder::FindNode(node(), "newObjMark");
}

void UIEnterInfo::SetInfo(int id, bool isNew) {
    entId = id;
    // The cell owns its display enterprise, separate from the model's, so filling a cell does not
    // touch what the player owns.
    enterprise = Enterprise::Display(id);
    if (enterLvImage && enterprise->lvSprite) enterLvImage->sprite = *enterprise->lvSprite;
    if (enterImage && enterprise->entSprite) enterImage->sprite = *enterprise->entSprite;
    if (newObjMark) newObjMark->SetActive(isNew);
}

void MerchantsEnterprisePop::BindMembers(Framework::UIBinder& b) {
    b.Bind(uiTimeTxt, "uiTimeTxt");
    b.Bind(entImage, "entImage");
    b.Bind(entNameTxt, "entNameTxt");
    b.Bind(lvImage, "lvImage");
    b.Bind(outPutDes, "outPutDes");
    b.Bind(biddingBtn, "biddingBtn");
    b.Bind(closeBtn, "closeBtn");
    b.Bind(adsBtnRefreshEnt, "adsBtnRefreshEnt");
    b.Bind(listContent, "listContent");
}

void MerchantsEnterprisePop::SetViewToControl() {
    // From here on the controller can reach the pop-up to update its seconds and its offer.
    MerchantsController::Instance().enterprisePop = engine::Handle<MerchantsEnterprisePop>(this);
}

void MerchantsEnterprisePop::Awake() {
    UIBase::Awake();
    UIUtils::ButtonAddListener(closeBtn,
                               [] { Framework::UIManager::Instance().CloseUIForms<MerchantsEnterprisePop>(); });
    UIUtils::ButtonAddListener(biddingBtn, [this] { OnBiddingBtnClicked(); });
    UIUtils::ButtonAddListener(adsBtnRefreshEnt, [this] { OnAdsBtnRefreshEntClicked(); });
    // A failed video never reaches the reward callback, so this listener is what makes the paused
    // refresh button usable again.
    listeners_.Add(Framework::EventMsgType::AdsPlayFailed,
                   Framework::CallBack<AdsType>(this, &MerchantsEnterprisePop::OnEntRefreshAdPlayFailed));
    // The guide's bid step looks for its button once the pop-up has opened.
    onEnterdAction = [] { ServiceHooks::Current().TutorialSetStateMachine(); };
    // The list's first child is the cell every item is made from.
    if (listContent && listContent->ChildCount() > 0) {
        // Kept as a hidden child of the list. ClearList and Cells both have to skip it, or the
        // list would lose its pattern or report one cell too many.
        cellPrototype_ = listContent->Child(0);
        cellPrototype_->SetActive(false);
    }
}

void MerchantsEnterprisePop::Refresh() {
    RefreshEntInfo();
    RefreshEntList();
}

// Runs on a full refresh and again when the controller announces a new draw. It sets entId
// together with the picture and texts, so the bid button acts on the enterprise being shown.
void MerchantsEnterprisePop::RefreshEntInfo() {
    auto& model = MerchantsController::Instance().uiMerchantsModel;
    entId = model ? model->GetRandomEntID() : -1;
    // Reached with no model or no candidate left: the pop-up closes instead of showing an old
    // offer.
    if (entId == -1) {
        Framework::Message::Push("大侠好手速！！！");
        Framework::UIManager::Instance().CloseUIForms<MerchantsEnterprisePop>();
        return;
    }
    // Replaces the previous display enterprise, which is freed here.
    shown_ = Enterprise::Display(entId);
    if (entImage && shown_->entSprite) entImage->sprite = *shown_->entSprite;
    if (lvImage && shown_->lvSprite) lvImage->sprite = *shown_->lvSprite;
    if (entNameTxt) entNameTxt->text = shown_->entName;
    if (outPutDes) outPutDes->text = shown_->HourlyOutput().TokenCountText();
    // The model cannot be null at this point, as a missing one gave -1 above.
    RefreshTime(model->_timeUpdate);
}

void MerchantsEnterprisePop::RefreshTime(int seconds) {
    if (uiTimeTxt)
        uiTimeTxt->text = FormatText(Framework::Localization::Get("SpecialtyRefreshTime"), {std::to_string(seconds)});
}

void MerchantsEnterprisePop::ClearList() {
    if (!listContent) return;
    // Goes backwards because destroying a child at once shifts the later ones down. With the
    // prototype at 0 and cells at 1 and 2, it removes 2, then 1, and leaves 0.
    for (int i = listContent->ChildCount() - 1; i >= 0; --i) {
        engine::Node* child = listContent->Child(i);
        if (child != cellPrototype_) engine::Node::DestroyImmediate(child);
    }
}

void MerchantsEnterprisePop::RefreshEntList() {
    ClearList();
    auto& model = MerchantsController::Instance().uiMerchantsModel;
    if (!model) return;
    // Set before the cells are made, because IsHaveNew reads it for each of them.
    isNew = !model->updateEntIDList.empty();
    cacheEntIds.clear();
    // Owned enterprises are dropped here, so the grid lists only what can still be won.
    for (int id : model->cacheEntIDList)
        if (!model->IsHaveEnterprise(id)) cacheEntIds.push_back(id);
    // Descending order: ids 3, 11 and 7 become 11, 7, 3.
    std::sort(cacheEntIds.begin(), cacheEntIds.end(), std::greater<>());
    itemCount = static_cast<int>(cacheEntIds.size());
    // Without a prototype no cells are made, yet itemCount and cacheEntIds are already up to date.
    if (!cellPrototype_) return;
    for (int i = 0; i < itemCount; ++i) {
        engine::Node* cell = engine::Node::Instantiate(*cellPrototype_, listContent);
        cell->SetActive(true);
        // Rows of four, highest id first.
        cell->rect().anchoredPosition = {-210.0f + static_cast<float>(i % kColumns) * 140.0f,
                                         110.0f - static_cast<float>(i / kColumns) * 125.0f};
        auto* info = cell->GetComponent<UIEnterInfo>();
        // A template cell may already carry the component; adding it only when absent avoids
        // having two on one cell.
        if (!info) info = cell->AddComponent<UIEnterInfo>();
        info->SetInfo(cacheEntIds[static_cast<std::size_t>(i)], IsHaveNew(cacheEntIds[static_cast<std::size_t>(i)]));
    }
}

// The pointers are borrowed from the list and end with the next ClearList, so they should not be
// stored.
std::vector<UIEnterInfo*> MerchantsEnterprisePop::Cells() const {
    std::vector<UIEnterInfo*> cells;
    if (!listContent) return cells;
    for (int i = 0; i < listContent->ChildCount(); ++i) {
        engine::Node* child = listContent->Child(i);
        if (child == cellPrototype_) continue;
        if (auto* info = child->GetComponent<UIEnterInfo>()) cells.push_back(info);
    }
    return cells;
}

bool MerchantsEnterprisePop::IsHaveNew(int id) const {
    auto& model = MerchantsController::Instance().uiMerchantsModel;
    // The isNew flag dates from the last list rebuild; when it is false the search is skipped.
    return isNew && model &&
           std::find(model->updateEntIDList.begin(), model->updateEntIDList.end(), id) != model->updateEntIDList.end();
}

void MerchantsEnterprisePop::OnBiddingBtnClicked() {
    auto& model = MerchantsController::Instance().uiMerchantsModel;
    // Copied before the pop-up closes, so the check and the auction use the id the player clicked
    // on.
    const int chosen = entId;
    Framework::UIManager::Instance().CloseUIForms<MerchantsEnterprisePop>();
    // The offer is tested again at the click: it may have run out, been taken, or investment may
    // no longer be possible. The toast then replaces the auction.
    if (chosen != -1 && model && model->IsCanInvestment() && !model->IsHaveEnterprise(chosen)) {
        SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::Merchant);
        MerchantsController::Instance().StartAuction(chosen);
    } else {
        Framework::Message::Push("大侠好手速！！！");
    }
}

void MerchantsEnterprisePop::OnAdsBtnRefreshEntClicked() {
    if (!adsBtnRefreshEnt) return;
    // Blocks further clicks while the video is pending. Either the reward callback or the failure
    // listener lifts it.
    adsBtnRefreshEnt->PauseClick();
    // The pop-up can go away during the video, so the callback holds a handle and not this. The
    // model is refreshed even if the pop-up is gone.
    engine::Handle<MerchantsEnterprisePop> self(this);
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 45);
    AdsSystem::Entry().ShowAds(AdsType::MerchantsRefreshEnterpriseData, [self] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 46);
        if (auto& model = MerchantsController::Instance().uiMerchantsModel) model->AdsRefreshEntTimer();
        // The button is usable again once the offer has changed.
        if (auto* me = self.Get(); me && me->adsBtnRefreshEnt) me->adsBtnRefreshEnt->AllowClick();
    });
}

void MerchantsEnterprisePop::OnEntRefreshAdPlayFailed(AdsType type) {
    // The message carries the kind of video, and failures of other kinds must not unlock this
    // button.
    if (type == AdsType::MerchantsRefreshEnterpriseData && adsBtnRefreshEnt) adsBtnRefreshEnt->AllowClick();
}

void MerchantsEnterprisePop::OnClosing() {
    UIBase::OnClosing();
    ClearList();
    // Reset on closing and not on opening, because RefreshEntList still needs these ids to set its
    // marks.
    if (auto& model = MerchantsController::Instance().uiMerchantsModel) model->ResetUpdateEntIDList();
}

void RegisterEnterpriseCells() {
    engine::ComponentTypes::Register(
        UIEnterInfo::kTypeName,
        [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            // Lets a template name this component by its type name; RefreshEntList adds it itself
            // to cells that come without it.
            return n.AddComponent<UIEnterInfo>();
        });
}

}  // namespace Game
