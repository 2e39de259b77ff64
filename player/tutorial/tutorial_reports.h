#pragma once
// What the player services, the windows and the village tell the guide and ask of it, as plain
// calls into the guide's controller. Before the controller exists (start-up has not reached the
// guide yet) a report changes nothing and a question answers as if no guide ran.
namespace Game::TutorialReports {

// isTutorialWait: the guide holds while the offline-revenue window is up.
void SetWait(bool wait);
// OnForceClose: that window closed the step on screen.
void ForceClose();
// isBuildingTransfer: a building transformation's reward is on its way.
void SetBuildingTransfer(bool transfer);
// The saved record of guide steps reported to the statistics.
bool StepRecorded(int stepID);
void RecordStep(int stepID, int moduleID);
// The current step id; -1 without a guide.
int CurID();

}  // namespace Game::TutorialReports
