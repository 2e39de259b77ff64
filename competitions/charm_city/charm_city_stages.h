#pragma once
// The season's stage table turned into lookups: which stage an integral is in, a one-time
// reward's items, whether a one-time reward is claimed, and the text the server sends kept out
// of the labels' markup.
#include <string>
#include <string_view>
#include <vector>

#include "config/records_competitions.h"
#include "config/records_shared.h"

namespace Game {

class CharmCityStages {
public:
    static constexpr int kRewardBox = 13001;  // a one-time reward that grants a stage's box list
    static constexpr int kRewardsPerStage = 4;

    // The rows of stages 1..N in order (each with four thresholds and four rewards).
    void Load(const std::vector<TolvaneConfig::CharmCityStageDataDefine>& rows);

    int Count() const { return static_cast<int>(rows_.size()); }
    const TolvaneConfig::CharmCityStageDataDefine* Row(int stageID) const;
    // Each stage's top: the fourth threshold.
    const std::vector<int>& Tops() const { return stageIntegralLst; }

    // The stage (1-based) by the tops: the first whose top is at least `integral`, the last above
    // every top, 0 without stages.
    int GetStageIDByIntegral(int integral) const;
    // The stage (1-based) whose range holds `integral`, 0 when none does.
    int GetStageID(int integral) const;
    // One-time reward `id`'s items: a reward box's stage list, else the reward itself.
    std::vector<TolvaneConfig::RewardItem> GetIntegralRewardsByIntegralID(int id) const;
    // The index of the current stage's row (0-based) and its bar's fill, as the season window
    // shows them.
    struct Progress {
        int index = 0;
        int gained = 0;
        int span = 1;
    };
    Progress ProgressOf(int integral) const;

    std::vector<int> stageIntegralLst;
    std::vector<TolvaneConfig::RewardItem> integralRewardsItemLst;

private:
    std::vector<TolvaneConfig::CharmCityStageDataDefine> rows_;
};

// Integral id `id` is claimed in the server's words: bit id % 64 of word id / 64, each word
// hexadecimal text of a 64-bit two's-complement number (a leading "-" taken as the server's sign).
bool IsClaimed(const std::vector<std::string>& words, int id);

// Server text for a rich-text label: its markup brackets become harmless look-alikes.
std::string PlainText(std::string_view text);

}  // namespace Game
