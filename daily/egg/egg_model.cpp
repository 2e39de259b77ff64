/*
 * Works out what the egg widget shows and what a tap on it does, from the saved state in eggData
 * and the day threshold and reward taken from the config. SetDefine has to run before the other
 * answers mean anything, because the hatch test and the progress compare against its threshold.
 * Apart from SetDefine, the functions here only read.
 */
#include "daily/egg/egg_model.h"

#include <algorithm>
#include <array>

#include "framework/my_log.h"

namespace Game {

void EggModel::SetDefine(const TolvaneConfig::EggDefine* define) {
    ishatchCount = define ? define->ishatchCount : 0;
    rewards = define ? define->rewards : std::vector<TolvaneConfig::RewardItem>{};
    // The egg has pictures for seven days only.
    if (ishatchCount > 7) Framework::MyLog::LogWarning("Egg ishatchCount above 7: " + std::to_string(ishatchCount));
}

EggAction EggModel::Action() const {
    if (eggData.ishatch) return eggData.isTodayGet ? EggAction::Replay : EggAction::ClaimPig;
    // Tested before isTodayGet, so an egg that reached its last day with today's tap can hatch at
    // once instead of only replaying.
    if (CanHatch()) return EggAction::Hatch;
    return eggData.isTodayGet ? EggAction::Replay : EggAction::ClaimEgg;
}

std::string EggModel::DayLabel(int hatchCount) {
    static const std::array<const char*, 7> labels{"第一天", "第二天", "第三天", "第四天",
                                                   "第五天", "第六天", "第七天"};
    return hatchCount >= 1 && hatchCount <= 7 ? labels[static_cast<std::size_t>(hatchCount - 1)] : "";
}

std::string EggModel::SkinName(int hatchCount) {
    const int day = std::clamp(hatchCount, 0, 7);
    return day == 0 ? "defaultegg" : "day" + std::to_string(day);
}

std::string EggModel::ProgressText() const {
    if (CanHatch()) return "可孵化";
    return std::to_string(eggData.hatchCount) + "/" + std::to_string(ishatchCount);
}

float EggModel::ProgressFill() const {
    if (ishatchCount <= 0) return 0.0f;
    // With 7 days needed, 3 days give about 0.43; the cap keeps a count above the threshold at a
    // full bar.
    return std::min(1.0f, static_cast<float>(eggData.hatchCount) / static_cast<float>(ishatchCount));
}

}  // namespace Game
