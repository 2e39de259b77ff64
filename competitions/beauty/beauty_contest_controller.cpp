/*
 * Runs a beauty contest from the attempt counters to the reward. The server counts the attempts;
 * its replies arrive later, update beautyModel and refresh the participate page. BeginContest
 * opens the view and starts DelayStart, which deals out weights and rivals, waits out the ready
 * phase and sets isGameStart. MyUpdate then cuts frame time into fixed steps that move the bars
 * and let the rivals act, until the countdown or a full player bar calls EndBeautyContest. Actions
 * change popularity in the model and raise _playNeedUpdate or _aiNeedUpdate, which make the
 * following steps move the bars. Init creates the model and must come first.
 */
#include "competitions/beauty/beauty_contest_controller.h"

#include <algorithm>
#include <cmath>

#include "competitions/beauty/beauty_ai.h"
#include "competitions/beauty/beauty_stage_controller.h"
#include "competitions/beauty/combo_controller.h"
#include "competitions/beauty/present_controller.h"
#include "competitions/beauty/ui_beauty_contest_view.h"
#include "competitions/beauty/ui_beauty_participate_view.h"
#include "competitions/beauty/ui_beauty_result_view.h"
#include "competitions/beauty/ui_beauty_stage_view.h"
#include "competitions/beauty/ui_present_view.h"
#include "config/records_daily.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/json/json.h"
#include "framework/encrypt_tool.h"
#include "framework/event_msg_type.h"
#include "framework/media/audio_manager.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "player/ads/sdk_tool.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/server_port.h"
#include "player/net/time_record.h"
#include "player/progress_ports.h"
#include "player/reddot/red_dot_controller.h"
#include "player/stage_property_system.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_hooks.h"

