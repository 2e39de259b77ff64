/*
 * Links GDP changes and the start-up and tutorial hooks to the milestone model, and plays the
 * current step's dialogue in the shared talk window. Init creates the model; until then the
 * listener, the hooks and OnShowTalk find none and do nothing.
 */
#include "village/scene_unlock_talk_controller.h"

#include "framework/event_center.h"
#include "framework/hook_slot.h"
#include "framework/startup_steps.h"
#include "framework/ui/ui_manager.h"
#include "player/service_hooks.h"
#include "player/tutorial/tutorial_hooks.h"
#include "talk/ui_talk_controller.h"
#include "talk/ui_talk_view.h"

namespace Game {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

void SceneUnlockTalkController::Init() {
    model = std::make_unique<SceneUnlockTalkModel>();
    // Clearing first keeps a repeated Init from leaving the GDP listener registered twice.
    listeners_.Clear();
    listeners_.Add(EventMsgType::GDPChange, CallBack<>(this, &SceneUnlockTalkController::GdpChange));
}

void SceneUnlockTalkController::GdpChange() {
    // The amount is tested before the refresh, so a GDP change below it does not run through the
    // tutorial checks, which can open the tutorial window.
    if (model && model->GetCurTalkState()) model->OnRefresh();
}

void SceneUnlockTalkController::OnShowTalk() {
    const auto* row = model ? model->GetCurDefine() : nullptr;
    if (!row) return;
    auto& talk = UITalkController::Instance();
    if (!talk.model) talk.Init();
    talk.model->AddTalkData(UITalkModel::TalkData{row->topic_front, row->names_front, row->names_front_ID});
    // The end action fetches the controller again and tests its model when the dialogue ends,
    // instead of holding a pointer taken now.
    talk.SetTalkEndCallBack([] {
        auto& self = Instance();
        if (self.model) self.model->TalkEnd();
    });
    Framework::UIManager::Instance().ShowUIForms<UITalkView>();
}

void InstallMilestoneTalks() {
    Framework::Installing installing(Framework::Owner::MilestoneTalks);
    Framework::StartupSteps::SetController<SceneUnlockTalkController>(
        Framework::StartupController::SceneUnlockTalkController, &SceneUnlockTalkController::Init);
    auto modelInit = [] {
        auto& self = SceneUnlockTalkController::Instance();
        if (self.model) self.model->Init();
    };
    auto refresh = [] {
        auto& self = SceneUnlockTalkController::Instance();
        if (self.model) self.model->OnRefresh();
    };
    Framework::StartupHooks::Get().sceneUnlockModelInit = modelInit;
    TutorialHooks::Current().sceneUnlockRefresh = refresh;
}

}  // namespace Game
