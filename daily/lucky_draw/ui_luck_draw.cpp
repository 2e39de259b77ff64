/*
 * Runs the wheel window from ticket to prize. Awake deals the prizes onto the slots through the
 * model; Refresh draws them and resets the buttons. Pressing start spends a ticket and draws the
 * prize at once. Update then feeds frame time to the controller while its isStart is set, until a
 * press on stop moves the highlight to the slot already drawn and calls LuckDrawEnd. Spin state
 * lives in the controller and the drawn slot in the model, while the window holds just its
 * widgets, its timer and the state of the video button.
 */
#include "daily/lucky_draw/ui_luck_draw.h"

#include "daily/lucky_draw/luck_draw_controller.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "framework/encrypt_tool.h"
#include "framework/media/atlas_mgr.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/time_util.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "player/net/time_record.h"
#include "player/player_system.h"
#include "player/rewards/ui_item.h"
#include "player/stage_property_system.h"

namespace Game {
namespace {

using Framework::Show;

using Framework::EventMsgType;
using Framework::UIUtils;

LuckDrawController& Control() { return LuckDrawController::Instance(); }

void Interactable(Framework::MyButton* b, bool on) {
    if (b) b->SetInteractable(on);
}

}  // namespace

void UILuckDraw::BindMembers(Framework::UIBinder& b) {
    b.Bind(startBtn, "startBtn");
    b.Bind(closeBtn, "closeBtn");
    b.Bind(playAdsBtn, "playAdsBtn");
    b.Bind(endBtn, "endBtn");
    b.Bind(luckItemLst, "luckItemLst");
    b.Bind(selectBG, "selectBG");
    b.Bind(raffleImg, "raffleImg");
    b.Bind(raffleTxt, "raffleTxt");
    b.Bind(countDownTxt, "countDownTxt");
    b.Bind(endTxt, "endTxt");
    b.Bind(bgImage, "bgImage");
}

void UILuckDraw::SetViewToControl() { Control().uiLuckDraw = engine::Handle<UILuckDraw>(this); }

void UILuckDraw::Awake() {
    UIBase::Awake();
    UIUtils::ButtonAddListener(startBtn, [this] { ClickLuckDraw(); });
    UIUtils::ButtonAddListener(closeBtn, [this] { ClickCloseLuckDrawView(); });
    UIUtils::ButtonAddListener(playAdsBtn, [this] { ClickPlayAdsBtn(); });
    UIUtils::ButtonAddListener(endBtn, [this] { ClickEndLuckDrawBtn(); });
    // The slot count is the child count of luckItemLst, so the layout decides how many prizes are
    // dealt; ShowWheel later reads the same list by slot index.
    if (auto* model = Control().luckDrawModel.get()) model->InitLuckDrawData(SlotCount());
    listeners_.Add(EventMsgType::LuckDrawInterval, Framework::CallBack<int>(this, &UILuckDraw::RefreshCountDownTime));
    listeners_.Add(EventMsgType::AdsPlayFailed,
                   Framework::CallBack<AdsType>(this, &UILuckDraw::OnLuckyDrawAdPlayFailed));
}

void UILuckDraw::OnDestroy() {
    listeners_.Clear();
    Framework::Timer::Cancel(endTimer);
    // The handle is cleared only while it still points here, so a newer window that has registered
    // itself keeps its place.
    if (LuckDrawController::HasInstance() && Control().uiLuckDraw.Get() == this) Control().uiLuckDraw = {};
}

void UILuckDraw::Update() {
    if (Control().isStart) Control().StartLuckDraw(engine::Time::DeltaTime());
}

void UILuckDraw::Refresh() {
    // The slots' cells are awake by now (they wake after the window).
    ShowWheel();
    InitLuckDrawView();
    if (Control().isCountDown) RefreshLuckyNum();
}

int UILuckDraw::SlotCount() const { return luckItemLst ? luckItemLst->ChildCount() : 0; }

engine::Node* UILuckDraw::Slot(int index) const {
    return luckItemLst && index >= 0 && index < SlotCount() ? luckItemLst->Child(index) : nullptr;
}

void UILuckDraw::ShowWheel() {
    const auto* model = Control().luckDrawModel.get();
    if (!model) return;
    for (int s = 0; s < SlotCount() && s < static_cast<int>(model->randomRewardItemLst.size()); ++s) {
        auto* cell = Slot(s)->GetComponent<UIItem>();
        if (!cell) continue;
        const auto& prize = model->randomRewardItemLst[static_cast<std::size_t>(s)];
        // Gold shows what the draw pays: output minutes as gold, plain gold as its number.
        if (UIItem::IsGoldItem(prize.ItemID))
            cell->ItemSetRewardNoIncome(prize);
        else
            cell->ItemSetReward(prize);
    }
}

void UILuckDraw::SelectBGSetParent(int index) {
    engine::Node* slot = Slot(index);
    if (!selectBG || !slot) return;
    selectBG->SetParent(slot, 0);
    selectBG->rect().anchoredPosition = {0, 0};
}

// RefreshRaffleProps turns the buttons on first and SetPlayAdsBtnState settles the video button
// last. The controller's isCountDown must be true for that button to come on, while this window's
// own isCountDown is true when it is off.
void UILuckDraw::InitLuckDrawView() {
    RefreshRaffleProps();
    SelectBGSetParent(0);
    Show(selectBG, false);
    Interactable(endBtn, true);
    Show(endBtn, false);
    Show(startBtn, true);
    const auto* model = Control().luckDrawModel.get();
    SetPlayAdsBtnState(Control().isCountDown && model && model->NumberOfDrawsAvailable > 0);
}

void UILuckDraw::RefreshRaffleProps() {
    // Turning the buttons on must come before the ticket check at the end, which switches start
    // off again at 0 tickets.
    SetViewBtnState(true);
    const int ticket = Control().TicketItemID();
    if (raffleImg)
        if (const auto* sprite = Framework::AtlasMgr::Instance().GetSpriteByItemID(ticket)) raffleImg->sprite = *sprite;
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    const int count = player && ticket > 0 ? player->GetItemNumById(ticket) : 0;
    if (raffleTxt) raffleTxt->text = std::to_string(count);
    Interactable(startBtn, count != 0);
}

void UILuckDraw::SetViewBtnState(bool isActive) {
    Interactable(startBtn, isActive);
    Interactable(closeBtn, isActive);
    // With isCountDown set the video button is left alone, so the end of a spin can't switch it
    // back on during the wait.
    if (!isCountDown) Interactable(playAdsBtn, isActive);
}

void UILuckDraw::SetPlayAdsBtnState(bool isSetActive) {
    isCountDown = !isSetActive;
    Interactable(playAdsBtn, isSetActive);
    if (countDownTxt) countDownTxt->text.clear();
    Show(countDownTxt, !isSetActive);
    const auto* model = Control().luckDrawModel.get();
    Show(endTxt, !model || model->NumberOfDrawsAvailable <= 0);
}

// Changes the button and the texts but not the window's isCountDown, so SetViewBtnState goes on
// following the last SetPlayAdsBtnState call.
void UILuckDraw::RefreshLuckyNum() {
    const auto* model = Control().luckDrawModel.get();
    const bool none = !model || model->NumberOfDrawsAvailable <= 0;
    Interactable(playAdsBtn, !none);
    Show(endTxt, none);
    if (none && countDownTxt) countDownTxt->text.clear();
    Show(countDownTxt, none);
}

void UILuckDraw::RefreshCountDownTime(int time) {
    if (countDownTxt) countDownTxt->text = Framework::TimeUtil::ConvertToMS(time);
}

void UILuckDraw::ClickLuckDraw() {
    auto& control = Control();
    // One spin at a time: its prize is drawn now and offered once when it ends.
    if (control.Busy() || !control.luckDrawModel) return;
    SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::LuckyDraw);
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    // The ticket is spent before the wheel changes: a failed spend shows the toast and leaves the
    // highlight and the buttons as they were.
    if (!wallet || !wallet->ConsumeItem(control.TicketItemID(), 1)) {
        Framework::Message::Push(kNoTicketToast);
        return;
    }
    SDKTool::OnPropConsumeEvent(1, "抽奖道具消耗");
    // Just the number is rewritten; RefreshRaffleProps would also switch the buttons back on in
    // the middle of the start.
    if (auto* player = Framework::SystemControl::Get<PlayerSystem>(); player && raffleTxt)
        raffleTxt->text = std::to_string(player->GetItemNumById(control.TicketItemID()));
    SetViewBtnState(false);
    control.curRound = 0;
    control.isStart = true;
    Show(selectBG, true);
    Framework::Timer::Cancel(endTimer);
    // The stop button takes the start button's place (a greyed stop button would show it through).
    endTimer = Framework::TimerExtensions::AttachTimer(this, 0.5f, [this] {
        Show(endBtn, true);
        Show(startBtn, false);
    });
    // Sets luckDrawPos, which ClickEndLuckDrawBtn reads, so the moment of the stop press has no
    // bearing on the prize.
    control.luckDrawModel->GetRandPersonalityType();
    control.KeepPrize();
}

