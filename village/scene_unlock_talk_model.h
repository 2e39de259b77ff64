#pragma once
// The GDP-milestone talks: a chain of story steps (SceneUnlockTalk rows). A step waits until the
// village's GDP reaches its amount and no guided chain is running or waiting; then the game
// returns to the village map, plays the step's dialogue, grants the step's rewards and starts the
// step's guided chain, whose end checks the next step. A step whose chain leads into windows
// that are not part of this game yet waits, so the talk, its rewards and its chain come together
// once the feature lands.
#include <memory>
#include <string>

#include "config/records_village.h"
#include "engine/json/json_members.h"
#include "framework/base_model.h"
#include "framework/game_mgr_listeners.h"
#include "framework/timer.h"

namespace Game {

// Saved under "SceneUnlockData".
struct SceneUnlockTalkData {
    int curTypeID = 0;   // the step waiting to be played
    bool isEnd = false;  // the chain is finished

    JSON_MEMBERS(SceneUnlockTalkData, curTypeID, isEnd)
};

class SceneUnlockTalkModel : public Framework::BaseModel, public Framework::IDataSave {
public:
    SceneUnlockTalkModel();
    ~SceneUnlockTalkModel() override;

    SceneUnlockTalkData talkData;
    const TolvaneConfig::SceneUnlockTalkDefine* SceneTalkDefine = nullptr;
    bool isTalking = false;  // a step's dialogue plays (not saved: an interrupted one plays again)

    void SetModelToControl() override {}
    void LoadData() override;
    void SaveData() override;

    // Looks up the current step and checks it.
    void Init();
    // Starts the current step when nothing holds the chain and the GDP has reached its amount.
    void OnRefresh();
    bool GetCurTalkState() const;
    const TolvaneConfig::SceneUnlockTalkDefine* GetCurDefine() const { return SceneTalkDefine; }
    // The end of a step's dialogue: rewards, the step's guided chain, the next step.
    void TalkEnd();

private:
    int heldLogged_ = 0;   // the step last reported as waiting for its feature
    int laterLogged_ = 0;  // the step last reported as waiting for the player
    std::shared_ptr<Framework::Timer> retry_;
};

}  // namespace Game
