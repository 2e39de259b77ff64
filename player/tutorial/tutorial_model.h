#pragma once
// The guide's saved state and the row of its current step. The current step is replaced only
// through CurID, which reopens the chain and looks the row up again.
#include "config/records_services.h"
#include "framework/base_model.h"
#include "framework/game_mgr_listeners.h"
#include "player/tutorial/tutorial_data.h"

namespace Game {

class TutorialModel : public Framework::BaseModel, public Framework::IDataSave {
public:
    static constexpr const char* kSaveKey = "TutorialData";
    static constexpr const char* kStepKey = "StepData";

    TutorialModel();
    ~TutorialModel() override;

    TutorialData tutorialData;
    const TolvaneConfig::TutorialConfigDefine* tutorialDefine = nullptr;

    int CurID() const { return tutorialData.curID; }
    void CurID(int value);
    StepData& StepDic() { return stepDic_; }

    // Counts one completion of the current step; true once it has its successCount.
    bool IsDone();
    // The step is over: the chain moves to the row's nextID, or ends when there is none.
    void TutorialDone();
    void UpdateDefine();
    const TolvaneConfig::TutorialConfigDefine* GetCurConfigDefine() const { return tutorialDefine; }

    void Init();
    void LoadSteps();
    void AddKeyToDic(int key, int value);
    void SaveSteps();

    void SetModelToControl() override {}
    void LoadData() override;
    void SaveData() override;

private:
    StepData stepDic_;
};

}  // namespace Game