namespace Game {
namespace {

using Framework::EventCenter;
using Framework::EventMsgType;

// These indices name the two server counters, one for contests and one for attempts gained by
// video. The same index goes into the request and into the check of its reply, so the two must
// match.
constexpr int kContestCounter = static_cast<int>(TimeRecord::BeautyContest);
constexpr int kAdsCounter = static_cast<int>(TimeRecord::BeautyContestAds);

std::string CounterAddress(int index) {
    return ServerPort::Address(TolvaneConfig::RequestType::TimeRecord) + "?index=" + std::to_string(index);
}

// The uses left of a counter reply, when its code is 1.
std::optional<int> UsesLeft(const std::optional<std::string>& reply) {
    // No reply is kept apart from a count of 0: callers leave their numbers as they are on
    // nullopt, so a failed request is not taken for used-up attempts.
    if (!reply) return std::nullopt;
    auto r = ReadReply<RecordNumRespond>(*reply);
    if (!r || r->code != 1) return std::nullopt;
    return r->data;
}

bool Granted(const std::optional<std::string>& reply, int index) {
    if (!reply) return false;
    auto r = ReadReply<TimeRecordRespond>(*reply);
    // Code 1 alone is not enough: the data must also pass AesDecrypt for the counter that was
    // asked, so a reply for another index does not count as a grant.
    return r && r->code == 1 && Framework::EncryptTool::AesDecrypt(r->data, index);
}

void SetInteractable(Framework::MyButton* button, bool on) {
    if (button) button->SetInteractable(on);
}

void EnablePageCanvas(bool on) {
    if (auto* root = engine::SceneManager::FindComponent<Framework::UIRoot>()) root->EnablePageCanvas(on);
}

}  // namespace

BeautyContestController::~BeautyContestController() {
    *alive_ = false;
    // Undone only if Init has made the registration; a controller that was never initialised has
    // nothing to remove.
    if (registered_) RemoveUpdateEventListener();
    Framework::Timer::Cancel(_countDown);
    Framework::Timer::Cancel(_adsTimer);
}

void BeautyContestController::Init() {
    beautyModel = std::make_unique<UIBeautyContestModel>();
    if (auto& model = SupervisorController::Instance().supervisorModel) spvsrUnlockCfg = model->SpvsrUnlockDefine;
    // Init may run again: registered_ keeps the update registration single, and clearing
    // listeners_ below keeps events from being handled twice.
    if (!registered_) AddUpdateEventListener();
    registered_ = true;
    listeners_.Clear();
    // The view is looked up when the event arrives, not now, because it opens and closes many
    // times during the life of these listeners. While there is none the event is dropped.
    listeners_.Add(EventMsgType::PlayerDataChanged, Framework::CallBack<>([this] {
                       if (auto* v = View()) v->OnPlayerDataChanged();
                   }));
    listeners_.Add(EventMsgType::AIDataChanged, Framework::CallBack<>([this] {
                       if (auto* v = View()) v->OnAIDataChanged();
                   }));
    listeners_.Add(EventMsgType::PlayerPreLoadSlider, Framework::CallBack<>([this] {
                       if (auto* v = View()) v->OnPlayerPreSliderChanged();
                   }));
    listeners_.Add(EventMsgType::PlayerSlider, Framework::CallBack<>([this] {
                       if (auto* v = View()) v->OnPlayerSliderChanged();
                   }));
    listeners_.Add(EventMsgType::AISlider, Framework::CallBack<>([this] {
                       if (auto* v = View()) v->OnAISliderChanged();
                   }));
    listeners_.Add(EventMsgType::AIPreSlider, Framework::CallBack<>([this] {
                       if (auto* v = View()) v->OnAIPreSliderChanged();
                   }));
    // Bar units per second. ContestStep and UpdateAISlider multiply it by kStep and cut the result
    // to an int, so the product must stay at 1 or more or the bars would stand still.
    _speed = 150;
    GetContestTimeLeftRequest();
    listeners_.Add(EventMsgType::NextDayNotify,
                   Framework::CallBack<>(this, &BeautyContestController::NextDayGetBeautyNumRequest));
}

UIBeautyContestView* BeautyContestController::View() const { return beautyView.Get(); }
UIBeautyParticipateView* BeautyContestController::Participate() const { return participateView.Get(); }

// ---- attempts ------------------------------------------------------------------------------

void BeautyContestController::GetContestTimeLeftRequest() {
    // The callback holds a weak pointer, which expires with this controller. A reply that comes
    // after that is dropped, even if a new instance exists by then. The other requests and timers
    // of this class use the same guard.
    std::weak_ptr<bool> alive = alive_;
    ServerPort::Get(CounterAddress(kContestCounter), [alive](const std::optional<std::string>& reply) {
        if (!alive.expired() && HasInstance()) Instance().OnContestTimeLeft(reply);
    });
}

void BeautyContestController::OnContestTimeLeft(const std::optional<std::string>& reply) {
    const auto left = UsesLeft(reply);
    if (!left) return;
    beautyModel->ContestTimeLeft = *left;
    // The video counter matters once the normal contests are used up, so this path asks for it
    // only then.
    if (*left == 0) GetAdsTimeLeftRequest();
    // The count must be stored before this, as the dot and the page's buttons are refreshed after
    // a change of the model.
    beautyModel->CheckDot();
    if (auto* p = Participate()) p->RefreshBtnState();
}

void BeautyContestController::GetAdsTimeLeftRequest() {
    std::weak_ptr<bool> alive = alive_;
    ServerPort::Get(CounterAddress(kAdsCounter), [alive](const std::optional<std::string>& reply) {
        if (!alive.expired() && HasInstance()) Instance().OnAdsTimeLeft(reply);
    });
}

void BeautyContestController::OnAdsTimeLeft(const std::optional<std::string>& reply) {
    const auto left = UsesLeft(reply);
    if (!left) return;
    beautyModel->adsTimeLeft = *left;
    if (auto* p = Participate()) p->RefreshBtnState();
}

void BeautyContestController::NextDayGetBeautyNumRequest() {
    // Both counters are asked at once and the replies may come in either order, so each handler
    // updates its own number without relying on the other.
    std::weak_ptr<bool> alive = alive_;
    ServerPort::Get(CounterAddress(kContestCounter), [alive](const std::optional<std::string>& reply) {
        if (!alive.expired() && HasInstance()) Instance().OnNewDayContestTimeLeft(reply);
    });
    ServerPort::Get(CounterAddress(kAdsCounter), [alive](const std::optional<std::string>& reply) {
        if (!alive.expired() && HasInstance()) Instance().OnNewDayAdsTimeLeft(reply);
    });
}

void BeautyContestController::OnNewDayContestTimeLeft(const std::optional<std::string>& reply) {
    const auto left = UsesLeft(reply);
    if (!left) return;
    beautyModel->ContestTimeLeft = *left;
    if (*left != 0) {
        beautyModel->CheckDot();
        if (auto* p = Participate()) p->RefreshBtnState();
        return;
    }
    // The server's day may turn a little after ours: ask again while it answers no contests.
    Framework::Timer::Cancel(beautyModel->nextDayTimer);
    std::weak_ptr<bool> alive = alive_;
    beautyModel->nextDayTimer = Framework::Timer::Register(kNextDayRetry, [alive] {
        if (!alive.expired() && HasInstance()) Instance().NextDayGetBeautyNumRequest();
    });
}

void BeautyContestController::OnNewDayAdsTimeLeft(const std::optional<std::string>& reply) {
    const auto left = UsesLeft(reply);
    if (!left) return;
    beautyModel->adsTimeLeft = *left;
    // During a cooldown the page is left alone here; OnCountDownComplete refreshes it when the
    // time is up.
    if (*left > 0 && !beautyModel->isCoolDown)
        if (auto* p = Participate()) p->RefreshBtnState();
}

void BeautyContestController::JoinRequest() {
    std::weak_ptr<bool> alive = alive_;
    Framework::EncryptTool::GetTimeRecordRequest(kContestCounter, [alive](const std::optional<std::string>& reply) {
        if (!alive.expired() && HasInstance()) Instance().OnJoinRespond(reply);
    });
}

void BeautyContestController::OnJoinRespond(const std::optional<std::string>& reply) {
    auto* p = Participate();
    if (!reply) {
        // The request failed without an answer, so the button is freed for another try.
        if (p) SetInteractable(p->joinBtn, true);
        return;
    }
    // The contest starts from the page only after the server has granted the attempt.
    if (Granted(reply, kContestCounter) && p) p->BeginContest();
}

void BeautyContestController::AdsAttemptRequest() {
    std::weak_ptr<bool> alive = alive_;
    Framework::EncryptTool::GetTimeRecordRequest(kAdsCounter, [alive](const std::optional<std::string>& reply) {
        if (!alive.expired() && HasInstance()) Instance().OnAdsAttemptRespond(reply);
    });
}

void BeautyContestController::OnAdsAttemptRespond(const std::optional<std::string>& reply) {
    auto* p = Participate();
    if (!reply) {
        if (p) SetInteractable(p->adsBtn, false);
        return;
    }
    if (!Granted(reply, kAdsCounter)) return;
    // Nothing here has lowered adsTimeLeft yet, so it still includes the attempt just used. With
    // 2, one video remains and the cooldown starts; with 1, this was the last and there is nothing
    // to wait for.
    if (beautyModel->adsTimeLeft > 1) SetAdsCountDownTime();
    if (p) p->AddCountByAds();
}

void BeautyContestController::SetAdsCountDownTime() {
    beautyModel->isCoolDown = true;
    Framework::Timer::Cancel(_adsTimer);
    std::weak_ptr<bool> alive = alive_;
    // The first callback ends the cooldown after kAdsCoolDown; the second updates the shown time
    // at intervals of one second.
    _adsTimer = Framework::Timer::RegisterInterval(
        kAdsCoolDown,
        [alive] {
            if (!alive.expired() && HasInstance()) Instance().OnCountDownComplete();
        },
        1.0f,
        [alive] {
            if (!alive.expired() && HasInstance()) Instance().RefreshTime();
        });
}

void BeautyContestController::RefreshTime() {
    if (!_adsTimer) return;
    // Rounded up, so 12.3 seconds left show as 13 and 0 does not appear while time remains.
    if (auto* p = Participate()) p->RefreshCountDownTime(static_cast<int>(std::ceil(_adsTimer->GetTimeRemaining())));
}

void BeautyContestController::OnCountDownComplete() {
    // Cleared before the refresh, so that the page sees the cooldown as over when it sets its
    // buttons.
    beautyModel->isCoolDown = false;
    if (auto* p = Participate()) p->RefreshBtnState();
    _adsTimer.reset();
}

// ---- the contest ---------------------------------------------------------------------------

void BeautyContestController::BeginContest() {
    // -1 stands for no supervisor picked; without one there is no player to enter, so nothing is
    // opened or reported.
    if (GameBeautyID == -1) {
        Framework::MyLog::LogError("没有村花被选中参赛！");
        return;
    }
    ProgressPorts::Current().ReportTask(static_cast<int>(TolvaneConfig::TaskType::BeautyContestCount));
    SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::BeautyContest);
    // Must come before the view opens: a BeautyAI that is enabled while IsLeaving is still set
    // from the last contest does not register and would stand idle.
    IsLeaving = false;
    Framework::UIManager::Instance().ShowUIForms<UIBeautyContestView>();
    ready_ = engine::Jobs::Start(DelayStart());
}

