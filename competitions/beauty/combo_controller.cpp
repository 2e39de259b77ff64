/*
 * Counts strikes, breaks the combo on frame time and runs the gun's firing countdown. Init reads
 * the levels into strikeLevel, AddStrike compares the count with them, and MyUpdate resets the
 * count after too long a pause. StartGunFire stores the level and power that StartFireCountDown
 * and ShootBeauty read later, so it has to come first. The view is fetched on each use; when it is
 * missing, drawing is skipped but the counts still change.
 */
#include "competitions/beauty/combo_controller.h"

#include <cmath>

#include "competitions/beauty/beauty_ai.h"
#include "competitions/beauty/beauty_contest_controller.h"
#include "competitions/beauty/combo_view.h"
#include "competitions/beauty/ui_beauty_contest_view.h"
#include "config/config_helper.h"
#include "engine/core/clock.h"
#include "engine/core/prefs.h"
#include "framework/event_msg_type.h"
#include "framework/timer.h"

namespace Game {
namespace {

UIComboView* View() { return ComboController::Instance().comboView.Get(); }

}  // namespace

// With no config table the level list stays empty and the interval stays 0.
UIComboModel::UIComboModel() {
    if (const auto* t = TolvaneConfig::ConfigHelper::tableConfig()) {
        ComboCfgList = t->ContestComboLevel;
        if (!t->BeautyContest.empty()) strikeInterval = t->BeautyContest.front().strikeInterval;
    }
}

// A level outside the table gives 0 seconds: with three rows, 0 to 2 are valid, while 3 and the
// initial -1 give 0.
int UIComboModel::GetFireCountDownTime(int level) const {
    return level >= 0 && level < static_cast<int>(ComboCfgList.size())
               ? ComboCfgList[static_cast<std::size_t>(level)].time
               : 0;
}

int UIComboModel::GetGunPower(int level) const {
    return level >= 0 && level < static_cast<int>(ComboCfgList.size())
               ? ComboCfgList[static_cast<std::size_t>(level)].power
               : 0;
}

std::string UIComboModel::GetGunTemplate(int level) const {
    return level >= 0 && level < static_cast<int>(ComboCfgList.size())
               ? ComboCfgList[static_cast<std::size_t>(level)].image
               : std::string();
}

ComboController::~ComboController() {
    *alive_ = false;
    if (registered_) RemoveUpdateEventListener();
    Framework::Timer::Cancel(gunFireTimer);
}

void ComboController::Init() {
    // Joining the frame loop has its own flag and comes before the Inited test, so it does not
    // depend on the one-time setup below.
    if (!registered_) AddUpdateEventListener();
    registered_ = true;
    // Repeating the rest would append the thresholds to strikeLevel again and add a second
    // contest-over listener.
    if (Inited) return;
    listeners_.Add(Framework::EventMsgType::BeautyContestOver,
                   Framework::CallBack<>(this, &ComboController::OnBeautyContestOver));
    comboModel = std::make_unique<UIComboModel>();
    strikeInterval = comboModel->GetStrikeInterval();
    for (const auto& row : comboModel->ComboCfgList) strikeLevel.push_back(row.comboStrike);
    if (auto* v = View()) v->SetComboTargetDisplay(strikeLevel);
    Inited = true;
}

void ComboController::AddStrike() {
    // Each strike restarts the pause clock, so the interval is measured from the latest strike,
    // not from the first.
    comboTimer = 0;
    startCountDown = true;
    ++strike;
    SetGunsBtnState();
    RefreshUI(false);
}

void ComboController::ResetStrike() {
    // Stops MyUpdate from adding time until the next strike.
    startCountDown = false;
    strike = 0;
    if (auto* v = View()) v->SetAllGunBtnFalse();
    RefreshUI(false);
}

void ComboController::SetGunsBtnState() {
    auto* v = View();
    if (!v) return;
    // Each gun is tested against its own threshold: with thresholds 5 and 10, a strike count of 7
    // turns gun 0 on and gun 1 off.
    for (int i = static_cast<int>(strikeLevel.size()) - 1; i >= 0; --i)
        v->SetGunBtnState(i, strike >= strikeLevel[static_cast<std::size_t>(i)]);
}

void ComboController::RefreshUI(bool endGame) {
    if (auto* v = View()) v->RefreshComboCount(strike, endGame);
}

void ComboController::StartGunFire(bool state, int level) {
    // Level and power are stored before the view test, so they are set even when there is nothing
    // to draw.
    currentGunIndex = level;
    gunPower = comboModel ? comboModel->GetGunPower(level) : 0;
    auto* v = View();
    if (!v) return;
    v->ChangeGun(comboModel ? comboModel->GetGunTemplate(level) : std::string());
    v->SetAllInteractBtnState(false);
    v->SetGunFire(state);
    v->SetBanner(state);
}

void ComboController::StartFireCountDown() {
    fireCountDownTime = static_cast<float>(comboModel ? comboModel->GetFireCountDownTime(currentGunIndex) : 0);
    if (auto* v = View(); v && v->gunCountDownTime)
        v->gunCountDownTime->text = std::to_string(static_cast<int>(fireCountDownTime));
    // A countdown still running from an earlier gun is cancelled first; otherwise its end would
    // stop the new gun's fire early.
    Framework::Timer::Cancel(gunFireTimer);
    // The callbacks hold a weak pointer, which expires with the controller, so a late call returns
    // without touching it.
    std::weak_ptr<bool> alive = alive_;
    // The first callback ends the firing when the time is up; the second rewrites the label at
    // one-second intervals.
    gunFireTimer = Framework::Timer::RegisterInterval(
        fireCountDownTime,
        [alive] {
            if (alive.expired() || !HasInstance()) return;
            if (auto* v = View()) {
                v->SetGunFire(false);
                v->PlayEmpty();
            }
        },
        1.0f,
        [alive] {
            if (!alive.expired() && HasInstance()) Instance().RefreshCountDownTime();
        });
}

void ComboController::RefreshCountDownTime() {
    auto* v = View();
    if (!v || !v->gunCountDownTime || !gunFireTimer) return;
    // Rounds up, so 2.4 seconds left shows 3. Taking off 1e-4 first keeps a tiny excess such as
    // 3.00005 from showing 4.
    v->gunCountDownTime->text = std::to_string(static_cast<int>(std::ceil(gunFireTimer->GetTimeRemaining() - 1e-4f)));
}

void ComboController::ShootBeauty(int currentBeautyIndex) {
    auto& contest = BeautyContestController::Instance();
    const auto slots = contest.Slots();
    // An index outside the slots ends the shot here, as do an empty slot and a rival without a
    // beauty below.
    if (currentBeautyIndex < 0 || currentBeautyIndex >= static_cast<int>(slots.size())) return;
    BeautyAI* ai = slots[static_cast<std::size_t>(currentBeautyIndex)];
    if (!ai || !ai->aiBeauty) return;
    // A borrowed pointer: the rival's aiBeauty keeps the ownership.
    beauty = ai->aiBeauty.get();
    ai->PlayHurtAnim(currentGunIndex);
    contest.ShootBeauty(beauty, gunPower, currentBeautyIndex);
}

void ComboController::MyUpdate() {
    // Time counts only while a combo is open; ResetStrike clears this flag, so one broken combo is
    // reset once.
    if (!startCountDown) return;
    comboTimer += engine::Time::DeltaTime();
    // A pause of exactly the interval keeps the combo; the tolerance absorbs the stepped frames' sum.
    if (comboTimer > static_cast<double>(strikeInterval) + 1e-4) ResetStrike();
}

void ComboController::OnBeautyContestOver() {
    ResetStrike();
    // ResetStrike has already redrawn the count as 0 with endGame false; this second redraw passes
    // the end flag.
    RefreshUI(true);
    Framework::Timer::Cancel(gunFireTimer);
    // With the pointer empty, RefreshCountDownTime returns early and leaves the label alone.
    gunFireTimer.reset();
    if (auto* v = View()) {
        v->SetAllGunBtnFalse();
        v->ResetGunFire();
        v->SetBanner(false);
    }
}

}  // namespace Game
