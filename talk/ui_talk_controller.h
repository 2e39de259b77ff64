#pragma once
// The shared dialogue window's controller. A feature queues a conversation and opens the window:
//   auto& talk = UITalkController::Instance();
//   talk.model->AddTalkData(data);
//   talk.SetTalkEndCallBack([] { ... });
//   Framework::UIManager::Instance().ShowUIForms<UITalkView>();
// The window plays the head conversation line by line; when it ends (read or skipped) the window
// closes, the head is dropped, its end action runs once, and the next queued conversation, if
// any, shows at once.
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "talk/ui_talk_model.h"

namespace Game {

class UITalkView;

class UITalkController : public Framework::BaseController<UITalkController> {
public:
    engine::Handle<UITalkView> view;
    std::unique_ptr<UITalkModel> model;
    bool IsSkip = false;

    void Init();

    // The end action of the conversation just queued.
    void SetTalkEndCallBack(std::function<void()> action);

    // Starts the head conversation from its first line.
    void OpenViewStartPlotTalk();
    // One step: shows the next line, finishes the line being typed, or ends the conversation.
    // Refused within the click interval of the previous accepted step.
    void OpenViewGoNextTalkStep();
    // The skip button: the next accepted step ends the conversation.
    void ChangeIsSkip();

    // A conversation is on screen (started and not yet ended).
    bool IsTalking() const { return talking_; }

private:
    friend class Framework::Singleton<UITalkController>;
    UITalkController() = default;

    void EndHead();

    bool talking_ = false;
};

}  // namespace Game