engine::Task BeautyContestController::DelayStart() {
    EnablePageCanvas(false);
    // Sets _adsCount, which SetReadyGoState reads after the wait to decide whether the video
    // button may be used.
    ResetAdsCount();
    SetReadyGoState(true);
    SetAIWeights();
    // Rivals are about as strong as the player's pick in the village contest and stronger in
    // each contest above it: a new player wins a first contest by cheering.
    const Supervisor* own = SupervisorController::Instance().GetSupervisor(GameBeautyID);
    // A pick of level 5 meets rivals with a top of 5 in stage 1, 7 in stage 2 and 9 in stage 3. A
    // missing supervisor or a level below 1 counts as level 1.
    const int rivalTop = (own ? std::max(1, own->Level) : 1) + std::max(0, CurStage - 1) * 2;
    beautyModel->GetRandomBeauties(GameBeautyID, Slots(), rivalTop);
    // Needs the list that GetRandomBeauties has just filled, since it gives the figures out by
    // position in that list.
    GetAISpineAnim();
    beautyModel->GetPlayer(GameBeautyID);
    co_await engine::WaitSeconds{kReadyTime};
    // The controller can disappear during the wait; the coroutine then ends before it touches any
    // member.
    if (!HasInstance()) co_return;
    SetReadyGoState(false);
    // Drops the fraction of a step left over from the last contest, so that the new one starts
    // from zero.
    stepTime_ = 0;
    isGameStart = true;
    StartCountDownTime();
    ComboController::Instance().Init();
}

