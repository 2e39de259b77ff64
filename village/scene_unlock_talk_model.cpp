#include "village/scene_unlock_talk_model.h"

#include <string>

#include "config/config_helper.h"
#include "engine/core/log.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "framework/game_mgr.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "framework/timer.h"
#include "framework/ui/ui_manager.h"
#include "player/menu_controller.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "player/token_num.h"
#include "player/tutorial/tutorial_controller.h"
#include "player/tutorial/tutorial_steps.h"
#include "player/tutorial/tutorial_view.h"
#include "player/ui_menu.h"
#include "village/scene_unlock_talk_controller.h"

namespace Game {
namespace {

void Log(const std::string& line) { Framework::MyLog::LogColor(line, Framework::DebugColorType::Cyan); }

const TolvaneConfig::SceneUnlockTalkDefine* RowOf(int typeId) {
    auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetSceneUnlockTalkByTypeID(typeId) : nullptr;
}

std::string StepText(const SceneUnlockTalkData& data, const TolvaneConfig::SceneUnlockTalkDefine* row) {
    return std::to_string(data.curTypeID) + "，-" + (row ? row->Name : std::string());
}

void OpenTutorialWindow() { Framework::UIManager::Instance().ShowUIForms<TutorialView>(); }

}  // namespace

SceneUnlockTalkModel::SceneUnlockTalkModel() {
    AddSaveEvent();
    LoadData();
}

SceneUnlockTalkModel::~SceneUnlockTalkModel() {
    Framework::Timer::Cancel(retry_);
    RemoveSaveEvent();
}

void SceneUnlockTalkModel::LoadData() {
    if (auto saved = Framework::DataStore::Read<SceneUnlockTalkData>(Framework::DS_Identifier::SceneUnlockData)) {
        talkData = *saved;
        return;
    }
    talkData = SceneUnlockTalkData{};
    auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (t && !t->SceneUnlockTalk.empty())
        talkData.curTypeID = t->SceneUnlockTalk.front().TypeID;
    else
        talkData.isEnd = true;  // no steps: nothing to wait for
}

void SceneUnlockTalkModel::SaveData() {
    Framework::DataStore::Write(Framework::DS_Identifier::SceneUnlockData, talkData);
}

void SceneUnlockTalkModel::Init() {
    SceneTalkDefine = talkData.isEnd ? nullptr : RowOf(talkData.curTypeID);
    // A saved step the tables do not hold can never play: logged, and the chain waits.
    if (!talkData.isEnd && !SceneTalkDefine)
        Framework::MyLog::LogError("里程碑对话配置不存在，typeID：" + std::to_string(talkData.curTypeID));
    OnRefresh();
}

bool SceneUnlockTalkModel::GetCurTalkState() const {
    if (!SceneTalkDefine) return false;
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    return player && player->GetGdp() >= std::string_view(SceneTalkDefine->limitGDP);
}

void SceneUnlockTalkModel::OnRefresh() {
    auto& tutorial = TutorialController::Instance();
    if (isTalking || tutorial.isWaiting) return;
    if (tutorial.isBuildingTransfer) {
        Log("新手引导检测：有建筑转型，暂停引导");
        return;
    }
    if (tutorial.isTutorialWait) {
        Log("新手引导检测：有离线收益，暂停引导");
        return;
    }
    if (!tutorial.GetTutorialState()) {
        Log("上次新手引导未完成");
        OpenTutorialWindow();
        return;
    }
    Log("上次新手引导已完成：" + std::to_string(talkData.curTypeID));
    if (talkData.isEnd) return;
    Log("检测新手引导，当前typeID：" + StepText(talkData, SceneTalkDefine));
    if (!GetCurTalkState()) {
        Log("当前阶段未完成：" + StepText(talkData, SceneTalkDefine));
        return;
    }
    // A chain into windows this game does not have yet would point at nothing: the step waits
    // for its feature and plays once it is there.
    const std::string missing = SceneTalkDefine->tutorialID.empty()
                                    ? std::string()
                                    : TutorialSteps::MissingInChain(SceneTalkDefine->tutorialID.front());
    if (!missing.empty()) {
        if (heldLogged_ != talkData.curTypeID)
            engine::Log::Info("里程碑对话" + StepText(talkData, SceneTalkDefine) + "等待功能上线：" + missing);
        heldLogged_ = talkData.curTypeID;
        return;
    }
    // A chain starts only when the player can act on its first step: a building that cannot be
    // paid for yet holds the talk until the gold is there (looked at again every second).
    const int first = SceneTalkDefine->tutorialID.empty() ? 0 : SceneTalkDefine->tutorialID.front();
    if (first > 0 && TutorialSteps::ReadinessOf(TutorialSteps::Find(first)) == StepReadiness::Later) {
        if (laterLogged_ != talkData.curTypeID)
            Log("里程碑对话" + StepText(talkData, SceneTalkDefine) + "等待玩家：新手引导" + std::to_string(first));
        laterLogged_ = talkData.curTypeID;
        if (!retry_ || retry_->isDone())
            retry_ = Framework::Timer::Register(1.0f, [] {
                if (SceneUnlockTalkController::HasInstance() && SceneUnlockTalkController::Instance().model)
                    SceneUnlockTalkController::Instance().model->OnRefresh();
            });
        return;
    }
    // Back to the village map: the home tab, no page, no pop-up over it.
    if (MenuController::HasInstance() && MenuController::Instance().menuView)
        MenuController::Instance().menuView->OnBuildingClicked();
    else
        Framework::UIManager::Instance().CloseUIToAllPage();
    Framework::UIManager::Instance().CloseAllUIToPopShow();
    Log("当前阶段已完成：" + StepText(talkData, SceneTalkDefine));
    isTalking = true;
    SceneUnlockTalkController::Instance().OnShowTalk();
}

void SceneUnlockTalkModel::TalkEnd() {
    isTalking = false;
    const auto* row = SceneTalkDefine;
    if (!row) return;
    if (!row->rewardList.empty()) {
        if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>()) wallet->AddItem(row->rewardList);
    }
    // The next step is known before the chain starts, so the chain's end checks the right one.
    const std::vector<int> chain = row->tutorialID;
    if (row->nextTypeID < 0) {
        talkData.isEnd = true;
        SceneTalkDefine = nullptr;
    } else {
        talkData.curTypeID = row->nextTypeID;
        SceneTalkDefine = RowOf(row->nextTypeID);
    }
    auto& tutorial = TutorialController::Instance();
    if (!chain.empty() && tutorial.model)
        tutorial.model->CurID(chain.front());
    else
        Framework::MyLog::LogError("里程碑对话没有新手引导：" + std::to_string(row->TypeID));
    // The rewards, the chain and the next step are kept together at once: a game that ends now
    // neither plays the talk again nor loses what it granted.
    if (auto* mgr = Framework::GameMgr::Instance()) mgr->SaveDatas();
    if (!chain.empty() && tutorial.model) OpenTutorialWindow();
}

}  // namespace Game