void UILuckDraw::ClickEndLuckDrawBtn() {
    auto& control = Control();
    if (!control.isStart || !control.luckDrawModel) return;
    Interactable(endBtn, false);
    SelectBGSetParent(control.luckDrawModel->luckDrawPos);
    control.LuckDrawEnd();
}

void UILuckDraw::ClickPlayAdsBtn() {
    if (playAdsBtn) playAdsBtn->PauseClick();
    // The reply goes to the controller and captures no window, so it may arrive after this one is
    // closed.
    Framework::EncryptTool::GetTimeRecordRequest(
        static_cast<int>(TimeRecord::LuckyDraw),
        [](const std::optional<std::string>& reply) { Control().OnTicketVideoGranted(reply); });
}

void UILuckDraw::AddCount() {
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 15);
    // The video can outlast the window: the tickets are granted through the controller either way,
    // and the count is redrawn only if the handle still finds the window.
    engine::Handle<UILuckDraw> self(this);
    AdsSystem::Entry().ShowAds(AdsType::LuckDrawGetRaffle, [self] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 16);
        Control().GetRaffleRewards();
        if (auto* w = self.Get()) w->RefreshRaffleProps();
    });
}

void UILuckDraw::OnLuckyDrawAdPlayFailed(AdsType adsType) {
    // The failure event carries the type of the video, and other videos' failures must not touch
    // the ticket button.
    if (adsType != AdsType::LuckDrawGetRaffle) return;
    Control().OnTicketVideoFailed();
    SetPlayAdsBtnState(true);
}

void UILuckDraw::ClickCloseLuckDrawView() { Framework::UIManager::Instance().CloseUIForms<UILuckDraw>(); }

}  // namespace Game
