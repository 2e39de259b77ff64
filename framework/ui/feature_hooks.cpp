#include "framework/ui/feature_hooks.h"

#include "engine/core/reset.h"

namespace Framework {

FeatureHooks& FeatureHooks::Get() {
    static FeatureHooks hooks;
    engine::Resets::Register(&hooks, [] { hooks = FeatureHooks{}; });
    return hooks;
}

void FeatureHooks::AddItems(const std::vector<TolvaneConfig::RewardItem>& items) {
    if (auto& f = Get().addItems) f(items);
}

void FeatureHooks::ItemSetReward(engine::Node* cell, const TolvaneConfig::RewardItem& item) {
    if (auto& f = Get().itemSetReward) f(cell, item);
}

int FeatureHooks::CommitteeLevel() {
    auto& f = Get().committeeLevel;
    return f ? f() : 1;
}

void FeatureHooks::TutorialJudgeIsDone() {
    if (auto& f = Get().tutorialJudgeIsDone) f();
}

void FeatureHooks::BuildTowerShake() {
    if (auto& f = Get().buildTowerShake) f();
}

bool FeatureHooks::PresentViewActive() {
    auto& f = Get().presentViewActive;
    return f && f();
}

}  // namespace Framework