void BeautyContestController::ResetAdsCount() {
    // The number of videos the player may use in this contest; AdsReward counts it down.
    _adsCount = beautyModel->GetAdsCount();
    if (auto* v = View()) v->RefrehAdsBtn(_adsCount > 0);
}

void BeautyContestController::SetReadyGoState(bool state) {
    auto* v = View();
    if (!v) return;
    v->SetReadyAniActive(state);
    // Support, presents and videos are blocked while the ready animation plays. Afterwards the
    // video button comes back only if _adsCount is above 0.
    SetInteractable(v->supportBtn, !state);
    SetInteractable(v->presentBtn, !state);
    SetInteractable(v->adsBtn, !state && _adsCount > 0);
}

void BeautyContestController::SetAIWeights() {
    beautyModel->GetAIActionWeights(CurStage);
    beautyModel->GetActionTypeWeights(CurStage);
    auto& actions = beautyModel->actionWeightList;
    auto& types = beautyModel->typeWeightList;
    for (BeautyAI* slot : Slots()) {
        const int count = static_cast<int>(std::min(actions.size(), types.size()));
        if (count == 0 || !slot) continue;
        // The two lists run in parallel, so one index picks an action table and the type table
        // that belongs to it. Erasing the pair keeps rivals from sharing one: with three pairs the
        // draws are among 3, then 2, then 1. Slots beyond the number of pairs keep the weights
        // they had.
        const int at = engine::Random::Range(0, count);
        slot->SetAIWeights({actions[static_cast<std::size_t>(at)], types[static_cast<std::size_t>(at)]});
        actions.erase(actions.begin() + at);
        types.erase(types.begin() + at);
    }
}

