/*
 * Holds the guide's progress: the current step id, how often it was completed, whether the chain
 * is finished, and a record of steps. Construction loads both saved records and then moves an
 * interrupted chain to its recovery step. After that, a completion goes through IsDone, and
 * TutorialDone follows once IsDone returns true. tutorialDefine caches the config row of curID, so
 * the two must change together.
 */
#include "player/tutorial/tutorial_model.h"

#include <string>

#include "config/config_helper.h"
#include "framework/data_store.h"
#include "framework/my_log.h"

namespace Game {
namespace {

// Null when the tables are not loaded or lack the id; the methods below accept a null row.
const TolvaneConfig::TutorialConfigDefine* RowOf(int id) {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    return tables ? tables->GetTutorialConfigByID(id) : nullptr;
}

void LogGuideData(const std::string& line) { Framework::MyLog::LogColor(line, Framework::DebugColorType::Cyan); }

}  // namespace

TutorialModel::TutorialModel() {
    AddSaveEvent();
    // LoadData has to come before Init, which decides from the loaded isFinish and curID whether
    // to resume.
    LoadData();
    Init();
}

TutorialModel::~TutorialModel() { RemoveSaveEvent(); }

void TutorialModel::CurID(int value) {
    tutorialData.curID = value;
    tutorialData.isFinish = false;
    UpdateDefine();
}

void TutorialModel::UpdateDefine() { tutorialDefine = RowOf(tutorialData.curID); }

bool TutorialModel::IsDone() {
    // Each call counts, so call it once per completion. With successCount 2 the first call returns
    // false and the second true; without a row, one completion is enough.
    tutorialData.finishCount += 1;
    const int needed = tutorialDefine ? tutorialDefine->successCount : 1;
    return tutorialData.finishCount >= needed;
}

void TutorialModel::TutorialDone() {
    // CurID leaves finishCount alone, so without this the next step would start with the old
    // step's completions.
    tutorialData.finishCount = 0;
    if (tutorialDefine && tutorialDefine->nextID >= 0) {
        CurID(tutorialDefine->nextID);
        LogGuideData("有下一次引导，更新ID：" + std::to_string(tutorialData.curID));
    } else {
        LogGuideData("没有下一次引导，当前阶段结束");
        // curID stays on the last step, so isFinish is what tells an ended chain from a running
        // one.
        tutorialData.isFinish = true;
    }
}

void TutorialModel::LoadData() {
    if (auto saved = Framework::DataStore::Read<TutorialData>(kSaveKey))
        tutorialData = *saved;
    else
        tutorialData = TutorialData{};
}

void TutorialModel::Init() {
    LoadSteps();
    // After construction with a finished chain tutorialDefine is still null; it is filled when
    // CurID or UpdateDefine is called.
    if (tutorialData.isFinish) return;
    // A chain cut off by quitting resumes at its step's recovery point, or is given up.
    UpdateDefine();
    if (tutorialDefine && tutorialDefine->recovery >= 1) {
        const int finishCount = tutorialData.finishCount;
        CurID(tutorialDefine->recovery);
        tutorialData.finishCount = finishCount;
    } else {
        tutorialData.isFinish = true;
    }
}

void TutorialModel::LoadSteps() {
    if (auto saved = Framework::DataStore::Read<StepData>(kStepKey)) {
        stepDic_ = *saved;
    } else {
        LogGuideData("无新手引导信息！");
        stepDic_ = StepData{};
    }
}

void TutorialModel::AddKeyToDic(int key, int value) {
    stepDic_.AddKeyToDic(key, value);
    SaveSteps();
}

void TutorialModel::SaveSteps() {
    // An empty record is not written, so a record already in the store stays as it was.
    if (stepDic_.stepDic.empty()) {
        LogGuideData("没有新手引导步骤信息！");
        return;
    }
    Framework::DataStore::Write(kStepKey, stepDic_);
}

void TutorialModel::SaveData() { Framework::DataStore::Write(kSaveKey, tutorialData); }

}  // namespace Game
