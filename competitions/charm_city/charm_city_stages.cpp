/*
 * Answers stage and reward questions from tables that Load prepares. Load sorts the rows by
 * stageID and flattens their thresholds and rewards into two vectors; the lookups then read rows
 * and vectors by position, so Load has to run first and stage n is expected at index n - 1.
 * IsClaimed and PlainText stand apart and read only their arguments.
 */
#include "competitions/charm_city/charm_city_stages.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace Game {

void CharmCityStages::Load(const std::vector<TolvaneConfig::CharmCityStageDataDefine>& rows) {
    rows_ = rows;
    std::sort(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) { return a.stageID < b.stageID; });
    stageIntegralLst.clear();
    integralRewardsItemLst.clear();
    for (const auto& row : rows_) {
        stageIntegralLst.push_back(row.integral.size() >= kRewardsPerStage ? row.integral[kRewardsPerStage - 1] : 0);
        // Missing rewards are padded with empty items so that a stage fills exactly four slots.
        // The flat index is then row * 4 + k: reward id 5 is the second reward of the second row.
        for (int k = 0; k < kRewardsPerStage; ++k)
            integralRewardsItemLst.push_back(k < static_cast<int>(row.integralRewardList.size())
                                                 ? row.integralRewardList[static_cast<std::size_t>(k)]
                                                 : TolvaneConfig::RewardItem{});
    }
}

// The pointer leads into rows_, so it holds only until the next Load.
const TolvaneConfig::CharmCityStageDataDefine* CharmCityStages::Row(int stageID) const {
    for (const auto& row : rows_)
        if (row.stageID == stageID) return &row;
    return nullptr;
}

int CharmCityStages::GetStageIDByIntegral(int integral) const {
    const int n = Count();
    for (int s = 1; s <= n; ++s)
        if (stageIntegralLst[static_cast<std::size_t>(s - 1)] >= integral) return s;
    return n;
}

int CharmCityStages::GetStageID(int integral) const {
    for (const auto& row : rows_)
        if (row.stageIntegral.size() >= 2 && row.stageIntegral[0] <= integral && integral <= row.stageIntegral[1])
            return row.stageID;
    return 0;
}

std::vector<TolvaneConfig::RewardItem> CharmCityStages::GetIntegralRewardsByIntegralID(int id) const {
    if (id < 0 || id >= static_cast<int>(integralRewardsItemLst.size())) return {};
    const auto& reward = integralRewardsItemLst[static_cast<std::size_t>(id)];
    // A box's ItemNumber names the stage whose box list it grants, not an amount. A box with an
    // unknown stage yields an empty list.
    if (reward.ItemID != kRewardBox) return {reward};
    const auto* row = Row(reward.ItemNumber);
    return row ? row->IntegralBoxRewardList : std::vector<TolvaneConfig::RewardItem>{};
}

CharmCityStages::Progress CharmCityStages::ProgressOf(int integral) const {
    Progress p;
    const int n = Count();
    if (n == 0) return p;
    const auto& tops = stageIntegralLst;
    int c = 0;
    // With tops 100, 300 and 600, an integral of 150 has one top below it, so c is 1 and gained is
    // 50. An integral of 700 passes all three; the clamp keeps it on the last row, with gained 400
    // over a span of 300.
    for (int top : tops) c += top < integral;
    c = std::min(c, n - 1);
    p.index = c;
    if (c == 0) {
        p.gained = integral;
        p.span = tops[0];
    } else {
        p.gained = integral - tops[static_cast<std::size_t>(c - 1)];
        if (c == n - 1) {
            p.span = n >= 2 ? tops[static_cast<std::size_t>(n - 1)] - tops[static_cast<std::size_t>(n - 2)] : tops[0];
        } else {
            const auto& range = rows_[static_cast<std::size_t>(c)].stageIntegral;
            p.span = range.size() >= 2 ? range[1] - range[0] : 1;
        }
    }
    if (p.span <= 0) p.span = 1;
    return p;
}

bool IsClaimed(const std::vector<std::string>& words, int id) {
    if (id < 0) return false;
    // Id 70 is bit 6 of word 1. A missing, empty, overlong or non-hexadecimal word counts as not
    // claimed.
    const auto word = static_cast<std::size_t>(id / 64);
    if (word >= words.size()) return false;
    std::string_view text = words[word];
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > 16) return false;
    std::uint64_t value = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return false;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    if (negative) value = ~value + 1;  // the same 64 bits as the signed number
    return (value >> (id % 64)) & 1;
}

std::string PlainText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Works byte by byte: in UTF-8 no byte of a multi-byte character equals either bracket, so
    // other text passes unchanged.
    for (char c : text) {
        if (c == '<')
            out += "＜";
        else if (c == '>')
            out += "＞";
        else
            out += c;
    }
    return out;
}

}  // namespace Game