void BeautyContestController::GetAISpineAnim() {
    auto* v = View();
    if (!v) return;
    // Position i in the rival list is also the view's figure index. The list may be shorter than
    // the row of slots; the loop then leaves the remaining slots without a figure.
    for (std::size_t i = 0; i < beautyModel->AIBeautyList.size(); ++i) {
        v->SetRivalFigure(static_cast<int>(i), *beautyModel->AIBeautyList[i]);
        v->GetSpineRelated(static_cast<int>(i));
    }
}

void BeautyContestController::StartCountDownTime() {
    // A countdown left running from before would end the new contest too early.
    Framework::Timer::Cancel(_countDown);
    const int time = GetContestTime(CurStage);
    _timeUpdate = time;
    std::weak_ptr<bool> alive = alive_;
    // The contest ends through the first callback when the full time has passed; the second
    // refreshes the clock at intervals of one second. Both may find the contest already over,
    // which EndBeautyContest and RefreshView test for.
    _countDown = Framework::Timer::RegisterInterval(
        static_cast<float>(time),
        [alive] {
            if (!alive.expired() && HasInstance()) Instance().EndBeautyContest();
        },
        1.0f,
        [alive] {
            if (!alive.expired() && HasInstance()) Instance().RefreshView();
        });
}

void BeautyContestController::RefreshView() {
    if (!_countDown) return;
    // The small subtraction absorbs float error: 57.00003 seconds would otherwise round up to 58
    // instead of 57.
    _timeUpdate = static_cast<int>(std::ceil(_countDown->GetTimeRemaining() - 1e-4f));
    // The tick is heard once the shown time is at or below the limit; a limit of 10 would sound
    // from 10 downwards.
    if (beautyModel->leftTimeLimit >= _timeUpdate) Framework::UIHooks::PlayShortSound("counter");
    if (auto* v = View()) v->RefreshTimeCountDown(_timeUpdate);
}

void BeautyContestController::MyUpdate() {
    if (!isGameStart) return;
    stepTime_ += engine::Time::DeltaTime();
    // Frame time is collected and spent in whole steps, so the contest runs at the same pace at
    // any frame rate. If a step were 0.02 seconds, a frame of 0.05 would run two and carry 0.01
    // over. The small tolerance admits a sum that rounding left just short of a step, and
    // isGameStart is tested again because a step can end the contest.
    while (isGameStart && stepTime_ + 1e-6 >= kStep) {
        stepTime_ -= kStep;
        ContestStep();
    }
}

void BeautyContestController::ContestStep() {
    auto& m = *beautyModel;
    const int rise = static_cast<int>(kStep * _speed);
    // The shown bar follows preSlider instead of jumping to it. With a rise of 3, a bar at 100 and
    // a target of 105, the steps give 103 and 105, and the step after that clears the flag. An
    // action in between raises the flag again.
    if (_playNeedUpdate) {
        if (m.slider < m.preSlider)
            m.slider = std::min(m.slider + rise, m.preSlider);
        else {
            m.slider = m.preSlider;
            _playNeedUpdate = false;
        }
        EventCenter::Broadcast(EventMsgType::PlayerSlider);
        // The shown bar decides the win, not the popularity behind it, so the contest ends when
        // the player sees the bar full. The return keeps rivals from acting in a contest that is
        // over.
        if (m.popularity.Max <= m.slider) {
            EndBeautyContest();
            return;
        }
    }
    if (_aiNeedUpdate) UpdateAISlider();
    // The rivals act on the same step; a copy, as a rival may leave the list while acting.
    std::vector<engine::Handle<BeautyAI>> rivals = contestListeners_;
    for (auto& h : rivals)
        if (BeautyAI* ai = h.Get(); ai && isGameStart) ai->MyUpdate();
}

void BeautyContestController::UpdateAISlider() {
    auto& m = *beautyModel;
    const int rise = static_cast<int>(kStep * _speed);
    // Stays true only if each bar stood at or above its target when the step began, so the flag is
    // cleared one step after the last bar arrives.
    bool allDone = true;
    for (std::size_t i = 0; i < m.AISliders.size() && i < m.AIPreSliders.size(); ++i) {
        int& bar = m.AISliders[i];
        const int target = m.AIPreSliders[i];
        // A bar above its target, as can happen when a rival loses popularity, drops to it at
        // once; rising is done in steps.
        if (bar >= target)
            bar = target;
        else {
            bar = std::min(bar + rise, target);
            allDone = false;
        }
    }
    if (allDone && !m.AISliders.empty()) _aiNeedUpdate = false;
    EventCenter::Broadcast(EventMsgType::AISlider);
}

