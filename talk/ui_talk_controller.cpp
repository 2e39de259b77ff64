/*
 * Steps through the conversation at the head of the model's queue. Showing a line, skipping and
 * ending all pass through OpenViewGoNextTalkStep, which reads the model's current index and hands
 * the line to the view or calls EndHead.
 */
#include "talk/ui_talk_controller.h"

#include "engine/core/clock.h"
#include "framework/my_log.h"
#include "framework/ui/ui_manager.h"
#include "talk/ui_talk_view.h"

namespace Game {

void UITalkController::Init() {
    model = std::make_unique<UITalkModel>();
    talking_ = false;
    IsSkip = false;
}

void UITalkController::SetTalkEndCallBack(std::function<void()> action) {
    if (model) model->SetTailEndAction(std::move(action));
}

void UITalkController::OpenViewStartPlotTalk() {
    if (!model || model->Empty()) return;
    const auto& head = model->GetTalkData();
    talking_ = true;
    if (head.topic_front.size() != head.peopleID_front.size()) {
        // The window stays open with empty texts; the skip button ends the conversation.
        Framework::MyLog::LogError("openViewPlotCfg Topic 和 Heads 数量不匹配 请检查~");
        return;
    }
    model->TalkIndex(0);
    OpenViewGoNextTalkStep();
}

void UITalkController::OpenViewGoNextTalkStep() {
    UITalkView* v = view.Get();
    if (!v || !model || model->Empty()) return;
    const float now = engine::Time::GameTime();
    // A step at exactly nextClickTime is still refused: with an interval of 0.5, one accepted at
    // 10.0 blocks others up to and including 10.5.
    if (now <= v->nextClickTime) return;
    v->nextClickTime = now + v->clickInterval;
    const auto& head = model->GetTalkData();
    const int i = model->TalkIndex();
    if (i >= static_cast<int>(head.topic_front.size()) || IsSkip) {
        EndHead();
        return;
    }
    // A missing name becomes an empty string, and a missing speaker below becomes 0, so the line
    // still shows.
    const std::string name = i < static_cast<int>(head.names_front.size()) ? head.names_front[i] : std::string();
    const int speaker = i < static_cast<int>(head.peopleID_front.size()) ? head.peopleID_front[i] : 0;
    v->TalkLogic(head.topic_front[i].Int_Key, name, head.topic_front[i].String_Value, speaker);
}

void UITalkController::ChangeIsSkip() {
    // The flag stays set if the step below is refused, and EndHead clears it.
    IsSkip = true;
    OpenViewGoNextTalkStep();
}

void UITalkController::EndHead() {
    IsSkip = false;
    talking_ = false;
    Framework::UIManager::Instance().CloseUIForms<UITalkView>();
    // Taken before the head is removed and run only after the index is reset, so the action finds
    // the queue ready for another conversation. With talking_ already false, a true value
    // afterwards means the action started one.
    auto action = model->TakeHeadEndAction();
    model->RemoveTalkData();
    model->TalkIndexReset();
    if (action) action();
    // The end action may have opened the window on its own; otherwise the next queued
    // conversation shows now.
    if (model && !model->Empty() && !talking_) Framework::UIManager::Instance().ShowUIForms<UITalkView>();
}

}  // namespace Game
