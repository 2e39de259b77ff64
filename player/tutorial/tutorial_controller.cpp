#include "player/tutorial/tutorial_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "framework/event_center.h"
#include "framework/my_log.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_message_box_view.h"
#include "framework/ui/ui_utils.h"
#include "player/tutorial/tutorial_hooks.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/tutorial/tutorial_view.h"

namespace Game {
namespace {

using Framework::EventCenter;
using Framework::EventMsgType;
using Framework::UIUtils;
using TolvaneConfig::TutorialShowType;

void LogStep(const std::string& line) { Framework::MyLog::LogColor(line, Framework::DebugColorType::Cyan); }
std::string Text(bool b) { return b ? "True" : "False"; }

void BackGroundMove(bool locked) { EventCenter::Broadcast(EventMsgType::BackGroundMove, locked); }

// Presentations that place a hand over the target cannot show without one.
bool NeedsTarget(TutorialShowType type) {
    return type == TutorialShowType::Hand || type == TutorialShowType::All || type == TutorialShowType::Continuity;
}

}  // namespace

void TutorialController::Init() {
    model = std::make_unique<TutorialModel>();
    // The actions the guide gives its own catcher and the targets; they hold no state.
    mapScrollAction_ = [] { TutorialSteps::Run(TutorialFeatureAction::MapTutorialMoveScreen, true); };
    // The step waits for the player's new name: the rename window's buttons stay pressable, also
    // when the window was made (and its buttons paused with the others) before.
    renameAction_ = [] {
        Framework::UIManager::Instance().ShowUIForms("UIVillageInfoChangeName");
        UIUtils::TutorialAllowAllButtonClick();
    };
    charmCloseAction_ = [] { Framework::UIManager::Instance().CloseUIForms("Rune_HDView"); };
    purchaseHandAction_ = [] { TutorialSteps::Run(TutorialFeatureAction::SpecialtyShowTutorialHand); };
    storyAction_ = [] {
        UIUtils::TutorialAllowAllButtonClick();
        TutorialSteps::Run(TutorialFeatureAction::StoryOpening);
    };
}

Framework::MyButton* TutorialController::Catcher() const {
    TutorialView* v = view.Get();
    return v ? v->button : nullptr;
}

bool TutorialController::GetTutorialState() const { return !model || model->tutorialData.isFinish; }

void TutorialController::UpdateDefine() { define = model ? model->GetCurConfigDefine() : nullptr; }

void TutorialController::OnStart() {
    if (!model) return;
    UpdateDefine();
    if (model->tutorialData.isFinish) {
        if (TutorialView* v = view.Get()) v->CloseGuide();
        BackGroundMove(false);
        return;
    }
    if (!define) {
        // A chain that points at a step the table does not hold cannot go on.
        Framework::MyLog::LogError("新手引导配置不存在，ID：" + std::to_string(model->CurID()));
        DefeatDone();
        return;
    }
    LogStep("开始当前新手引导，ID：" + std::to_string(define->ID));
    acted_ = earlyReport_ = awaitingReport_ = false;
    hinting_ = false;
    EnsureWatch();
    const TutorialStep& step = TutorialSteps::Find(define->ID);
    // A step whose action the player has done already (built that slot, sent that supervisor,
    // opened that window) has nothing left to point at.
    if (TutorialSteps::ReadinessOf(step) == StepReadiness::Done) {
        PassStep();
        return;
    }
    TutorialBefore();
    Framework::MyButton* target = tmpMybutton.Get();
    const bool needed = step.target != TutorialTarget::None || NeedsTarget(define->showType);
    const bool reachable = target && (step.target == TutorialTarget::Catcher || target->node()->ActiveInHierarchy());
    if (needed && !reachable) {
        Hold(step);
        return;
    }
    if (heldStep_ == define->ID) heldStep_ = -1;
    Framework::StartupHooks::Get().newUserGuideEvent(sdkEventTargetId, sdkEventTargetName);
    shownStep_ = define->ID;
    TutorialView* v = view.Get();
    if (!v) return;
    // The player cannot do it yet: the step points the way without taking the screen.
    if (TutorialSteps::ReadinessOf(step) == StepReadiness::Later) {
        hinting_ = true;
        isWaiting = false;
        isTutorialing = false;
        v->ShowHint(*define, target);
        return;
    }
    v->ShowHand(*define, target);
}

void TutorialController::OnStart(Framework::MyButton* button, std::optional<std::string> talkInfo) {
    TutorialView::ShowWeakHint();
    if (TutorialView* v = view.Get()) v->ShowHand(button, std::move(talkInfo));
}

void TutorialController::TutorialBefore() {
    if (!define) return;
    sdkEventTargetId = define->ID;
    sdkEventTargetName = define->name;
    const TutorialStep& step = TutorialSteps::Find(define->ID);
    if (step.waits) isWaiting = true;

    switch (step.extra) {
        case TutorialExtra::OpenRename:
            UIUtils::TutorialAllowAllButtonClick();
            break;
        case TutorialExtra::CharmPicture:
            Framework::UIManager::Instance().ShowUIForms("Rune_HDView");
            break;
        case TutorialExtra::EggUnlock:
            TutorialSteps::Run(TutorialFeatureAction::EggShowUnlockAni);
            break;
        default:
            break;
    }
    if (step.target != TutorialTarget::None) tmpMybutton = TutorialSteps::FindTarget(step, Catcher());
    Framework::MyButton* target = tmpMybutton.Get();
    if (target) {
        switch (step.extra) {
            case TutorialExtra::MapScrollWithReport:
                target->clickAction = mapScrollAction_;
                break;
            case TutorialExtra::OpenRename:
                target->clickAction = renameAction_;
                break;
            case TutorialExtra::CharmPicture:
                target->clickAction = charmCloseAction_;
                break;
            case TutorialExtra::PurchaseHand:
                target->clickAction = purchaseHandAction_;
                break;
            case TutorialExtra::ClearAction:
                target->clickAction = nullptr;
                break;
            default:
                break;
        }
    }
    if (step.extra == TutorialExtra::StoryOpening) EndAction = storyAction_;
    if (step.scroll == TutorialScroll::Right)
        TutorialSteps::Run(TutorialFeatureAction::MapMoveScreen, true);
    else if (step.scroll == TutorialScroll::Back)
        TutorialSteps::Run(TutorialFeatureAction::MapMoveScreen, false);
}

void TutorialController::TutorialAction() {
    if (shownStep_ < 0) return;  // no strong step on screen (a late slide or tap)
    acted_ = true;
    UIUtils::TutorialPauseAllButtonClick();
    BackGroundMove(true);
    if (Framework::MyButton* target = tmpMybutton.Get(); target && target->clickAction) {
        auto action = target->clickAction;  // the action may bind the button anew
        action();
    }
    if (EndAction) {
        auto action = std::move(EndAction);
        EndAction = nullptr;
        action();
    }
    JudgeIsDone();
}

void TutorialController::JudgeIsDone() {
    if (!model || model->tutorialData.isFinish) return;
    // Only a step on screen can be completed: a hold that ends after its step was closed must not
    // count for the step that follows it.
    if (shownStep_ < 0 || shownStep_ != model->CurID()) return;
    if (!model->IsDone()) {
        UIUtils::TutorialAllowAllButtonClick();
        return;
    }
    LogStep("当前新手引导" + std::to_string(shownStep_) + "结束，更新数据，等待状态：" + Text(isWaiting));
    model->TutorialDone();
    shownStep_ = -1;
    if (TutorialView* v = view.Get()) v->CloseGuide();
    if (!isWaiting) {
        OnEnd();
    } else if (earlyReport_) {
        // Its feature reported while the player's action ran: the step is over already.
        earlyReport_ = false;
        isWaiting = false;
        OnEnd();
    } else {
        AwaitReport();  // the paused buttons stay paused until the report
    }
}

void TutorialController::AwaitReport() {
    awaitingReport_ = true;
    awaited_ = 0;
    released_ = false;
    EnsureWatch();
}

void TutorialController::PassStep() {
    LogStep("新手引导" + std::to_string(define->ID) + "已完成，无需再引导");
    const TutorialStep& step = TutorialSteps::Find(define->ID);
    const bool story = step.extra == TutorialExtra::StoryOpening;
    isWaiting = story;
    hinting_ = false;
    acted_ = earlyReport_ = awaitingReport_ = false;
    shownStep_ = -1;
    if (heldStep_ == define->ID) heldStep_ = -1;
    model->tutorialData.finishCount = 0;
    model->TutorialDone();
    if (TutorialView* v = view.Get()) v->CloseGuide();
    if (story) {
        // The supervisor already works there; the story that follows the choice still plays, and
        // the step ends when it does.
        EndAction = nullptr;
        storyAction_();
        AwaitReport();
        return;
    }
    if (!define->isPopForm) {
        OnEnd();
        return;
    }
    // The step's reward comes a moment after whatever came before it (a talk closing, its own
    // rewards arriving), not in the same instant; the chain holds meanwhile.
    isWaiting = true;
    Framework::Timer::Cancel(passForm_);
    passForm_ = Framework::Timer::Register(kPassFormSeconds, [] {
        if (!HasInstance()) return;
        auto& t = Instance();
        t.isWaiting = false;
        t.OnEnd();
    });
}

void TutorialController::Hold(const TutorialStep& step) {
    if (heldLogged_ != define->ID)
        engine::Log::Warning("新手引导" + std::to_string(define->ID) + "的目标不存在：" + ToString(step.target) + "." +
                             std::string(step.member) + "，引导等待目标出现");
    heldLogged_ = heldStep_ = define->ID;
    Abort();
    EnsureWatch();
}

void TutorialController::EnsureWatch() {
    if (watch_ && !watch_->isDone()) return;
    watch_ = Framework::Timer::Register(
        kWatchSeconds,
        [] {
            if (HasInstance()) Instance().Watch();
        },
        nullptr, true);
}

bool TutorialController::CanOfferAgain() const {
    if (!define) return false;
    const TutorialStep& step = TutorialSteps::Find(define->ID);
    if (!TutorialSteps::HasReadiness(step.target) || TutorialSteps::ReadinessOf(step) == StepReadiness::Done)
        return false;
    Framework::MyButton* target = TutorialSteps::FindTarget(step, Catcher());
    if (!target || !target->node()->ActiveInHierarchy() || !target->IsClickable()) return false;
    auto& ui = Framework::UIManager::Instance();
    return ui.GetPopUpCount() == 0 && ui.StackedPopUps().empty();
}

void TutorialController::Watch() {
    if (!model || model->tutorialData.isFinish) {
        hinting_ = false;
        heldStep_ = -1;
        return;
    }
    TutorialView* v = view.Get();
    const bool viewUp = v && v->node()->ActiveInHierarchy();
    if (awaitingReport_) {
        awaited_ += kWatchSeconds;
        if (awaited_ < kReleaseSeconds) return;
        if (!released_) {
            // The report is late: the screen is the player's again while the step waits.
            released_ = true;
            UIUtils::TutorialAllowAllButtonClick();
            BackGroundMove(false);
            LogStep("新手引导" + std::to_string(define ? define->ID : -1) + "等待中，放开界面");
        }
        if (CanOfferAgain()) {
            // The action was left undone (a window closed without it): the step is offered again.
            LogStep("新手引导" + std::to_string(define->ID) + "未完成，重新引导");
            awaitingReport_ = false;
            isWaiting = false;
            model->CurID(define->ID);
            model->tutorialData.finishCount = 0;
            TutorialView::ShowChain();
        }
        return;
    }
    if (hinting_ && viewUp && define && shownStep_ == model->CurID()) {
        const StepReadiness now = TutorialSteps::ReadinessOf(TutorialSteps::Find(define->ID));
        if (now == StepReadiness::Done)
            PassStep();
        else if (now == StepReadiness::Ready)
            OnStart();
        return;
    }
    if (heldStep_ >= 0 && heldStep_ == model->CurID() && !viewUp && !isWaiting) {
        const TutorialStep& step = TutorialSteps::Find(heldStep_);
        Framework::MyButton* target = TutorialSteps::FindTarget(step, Catcher());
        const bool done = TutorialSteps::ReadinessOf(step) == StepReadiness::Done;
        if (done || (target && target->node()->ActiveInHierarchy())) TutorialView::ShowChain();
    }
}

void TutorialController::SetStateMachine() {
    if (!isWaiting) return;
    if (awaitingReport_) {
        awaitingReport_ = false;
        isWaiting = false;
        OnEnd();
        return;
    }
    // Before the step is done: kept when the player's action on the step is running, since that
    // action is what the feature reports; a report before the player acted belongs to no step.
    if (acted_ && shownStep_ >= 0) earlyReport_ = true;
}

void TutorialController::OnEnd() {
    if (!define) return;
    LogStep("当前新手引导" + std::to_string(define->ID) + "结束，判断奖励：" + Text(define->isPopForm) +
            "，等待状态：" + Text(isWaiting));
    if (define->isPopForm) {
        UIUtils::TutorialAllowAllButtonClick();
        Framework::UIMessageBoxView::Open(Framework::UIMessageBoxInfo(
            define->formInfo.titleStr, [] { Instance().OnDone(); }, define->formInfo.btnStr,
            std::vector<TolvaneConfig::RewardItem>(define->rewardList.begin(), define->rewardList.end())));
    } else {
        OnDone();
    }
}

void TutorialController::OnDone() {
    UIUtils::TutorialAllowAllButtonClick();
    LogStep("新手引导事件执行");
    BackGroundMove(false);
    LogStep("完成本次引导");
    TutorialHooks::Current().sceneUnlockRefresh();
    TutorialView* v = view.Get();
    if (!v) return;
    // The milestone check may have opened the next step already; it is not started twice.
    const bool nextShown = shownStep_ >= 0 && model && shownStep_ == model->CurID() && v->node()->ActiveInHierarchy();
    if (!nextShown) v->OnShow();
}

void TutorialController::Abort() {
    Framework::Timer::Cancel(passForm_);
    isWaiting = false;
    hinting_ = false;
    acted_ = earlyReport_ = awaitingReport_ = false;
    shownStep_ = -1;
    UIUtils::TutorialAllowAllButtonClick();
    BackGroundMove(false);
    if (TutorialView* v = view.Get()) v->CloseGuide();
}

void TutorialController::DefeatDone() {
    if (model) model->tutorialData.isFinish = true;
    Abort();
}

void TutorialController::DefeatDone(TolvaneConfig::RequestType failed) {
    if (GetTutorialState()) return;
    const bool live = shownStep_ >= 0 || awaitingReport_;
    const auto& deps = define ? TutorialSteps::Find(define->ID).dependsOn : std::vector<TolvaneConfig::RequestType>{};
    if (live && std::find(deps.begin(), deps.end(), failed) != deps.end()) {
        DefeatDone();
        return;
    }
    LogStep("新手引导不依赖此请求，继续引导");
}

void TutorialController::OnForceClose() { Abort(); }

}  // namespace Game
