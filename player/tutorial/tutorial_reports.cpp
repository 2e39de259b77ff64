/*
 * Forwards reports and questions to the tutorial controller, and does nothing or answers with a
 * default when there is none.
 */
#include "player/tutorial/tutorial_reports.h"

#include "player/tutorial/tutorial_controller.h"

namespace Game::TutorialReports {
namespace {

// Callers test this for null and so do not touch Instance before the controller exists.
TutorialController* Guide() { return TutorialController::HasInstance() ? &TutorialController::Instance() : nullptr; }

}  // namespace

void SetWait(bool wait) {
    if (auto* guide = Guide()) guide->isTutorialWait = wait;
}

void ForceClose() {
    if (auto* guide = Guide()) guide->OnForceClose();
}

void SetBuildingTransfer(bool transfer) {
    if (auto* guide = Guide()) guide->isBuildingTransfer = transfer;
}

bool StepRecorded(int stepID) {
    auto* guide = Guide();
    // The model is tested too, since the controller can exist without one; the answer is then
    // false.
    return guide && guide->model && guide->model->StepDic().ContainsKey(stepID);
}

void RecordStep(int stepID, int moduleID) {
    // AddKeyToDic writes the record to the store at once, so no separate save call is needed.
    if (auto* guide = Guide(); guide && guide->model) guide->model->AddKeyToDic(stepID, moduleID);
}

int CurID() {
    auto* guide = Guide();
    return guide && guide->model ? guide->model->CurID() : -1;
}

}  // namespace Game::TutorialReports
