/*
 * Drives the shared reward window: titles, lists, buttons, effects and a middle element, hidden at
 * first and switched on piece by piece for the form on show. Refresh takes the form from the
 * window's data and marks the queue as showing. Closing hides the pieces, then asks the queue for
 * its next form or, after a challenge form, only clears the showing flag. The setters do little
 * hiding of their own, so they count on ResetView having run since the previous form. The gray
 * button's NormalAction is shared state: the double button and the failed-ad callback use it
 * again.
 */
#include "player/rewards/ui_show_rewards_view.h"

#include <algorithm>

#include "framework/event_center.h"
#include "framework/media/fx_manager.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/window_data.h"
#include "player/ads/ads_switch_config.h"
#include "player/rewards/show_rewards_forms.h"
#include "player/rewards/ui_item.h"
#include "player/rewards/ui_show_rewards_controller.h"
#include "player/service_hooks.h"

namespace Game {
namespace UIShowRewardsNode {
namespace {
// A null node is ignored, so a piece that was not bound is skipped and callers need no check of
// their own.
void Active(engine::Node* n, bool on) {
    if (n) n->SetActive(on);
}
void Show(engine::Node* n) { Active(n, true); }
void Hide(engine::Node* n) { Active(n, false); }
void SetText(engine::Text* t, const std::string& text) {
    if (!t) return;
    t->text = text;
    Show(t->node());
}
void ShowButton(Framework::MyButton* b) {
    if (b) Show(b->node());
}
// A button's label, shown again after the window hid every label between two forms.
void SetLabel(engine::Text* label, const std::string& text) {
    if (!label) return;
    label->text = text;
    Show(label->node());
}
}  // namespace

// ---- titles ----
// A title is written on the red ribbon.
void ShowRewardsTitles::SetTitleText(const std::string& text) {
    // With no text the ribbon stays off too; a form without a title would otherwise show an empty
    // red strip.
    if (text.empty()) return;
    SetText(titleText, text);
    Show(redTitleImageRoot);
}
// Unlike SetTitleText, an empty string is accepted here and the ribbon is left as it is.
void ShowRewardsTitles::SetBuildingTitleText(const std::string& text) { SetText(buildingTitleText, text); }
void ShowRewardsTitles::SetRoleName(const std::string& text) { SetText(roleNameText, text); }
// The ribbon takes the place of the role images, so both go off in case an earlier step of the
// same form showed one.
void ShowRewardsTitles::ShowRedTitleBG() {
    Show(redTitleImageRoot);
    Hide(roleUpgradeImage);
    Hide(unlockRoleImage);
}
void ShowRewardsTitles::ShowIsLandGoldBarTitle(bool show) { Active(isLandGoldBarTitle, show); }
// titleRoot is left as it is, which is why the setters above switch on just their own piece.
void ShowRewardsTitles::HideAll() {
    for (auto* t : {titleText, buildingTitleText, roleNameText})
        if (t) Hide(t->node());
    for (auto* n : {redTitleImageRoot, roleUpgradeImage, unlockRoleImage, plotsTitleImageRoot, plotsFailureTitle,
                    plotsSuccessTitle, charmCityTitle, charmCitySuccessTitle, charmCityFailureTitle,
                    charmCityRewardsTitle, isLandGoldBarTitle})
        Hide(n);
}
void ShowRewardsTitles::Bind(Framework::UIBinder& b) {
    b.Bind(titleRoot, "titleRoot");
    b.Bind(titleText, "titleText");
    b.Bind(buildingTitleText, "buildingTitleText");
    b.Bind(roleNameText, "roleNameText");
    b.Bind(redTitleImageRoot, "redTitleImageRoot");
    b.Bind(roleUpgradeImage, "roleUpgradeImage");
    b.Bind(unlockRoleImage, "unlockRoleImage");
    b.Bind(plotsTitleImageRoot, "plotsTitleImageRoot");
    b.Bind(plotsFailureTitle, "plotsFailureTitle");
    b.Bind(plotsSuccessTitle, "plotsSuccessTitle");
    b.Bind(charmCityTitle, "charmCityTitle");
    b.Bind(charmCitySuccessTitle, "charmCitySuccessTitle");
    b.Bind(charmCityFailureTitle, "charmCityFailureTitle");
    b.Bind(charmCityRewardsTitle, "charmCityRewardsTitle");
    b.Bind(isLandGoldBarTitle, "isLandGoldBarTitle");
}

// ---- lists ----
namespace {
constexpr float kCellGap = 20;
}  // namespace

// Cells are pooled: copies from earlier calls are reused by index, and a new one is made only when
// this list is longer than all before it. Hide runs first, so surplus cells of a longer earlier
// list stay unseen. Without a content node or a prototype child the list simply stays hidden.
void RewardList::Fill(const Items& items, const std::function<void(engine::Node*, int)>& filler) {
    Hide();
    if (!content || content->ChildCount() == 0) return;
    Show(view);
    engine::Node* prototype = content->Child(0);
    // The cells stand side by side, centred on the prototype's place, closer together when they
    // would not fit: every item of the claim is seen.
    const int n = static_cast<int>(items.size());
    // With cells 100 wide and a room of 500, three items need 120 * 2 + 100 = 340 and keep the
    // step of 120. Six would need 120 * 5 + 100 = 700, so the step shrinks to (500 - 100) / 5 =
    // 80: the row fills the room exactly and neighbours overlap by 20.
    const float cellWidth = prototype->rect().size().x;
    const float room = content->rect().size().x;
    float step = cellWidth + kCellGap;
    // n > 1 keeps the divisor above zero. The max holds the step at 0 when the room is narrower
    // than one cell; a negative step would lay the items out in reverse.
    if (n > 1 && step * static_cast<float>(n - 1) + cellWidth > room)
        step = std::max(0.0f, (room - cellWidth) / static_cast<float>(n - 1));
    const engine::Vec2 centre = prototype->rect().anchoredPosition;
    for (int i = 0; i < n; ++i) {
        engine::Node* cell = i < static_cast<int>(cells.size()) ? cells[i] : nullptr;
        if (!cell) {
            cell = engine::Node::Instantiate(*prototype, content);
            cells.push_back(cell);
        }
        // Offsets are symmetric about the prototype: four items at a step of 120 land at -180,
        // -60, 60 and 180.
        cell->rect().anchoredPosition = {centre.x + step * (static_cast<float>(i) - static_cast<float>(n - 1) / 2),
                                         centre.y};
        cell->SetActive(true);
        // A reused cell still carries its previous item, so the filler must set everything that
        // differs between items.
        filler(cell, i);
    }
}
// Copies are hidden, not destroyed, so the pointers in cells can serve the next Fill.
void RewardList::Hide() {
    Active(view, false);
    if (content && content->ChildCount() > 0) content->Child(0)->SetActive(false);  // the prototype
    for (auto* c : cells) c->SetActive(false);
}

namespace {
// The lambda holds items by reference, which is enough because Fill calls it before returning and
// does not keep it. A cell without a UIItem is shown as copied.
void FillNoIncome(RewardList& list, const Items& items) {
    list.Fill(items, [&items](engine::Node* cell, int i) {
        if (auto* item = cell->GetComponent<UIItem>()) item->ItemSetRewardNoIncome(items[i]);
    });
}
}  // namespace

// A null pointer changes nothing, while an empty list still shows the scroll root and the view,
// just without cells.
void ShowRewardsScrollView::MiddleListViewInit(const Items* rewardItems) {
    if (!rewardItems) return;
    Show(scrollViewRoot);
    FillNoIncome(middle, *rewardItems);
}
// For cells that need another look than ItemSetRewardNoIncome gives: the caller fills each one
// from its index into rewardItems.
void ShowRewardsScrollView::MiddleListViewInit(const Items* rewardItems,
                                               const std::function<void(engine::Node*, int)>& action) {
    if (!rewardItems) return;
    Show(scrollViewRoot);
    middle.Fill(*rewardItems, action);
}
void ShowRewardsScrollView::BottomListViewInit(const Items* rewardItems, bool isCharmCity) {
    if (!rewardItems) return;
    // For the charm city the background is not hidden, merely not switched on, so this relies on
    // an earlier HideAll.
    if (!isCharmCity) Show(BottomRewardBG);
    Show(scrollViewRoot);
    FillNoIncome(bottom, *rewardItems);
}
void ShowRewardsScrollView::HideAll() {
    Hide(scrollViewRoot);
    middle.Hide();
    bottom.Hide();
    Hide(BottomRewardBG);
}
void ShowRewardsScrollView::Bind(Framework::UIBinder& b) {
    // Both lists have members of the same names, so they are bound under names that say middle or
    // bottom.
    b.Bind(scrollViewRoot, "scrollViewRoot");
    b.Bind(middle.view, "middleRewardsView");
    b.Bind(middle.content, "middleRewardsViewContent");
    b.Bind(bottom.view, "bottomRewardsView");
    b.Bind(bottom.content, "bottomRewardsViewContent");
    b.Bind(BottomRewardBG, "BottomRewardBG");
}

// ---- buttons ----
void ShowRewardsButtons::SetNormalButtonClick(const std::string& buttonName, std::function<void()> action) {
    Show(buttonsRoot);
    SetLabel(normalBtnText, buttonName);
    ShowButton(normalBtn_Green);
    Framework::UIUtils::ButtonAddListener(normalBtn_Green, std::move(action));
}
void ShowRewardsButtons::SetYellowButtonClick(const std::string& buttonName, std::function<void()> action) {
    // Copied before the move at the end, after which action can no longer be relied on.
    sureBtnAction = action;
    Show(buttonsRoot);
    SetLabel(sureBtnText, buttonName);
    ShowButton(sureBtn);
    Framework::UIUtils::ButtonAddListener(sureBtn, std::move(action));
}
void ShowRewardsButtons::SetNormalButtonClick_Gray(const std::string& buttonName, std::function<void()> action) {
    Show(buttonsRoot);
    SetText(normalBtnText_Gray, buttonName);
    // Kept for later: SetDoubleButtonClick passes it on with the double action, and
    // AdsPlayFailedCallBack uses it to reset the gray button.
    NormalAction = action;
    ShowButton(normalBtn_Gray);
    Framework::UIUtils::ButtonAddListener(normalBtn_Gray, std::move(action));
}
// Call this after SetNormalButtonClick_Gray. NormalAction is passed on as it stands now, so in the
// other order the ad switch would get the previous form's action, or an empty one in a new window.
void ShowRewardsButtons::SetDoubleButtonClick(const std::string& buttonName, std::function<void()> action) {
    Show(buttonsRoot);
    SetLabel(doubleBtnText, buttonName);
    ShowButton(doubleBtn);
    // Not moved, because the ad switch below needs the same action.
    Framework::UIUtils::ButtonAddListener(doubleBtn, action);
    AdsSwitchConfig::SetShowRewardsForceVideo(normalBtn_Gray, NormalAction, action);
}
// Sets no click action: the button's listener and sureBtnAction stay as they were. The label means
// "OK".
void ShowRewardsButtons::ShowSureButton() {
    Show(buttonsRoot);
    SetText(sureBtnText, "确定");
    ShowButton(sureBtn);
}
// Only visibility is reset; the stored actions last until a setter overwrites them.
void ShowRewardsButtons::HideAll() {
    Hide(buttonsRoot);
    for (auto* b : {doubleBtn, normalBtn_Green, normalBtn_Gray, sureBtn})
        if (b) Hide(b->node());
    for (auto* t : {doubleBtnText, normalBtnText})
        if (t) Hide(t->node());
}
void ShowRewardsButtons::Bind(Framework::UIBinder& b) {
    b.Bind(buttonsRoot, "buttonsRoot");
    b.Bind(normalBtn_Green, "normalBtn_Green");
    b.Bind(normalBtnText, "normalBtnText");
    b.Bind(normalBtn_Gray, "normalBtn_Gray");
    b.Bind(normalBtnText_Gray, "normalBtnText_Gray");
    b.Bind(doubleBtn, "doubleBtn");
    b.Bind(doubleBtnText, "doubleBtnText");
    b.Bind(sureBtn, "sureBtn");
    b.Bind(sureBtnText, "sureBtnText");
}

// ---- effects, doubled image ----
void ShowRewardsEffects::ShowWinEffect() {
    Show(effectsRoot);
    Show(winEffect);
}
void ShowRewardsEffects::ShowFailureEffect() {
    Show(effectsRoot);
    Show(failureEffect);
}
void ShowRewardsEffects::ShowCommitteeEffect() { Show(committeeEffect); }
void ShowRewardsEffects::HideAll() {
    for (auto* n : {effectsRoot, winEffect, failureEffect, committeeEffect}) Hide(n);
}
void ShowRewardsEffects::Bind(Framework::UIBinder& b) {
    b.Bind(effectsRoot, "effectsRoot");
    b.Bind(winEffect, "winEffect");
    b.Bind(failureEffect, "failureEffect");
    b.Bind(committeeEffect, "committeeEffect");
}
void ShowRewardsDoubleImage::SetDoubleRootActive(bool active) { Active(doubleRoot, active); }
void ShowRewardsDoubleImage::Bind(Framework::UIBinder& b) { b.Bind(doubleRoot, "doubleRoot"); }

// ---- middle element ----
void ShowRewardsMiddleElement::SetBuildingSpine(engine::Node* picture) {
    if (!buildingSpineRoot || !picture) return;
    Show(middleElementRoot);
    Show(buildingSpineRoot);
    // Counts down because destroying a child at once shifts the later ones: counting up would skip
    // a sibling. The picture itself is spared in case it already hangs here.
    for (int i = buildingSpineRoot->ChildCount() - 1; i >= 0; --i)
        if (engine::Node* old = buildingSpineRoot->Child(i); old != picture) engine::Node::DestroyImmediate(old);
    picture->SetParent(buildingSpineRoot);
    // Centres the picture, which may still have its position from a former parent.
    picture->rect().anchoredPosition = {0, 0};
    picture->SetActive(true);
}
// Passing the figure that is already in the holder keeps it alive and only centres and shows it
// again.
void ShowRewardsMiddleElement::SetRoleSpine(engine::Node* figure) {
    if (!roleSpineRoot || !figure) return;
    Show(middleElementRoot);
    Show(roleSpineRoot);
    for (int i = roleSpineRoot->ChildCount() - 1; i >= 0; --i)
        if (engine::Node* old = roleSpineRoot->Child(i); old != figure) engine::Node::DestroyImmediate(old);
    figure->SetParent(roleSpineRoot);
    figure->rect().anchoredPosition = {0, 0};
    figure->SetActive(true);
}
void ShowRewardsMiddleElement::SetBuildingAddation(const std::string& createGoldDes, const engine::Sprite* specSprite) {
    Show(middleElementRoot);
    Show(buildingAddationRoot);
    if (buildingCreateTxt) buildingCreateTxt->text = createGoldDes;
    if (unlockSpecImage && specSprite) {
        unlockSpecImage->sprite = *specSprite;
        unlockSpecImage->color = engine::Color::White();  // the template's colour only stands in for a picture
    }
}
// Each text is shown by itself, since HideAll switches off the three labels as well as
// propertyRoot.
void ShowRewardsMiddleElement::SetPropertyInfo(const std::string& lv, const std::string& production,
                                               const std::string& lessRisk) {
    Show(middleElementRoot);
    Show(propertyRoot);
    SetText(levelText, lv);
    SetText(productionText, production);
    SetText(lessRiskText, lessRisk);
}
// Despite its name, failureRewardText carries the reward line for both outcomes, here and in
// SetPlotFailure.
void ShowRewardsMiddleElement::SetPlotsSuccess(const std::string& rewardStr) {
    Show(middleElementRoot);
    for (auto* n : {plotsRoot, RewardRoot, plotsSuccessImage}) Show(n);
    if (failureRewardText) failureRewardText->text = rewardStr;
}
void ShowRewardsMiddleElement::SetPlotFailure(const std::string& rewardStr, const std::string& bottomStr) {
    Show(middleElementRoot);
    for (auto* n : {plotsRoot, RewardRoot, failurePlotsBtnRoot, plotsFailureImage, FaliureImage}) Show(n);
    if (failureRewardText) failureRewardText->text = rewardStr;
    if (failureBottomText) failureBottomText->text = bottomStr;
}
void ShowRewardsMiddleElement::SetLuckDraw(const std::string& gold) {
    Show(middleElementRoot);
    Show(luckDraw);
    SetText(luckDrawGoldText, gold);
}
void ShowRewardsMiddleElement::SetTalk(const std::string& msg) {
    Show(middleElementRoot);
    Show(talkRoot);
    SetText(talkText, msg);
}
// The middle root goes on even when active is false; only hideTaskRoot follows the flag.
void ShowRewardsMiddleElement::SetHideTaskRootActive(bool active) {
    Show(middleElementRoot);
    Active(hideTaskRoot, active);
}
// A piece that a setter switches on must also be listed here, or it would stay visible in the next
// form. Pictures and figures are hidden with their holders and destroyed only when the next one
// replaces them.
void ShowRewardsMiddleElement::HideAll() {
    for (auto* n : {middleElementRoot, roleSpineRoot, buildingSpineRoot, propertyRoot}) Hide(n);
    for (auto* t : {levelText, productionText, lessRiskText})
        if (t) Hide(t->node());
    for (auto* n : {plotsRoot, plotsSuccessImage, plotsFailureImage, RewardRoot, failurePlotsBtnRoot,
                    buildingAddationRoot, luckDraw})
        Hide(n);
    if (luckDrawGoldText) Hide(luckDrawGoldText->node());
    for (auto* n : {FaliureImage, charmCityRoot, charmCityPKMsg, charmCityRewards, talkRoot, imgAddIcon, imgReduceIcon,
                    hideTaskRoot, CharmCityRewardsEffect})
        Hide(n);
}
void ShowRewardsMiddleElement::Bind(Framework::UIBinder& b) {
    b.Bind(middleElementRoot, "middleElementRoot");
    b.Bind(roleSpineRoot, "roleSpineRoot");
    b.Bind(buildingSpineRoot, "buildingSpineRoot");
    b.Bind(propertyRoot, "propertyRoot");
    b.Bind(levelText, "levelText");
    b.Bind(productionText, "productionText");
    b.Bind(lessRiskText, "lessRiskText");
    b.Bind(buildingAddationRoot, "buildingAddationRoot");
    b.Bind(buildingCreateTxt, "buildingCreateTxt");
    b.Bind(unlockSpecImage, "unlockSpecImage");
    b.Bind(plotsRoot, "plotsRoot");
    b.Bind(plotsSuccessImage, "plotsSuccessImage");
    b.Bind(plotsFailureImage, "plotsFailureImage");
    b.Bind(FaliureImage, "FaliureImage");
    b.Bind(RewardRoot, "RewardRoot");
    b.Bind(failureRewardText, "failureRewardText");
    b.Bind(failurePlotsBtnRoot, "failurePlotsBtnRoot");
    b.Bind(failureBottomText, "failureBottomText");
    b.Bind(luckDraw, "luckDraw");
    b.Bind(luckDrawGoldText, "luckDrawGoldText");
    b.Bind(charmCityRoot, "charmCityRoot");
    b.Bind(charmCityPKMsg, "charmCityPKMsg");
    b.Bind(charmCityRewards, "charmCityRewards");
    b.Bind(imgAddIcon, "imgAddIcon");
    b.Bind(imgReduceIcon, "imgReduceIcon");
    b.Bind(CharmCityRewardsEffect, "CharmCityRewardsEffect");
    b.Bind(talkRoot, "talkRoot");
    b.Bind(talkText, "talkText");
    b.Bind(hideTaskRoot, "hideTaskRoot");
}

}  // namespace UIShowRewardsNode

// ---- the window ----

void UIShowRewardsView::BindMembers(Framework::UIBinder& b) {
    titles.Bind(b);
    scrollView.Bind(b);
    buttons.Bind(b);
    effects.Bind(b);
    middleElement.Bind(b);
    b.Bind(closeButton, "closeButton");
    doubleImage.Bind(b);
}

void UIShowRewardsView::Awake() {
    UIBase::Awake();
    // Clears whatever the template has switched on, before a first form is laid out.
    ResetView();
    AddListener();
}

void UIShowRewardsView::OnDestroy() {
    // The callback is built from the same object and method as in AddListener so that it matches;
    // left registered, it would point to a destroyed window.
    if (listening_)
        Framework::EventCenter::RemoveListener(
            Framework::EventMsgType::AdsPlayFailed,
            Framework::CallBack<AdsType>(this, &UIShowRewardsView::AdsPlayFailedCallBack));
    listening_ = false;
    auto& c = UIShowRewardsController::Instance();
    // Compared first, so that an old window going away does not clear the pointer of a newer one.
    if (c.UIShowRewardsView_ == this) c.UIShowRewardsView_ = nullptr;
}

void UIShowRewardsView::SetViewToControl() { UIShowRewardsController::Instance().UIShowRewardsView_ = this; }

void UIShowRewardsView::AddListener() {
    // A repeated call must not register twice, or one failed ad would run the callback twice.
    if (listening_) return;
    listening_ = true;
    Framework::EventCenter::AddListener(Framework::EventMsgType::AdsPlayFailed,
                                        Framework::CallBack<AdsType>(this, &UIShowRewardsView::AdsPlayFailedCallBack));
}

void UIShowRewardsView::Show(std::shared_ptr<UIShowRewardsDataBase> form) {
    Framework::UIManager::Instance().ShowUIForms<UIShowRewardsView>(std::move(form));
}

void UIShowRewardsView::Refresh() {
    UIShowRewardsController::Instance().IsShowing = true;
    // Cleared first: if the data holds no form, the previous one must not go on steering OnClosed
    // and the failed-ad callback.
    dataBase = nullptr;
    if (auto* form = Framework::WindowArg<std::shared_ptr<UIShowRewardsDataBase>>(data, kUIName, "data"))
        dataBase = *form;
}

// ResetView runs before the controller is told, since the next form may open in this same window
// and its pieces would be wiped. dataBase outlives the reset because the branch below needs it; it
// is held until the next Refresh.
void UIShowRewardsView::OnClosed() {
    UIBase::OnClosed();
    ResetView();
    auto& controller = UIShowRewardsController::Instance();
    // A missing form counts as an ordinary one and takes the PopForm branch.
    if (dataBase && dataBase->IsChallenge())
        controller.IsShowing = false;
    else
        controller.PopForm();
}

void UIShowRewardsView::ResetView() {
    titles.HideAll();
    scrollView.HideAll();
    buttons.HideAll();
    effects.HideAll();
    middleElement.HideAll();
    doubleImage.HideAll();
    CloseButtonVisible(false);
}

void UIShowRewardsView::CloseButtonVisible(bool isShow) {
    if (!closeButton) return;
    closeButton->node()->SetActive(isShow);
    closeButton->SetInteractable(isShow);
}

// The range check rests on the order of AdsType: types from TaskBigBox to BuildingTransfer, both
// included, are handled, so a new type placed outside that span is ignored here.
void UIShowRewardsView::AdsPlayFailedCallBack(AdsType type) {
    const int t = static_cast<int>(type);
    if (t < static_cast<int>(AdsType::TaskBigBox) || t > static_cast<int>(AdsType::BuildingTransfer)) return;
    // A form already claimed (its video watched) keeps its buttons off.
    if (dataBase && dataBase->claimed) return;
    // Hidden buttons are enabled too, which does not show them.
    for (auto* b : {buttons.doubleBtn, buttons.normalBtn_Gray, buttons.normalBtn_Green, buttons.sureBtn})
        if (b) b->SetInteractable(true);
    AdsSwitchConfig::ResetForceVideo(buttons.normalBtn_Gray, buttons.NormalAction);
}

void UIShowRewardsView::ShowRewardEffect(const std::vector<TolvaneConfig::RewardItem>& rewards) {
    // The effect is placed at the parent's world position, or at a default Vec2 when the window
    // has no parent.
    engine::Node* parent = node()->parent();
    if (auto* fx = Framework::FXManager::Instance())
        fx->ShowRewardEffect(rewards, parent ? parent->rect().WorldPosition() : engine::Vec2{});
}

}  // namespace Game