void BeautyContestController::SetGamePause(bool state) {
    // Rivals read this flag in their own MyUpdate and neither act nor talk while it is set.
    // ContestStep does not look at it, so bars that are still behind run on to their targets while
    // the countdown stands still.
    IsPausing = state;
    if (state)
        Framework::Timer::Pause(_countDown);
    else
        Framework::Timer::Resume(_countDown);
}

void BeautyContestController::LeaveBeautyContest() {
    // Set before the view closes, so that a rival enabled from now on does not register for steps.
    IsLeaving = true;
    Framework::UIManager::Instance().CloseUIForms<UIBeautyContestView>();
    if (auto* presents = Framework::UIManager::Instance().FindLoaded<UIPresentView>();
        presents && presents->node()->ActiveInHierarchy())
        Framework::UIManager::Instance().CloseUIForms<UIPresentView>();
    if (auto* audio = Framework::AudioManager::Instance()) audio->ChangeMainMusic();
}

void BeautyContestController::EndBeautyContest() {
    if (!isGameStart) return;  // the countdown and a full bar in the same step end it once
    Framework::Timer::Cancel(_countDown);
    // An empty pointer makes RefreshView return early, should it still be called.
    _countDown.reset();
    // Rivals stop acting on this event, so it goes out before the view is closed and the rank is
    // worked out.
    EventCenter::Broadcast(EventMsgType::BeautyContestOver);
    LeaveBeautyContest();
    // The rank must be known before the result view opens below, because the result is filled from
    // the model.
    GetRank();
    RemoveBeautyListeners();
    isGameStart = false;
    IsPausing = false;
    Framework::UIManager::Instance().ShowUIForms<UIBeautyResultView>();
    Framework::UIHooks::PlayShortSound("contest_over");
    EnablePageCanvas(true);
}

int BeautyContestController::GetRank() {
    const int rank = beautyModel->GetRank();
    // Asking for the rank has a side effect: a first place is recorded as a win. Call this once
    // per contest; SetResultDisplay reads the rank from the model instead.
    if (rank == 1) RecordChampionTime();
    return rank;
}

// Rivals come back into the list through their OnEnable when the next contest view is shown.
void BeautyContestController::RemoveBeautyListeners() { contestListeners_.clear(); }

void BeautyContestController::RecordChampionTime() {
    auto& supervisors = SupervisorController::Instance();
    const Supervisor* hidden = supervisors.GetHiddenMissionSpvsr();
    // Wins are counted only while there is a hidden supervisor left to earn and its unlock record
    // was found in Init.
    if (!hidden || !spvsrUnlockCfg) return;
    const int needed = spvsrUnlockCfg->Int_Arg0;
    const std::string key = std::to_string(hidden->ID);
    const int count = engine::Prefs::GetInt(key + "progress", 0);
    // Once the goal is reached further wins change nothing, so the unlock and its red dot below
    // happen once.
    if (count >= needed) return;
    // For ID 12 the count is kept under "12progress" and the unlock under "12". With a goal of 3,
    // the third win stores 3, sets "12" to 1 and adds the red dot. The count is written before the
    // stage page is refreshed, so the page can show the new progress.
    engine::Prefs::SetInt(key + "progress", count + 1);
    if (BeautyStageController::HasInstance())
        if (auto* page = BeautyStageController::Instance().StageView.Get()) page->SetSpvsrDisplay();
    if (count + 1 == needed) {
        engine::Prefs::SetInt(key, 1);
        const std::string path = supervisors.GetHiddenSpvsrDotPath();
        if (!path.empty() && RedDotController::HasInstance()) RedDotController::Instance().AddValue(path, true, 1);
    }
}

// ---- actions -------------------------------------------------------------------------------

