/*
 * Forwards each static call to its slot in one shared hook table, so callers need not reach the
 * table themselves; the two calls with a result pass on whatever the slot answers.
 */
#include "framework/ui/feature_hooks.h"

namespace Framework {

FeatureHooks& FeatureHooks::Get() { return HookTable<FeatureHooks>(); }

void FeatureHooks::AddItems(const std::vector<TolvaneConfig::RewardItem>& items) { Get().addItems(items); }

void FeatureHooks::ItemSetReward(engine::Node* cell, const TolvaneConfig::RewardItem& item) {
    Get().itemSetReward(cell, item);
}

int FeatureHooks::CommitteeLevel() { return Get().committeeLevel(); }

void FeatureHooks::TutorialJudgeIsDone() { Get().tutorialJudgeIsDone(); }

void FeatureHooks::BuildTowerShake() { Get().buildTowerShake(); }

bool FeatureHooks::PresentViewActive() { return Get().presentViewActive(); }

}  // namespace Framework