void BeautyContestController::Support(bool isAI, Supervisor* spvsr) {
    // A rival's support skips the tap interval, the combo and the speech bubble, which belong to
    // the player. Raising the flag is what lets UpdateAISlider move the rivals' bars.
    if (isAI) {
        _aiNeedUpdate = true;
        beautyModel->AddAIPop(spvsr, PopType::Call);
        return;
    }
    const float now = engine::Time::GameTime();
    // Taps that come too soon are dropped before they reach the combo, so quick tapping adds
    // neither strikes nor popularity beyond one per supportInterval.
    if (now <= _nextSupportTime) return;
    ComboController::Instance().AddStrike();
    _nextSupportTime = now + supportInterval;
    _playNeedUpdate = true;
    beautyModel->AddPlayerPop(PopType::Call);
    // A support line waits for the running bubble to finish, unlike the lines for videos and
    // gifts, which cut in.
    if (!_alreadyInCall) DoCallDialague();
    if (auto* v = View()) v->PopTextAni(1, true, 0);
}

void BeautyContestController::AdsReward(bool isAI, Supervisor* spvsr) {
    if (isAI) {
        _aiNeedUpdate = true;
        beautyModel->AddAIPop(spvsr, PopType::Ads);
        return;
    }
    _playNeedUpdate = true;
    beautyModel->AddPlayerPop(PopType::Ads);
    if (auto* v = View()) v->ShowAdsGlow();
    DoAdsDialague();
    // Only the player's rewards use up the count, as the rival branch has returned by now. At 0
    // the button is switched off for the rest of the contest.
    if (--_adsCount <= 0)
        if (auto* v = View()) v->RefrehAdsBtn(false);
}

void BeautyContestController::AddPresentPop(int popValue, bool isAI, Supervisor* spvsr) {
    if (isAI) {
        _aiNeedUpdate = true;
        beautyModel->AddAIPop(spvsr, PopType::Present, popValue);
        return;
    }
    // From here on it is the player's present: popValue is added to the player's popularity and a
    // gift line replaces the current bubble.
    _playNeedUpdate = true;
    beautyModel->AddPlayerPop(PopType::Present, popValue);
    DoGiftDialague();
}

void BeautyContestController::ShootBeauty(Supervisor* beauty, int power, int beautyIndex) {
    const float now = engine::Time::GameTime();
    // The interval keeps one burst of hits from draining a rival several times, and an empty slot
    // has no beauty to take from.
    if (now <= _nextShootBeautyTime || !beauty) return;
    _playNeedUpdate = true;
    _aiNeedUpdate = true;
    // The player is credited with what MinusAIPopularity returns, not with power itself. If it
    // returns 30, the player gains 30 and the texts over both sides show 30. Both flags are up
    // because both bars have new targets.
    const int taken = beautyModel->MinusAIPopularity(beauty, power);
    beautyModel->AddPlayerPop(PopType::Present, taken);
    _nextShootBeautyTime = now + ShootBeautyInterval;
    if (auto* v = View()) {
        v->PopTextAni(taken, false, beautyIndex);
        v->PopTextAni(taken, true, 0);
    }
}

std::string BeautyContestController::GetNormalLine() const { return RandomLine(beautyModel->linesNormal); }
std::string BeautyContestController::GetSupportLine() const { return RandomLine(beautyModel->linesSupport); }
std::string BeautyContestController::GetAdsLine() const { return RandomLine(beautyModel->linesAds); }
std::string BeautyContestController::GetGiftLine() const { return RandomLine(beautyModel->linesGift); }

void BeautyContestController::DoCallDialague() {
    // Set until the bubble reports its end through SetStateBack; meanwhile Support starts no line
    // of its own.
    _alreadyInCall = true;
    _content = GetSupportLine();
    if (auto* v = View())
        v->ShowDialogue(_content, [] {
            if (HasInstance()) Instance().SetStateBack();
        });
}

void BeautyContestController::DoAdsDialague() {
    _alreadyInCall = true;
    _content = GetAdsLine();
    if (auto* v = View()) {
        // The running line has to be stopped first, so that the new one takes its place at once;
        // gift lines do the same.
        v->InterruptDialogue();
        v->ShowDialogue(_content, [] {
            if (HasInstance()) Instance().SetStateBack();
        });
    }
}

void BeautyContestController::DoGiftDialague() {
    _alreadyInCall = true;
    _content = GetGiftLine();
    if (auto* v = View()) {
        v->InterruptDialogue();
        v->ShowDialogue(_content, [] {
            if (HasInstance()) Instance().SetStateBack();
        });
    }
}

void BeautyContestController::SetStateBack() {
    // Lets the next support tap speak again.
    _alreadyInCall = false;
    if (auto* v = View()) v->HideDialogue();
}

void BeautyContestController::InitPresent() { PresentController::Instance().Init(); }

void BeautyContestController::ShowHand(bool isShow, engine::Vec2 position) {
    auto* v = View();
    if (!v || !v->HandObj) return;
    v->HandObj->SetActive(isShow);
    if (isShow) v->HandObj->rect().SetWorldPosition(position);
}

void BeautyContestController::RefreshParticipate() {
    if (auto* p = Participate()) p->ResetScrollViewData();
}

// ---- the result ----------------------------------------------------------------------------

void BeautyContestController::SetResultDisplay() {
    auto* r = resultView.Get();
    if (!r) return;
    r->ShowResult(beautyModel->player.popularity, RandomLine(beautyModel->linesResult), beautyModel->rank,
                  beautyModel->player.ID);
}

void BeautyContestController::RefreshRewardList() {
    // GetRewards pays out this same list, so it has to be filled for the current stage before the
    // player collects.
    beautyModel->GetRewardListByRank(CurStage);
    if (auto* r = resultView.Get()) r->InstantiateItems(beautyModel->RewardList);
}

void BeautyContestController::GetRewards() {
    const auto& rewards = beautyModel->RewardList;
    if (auto* v = View()) v->ShowRewardEffect(rewards);
    // Each call adds the whole list to the wallet, so the caller must see to it that a result is
    // collected once.
    if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) wallet->AddItem(rewards);
    struct Labels {
        int event;
        const char* items;
        const char* currency;
    };
    // Stage 1 reports event 69, stage 2 event 70 and any other stage 71, each with its own pair of
    // labels.
    const Labels labels = CurStage == 1 ? Labels{69, "村花大赛-最美村花获得道具", "村花大赛-最美村花获得货币"}
                          : CurStage == 2 ? Labels{70, "村花大赛-都市明星获得道具", "村花大赛-都市明星获得货币"}
                                          : Labels{71, "村花大赛-星穹佳人获得道具", "村花大赛-星穹佳人获得货币"};
    SDKTool::OnFunctionClicked(1);
    SDKTool::OnFunctionClicked(labels.event);
    SDKTool::OnPropOutPutEvent(labels.items, rewards);
    SDKTool::OnCurrencyOutPutEvent(labels.currency, "", "", 0);
    lastRewardEvent = labels.event;
    engine::Prefs::SetInt(UIBeautyContestModel::kFirstRewardFlag, 1);
    // A contest has been used, so the count is fetched again; the reply refreshes the dot and the
    // participate page.
    GetContestTimeLeftRequest();
}

// ---- rivals --------------------------------------------------------------------------------

std::vector<BeautyAI*> BeautyContestController::Slots() const {
    auto* v = View();
    // Without an open view there are no slots, and callers that loop over the result simply do
    // nothing.
    return v ? v->BeautyAIScripts : std::vector<BeautyAI*>{};
}

void BeautyContestController::AddContestListener(BeautyAI* ai) {
    // A rival entered twice would act twice in each step.
    if (!ai || IsContestListener(ai)) return;
    contestListeners_.emplace_back(ai);
}

void BeautyContestController::RemoveContestListener(BeautyAI* ai) {
    // Handles whose rival no longer exists are swept out in the same pass. ContestStep walks over
    // a copy of the list, so a removal in the middle of a step does not disturb its loop.
    contestListeners_.erase(std::remove_if(contestListeners_.begin(), contestListeners_.end(),
                                           [ai](const auto& h) { return !h.Get() || h.Get() == ai; }),
                            contestListeners_.end());
}

bool BeautyContestController::IsContestListener(const BeautyAI* ai) const {
    return std::any_of(contestListeners_.begin(), contestListeners_.end(),
                       [ai](const auto& h) { return h.Get() == ai; });
}

}  // namespace Game
