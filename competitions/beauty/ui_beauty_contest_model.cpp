/*
 * Holds the numbers of one contest: config values, the rivals, the player's copy and the rewards.
 * Init loads the tables and takes the figures of stage 1. For a match, GetRandomBeauties and
 * GetPlayer fill the two sides, AddPlayerPop, AddAIPop and MinusAIPopularity move popularity, and
 * each change is broadcast for the sliders to follow. GetRank must run before GetRewardListByRank,
 * which reads the stored rank. The three rival lists share one index, which is also the rival's
 * slot.
 */
#include "competitions/beauty/ui_beauty_contest_model.h"

#include <algorithm>

#include "competitions/beauty/beauty_ai.h"
#include "competitions/beauty/ui_beauty_stage_model.h"
#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "framework/event_msg_type.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "framework/weighted_randomizer.h"
#include "player/menu_controller.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "supervisors/supervisor_controller.h"

namespace Game {
namespace {

using Framework::EventCenter;
using Framework::EventMsgType;
using TolvaneConfig::LinesType;

// Looks a stage up by its key, unlike ContestRowAt below. Null when the tables are not loaded or
// the stage has no row.
const TolvaneConfig::BeautyContestDefine* ContestRow(int stage) {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetBeautyContestBystage(stage) : nullptr;
}

// Rows by position: the weights of stage n are on row n - 1, whatever its key.
const TolvaneConfig::BeautyContestDefine* ContestRowAt(int position) {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (!t || position < 0 || position >= static_cast<int>(t->BeautyContest.size())) return nullptr;
    return &t->BeautyContest[static_cast<std::size_t>(position)];
}

// Draws an index from 0 to count - 1. It also gives 0 for a count of 0, so callers must rule out
// an empty list before they use the result as an index.
int Uniform(int count) { return count > 0 ? engine::Random::Range(0, count) : 0; }

}  // namespace

std::string RandomLine(const std::vector<const TolvaneConfig::LinesDefine*>& lines) {
    // No lines, or a null entry, gives an empty text.
    if (lines.empty()) return {};
    const auto* line = lines[static_cast<std::size_t>(Uniform(static_cast<int>(lines.size())))];
    return line ? line->LineEntry : std::string();
}

// Returns a key of the table, picked in proportion to its weight. An empty table gives 0, which is
// also a real key in the tables built below, so callers cannot tell the two apart.
int DrawWeight(const WeightTable& table) {
    if (table.empty()) return 0;
    Framework::WeightedRandomizer<int> draw(table);
    return draw.TakeOne([](long long total) {
        // Range takes int bounds, so a total above the largest int is capped before the cast,
        // which could otherwise turn it negative.
        return static_cast<long long>(
            engine::Random::Range(0, static_cast<int>(std::min<long long>(total, 0x7fffffff))));
    });
}

UIBeautyContestModel::UIBeautyContestModel() { Init(); }

void UIBeautyContestModel::Init() {
    LoadConfig();
    // Needs the path that LoadConfig has just read.
    if (!_fullPath.empty() && RedDotController::HasInstance()) RedDotController::Instance().GetTreeNode(_fullPath);
    GetBeautyContestDatas();
    // Clearing first keeps a second Init from leaving two GDPChange listeners behind.
    listeners_.Clear();
    listeners_.Add(EventMsgType::GDPChange, Framework::CallBack<>(this, &UIBeautyContestModel::CheckDot));
}

void UIBeautyContestModel::LoadConfig() {
    auto& tool = TolvaneConfig::ConfigTool::Instance();
    linesResult = tool.GetLinesByType(LinesType::BeautyResult);
    linesNormal = tool.GetLinesByType(LinesType::BeautyNormal);
    linesAds = tool.GetLinesByType(LinesType::BeautyAds);
    linesGift = tool.GetLinesByType(LinesType::BeautyGift);
    linesSupport = tool.GetLinesByType(LinesType::BeautySupport);
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    // Without the row, leftTimeLimit keeps the value it had.
    if (const auto* general = t ? t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::BeautyContest) : nullptr)
        leftTimeLimit = general->Int_Arg2;
    if (MenuController::HasInstance())
        if (const auto* dot =
                MenuController::Instance().GetDotCfgByModuleType(TolvaneConfig::ModuleType::BeautyContest))
            _fullPath = dot->path;
}

void UIBeautyContestModel::GetBeautyContestDatas() {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* ad = t ? t->GetAdvertiseByid(TolvaneConfig::AdsInfoType::BeautyContest) : nullptr;
    // The ad's gain is used as a whole number; any fraction in Arg0 is cut off.
    adsAddition = ad ? static_cast<int>(ad->Arg0) : 0;
    cheerAddition = GetCheerAddition(1);
    // popularity.Max is the cap for the player, so this has to be set before GetPlayer or
    // AddPlayerPop is used.
    popularity = GetPopularity(1);
}

int UIBeautyContestModel::GetCheerAddition(int stage) const {
    const auto* row = ContestRow(stage);
    return row ? row->cheer : 0;
}

TolvaneConfig::RangeIntValue UIBeautyContestModel::GetPopularity(int stage) const {
    const auto* row = ContestRow(stage);
    return row ? row->popularity : TolvaneConfig::RangeIntValue{};
}

int UIBeautyContestModel::GetContestTime(int stage) const {
    const auto* row = ContestRow(stage);
    return row ? row->time : 0;
}

int UIBeautyContestModel::GetAdsCount() const {
    // The first row speaks for all stages here, as it does for the strike interval.
    const auto* row = ContestRowAt(0);
    return row ? row->adsCount : 0;
}

float UIBeautyContestModel::GetStrikeInterval() const {
    const auto* row = ContestRowAt(0);
    return row ? row->strikeInterval : 0;
}

const std::vector<TolvaneConfig::PresentDefine>& UIBeautyContestModel::PresentCfgList() const {
    // The result is a reference, so the empty case needs a list that outlives the call.
    static const std::vector<TolvaneConfig::PresentDefine> none;
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->Present : none;
}

int UIBeautyContestModel::GetRandomPresentID() const {
    const auto& rows = PresentCfgList();
    // -1 means there is no present to choose.
    if (rows.empty()) return -1;
    return rows[static_cast<std::size_t>(Uniform(static_cast<int>(rows.size())))].id;
}

int UIBeautyContestModel::GetPresentValue(int presentID) const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = t ? t->GetPresentByid(presentID) : nullptr;
    return row ? row->value : 0;
}

void UIBeautyContestModel::GetAIActionWeights(int stage) {
    // Cleared before the row is looked up, so a stage with no row leaves the list empty instead of
    // holding the last stage's weights.
    actionWeightList.clear();
    if (const auto* row = ContestRowAt(stage - 1))
        for (const auto& w : row->AIActionWeights) {
            // Key 1 is to act and 0 is to pass, so weights of 30 and 70 make a rival act in about
            // 3 draws of 10. The member keeps the last table built; the list holds them all.
            actionWeights = WeightTable{{1, w.Do}, {0, w.NotDo}};
            actionWeightList.push_back(actionWeights);
        }
}

void UIBeautyContestModel::GetActionTypeWeights(int stage) {
    typeWeightList.clear();
    if (const auto* row = ContestRowAt(stage - 1))
        for (const auto& w : row->AIActionType) {
            // The keys name the action: 0 ads, 1 support, 2 gift. Code that reads the drawn key
            // must use the same numbers.
            typeWeights = WeightTable{{0, w.DoAds}, {1, w.DoSupport}, {2, w.DoGift}};
            typeWeightList.push_back(typeWeights);
        }
}

// The pointer leads into the list and goes stale once GetAIActionWeights fills it again. An empty
// list is logged, as the weights were not loaded; an index out of range gives null without a
// message.
const WeightTable* UIBeautyContestModel::GetOneActionWeight(int index) const {
    if (actionWeightList.empty()) {
        Framework::MyLog::LogError("行为权重组为空！！无法获取权重！");
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(actionWeightList.size())) return nullptr;
    return &actionWeightList[static_cast<std::size_t>(index)];
}

// Same rules as GetOneActionWeight, with the list that GetActionTypeWeights fills.
const WeightTable* UIBeautyContestModel::GetOneTypeWeight(int index) const {
    if (typeWeightList.empty()) {
        Framework::MyLog::LogError("类型权重组为空！！无法获取权重！");
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(typeWeightList.size())) return nullptr;
    return &typeWeightList[static_cast<std::size_t>(index)];
}

std::vector<int> UIBeautyContestModel::GetAvailableKeys(int gameBeautyID) const {
    std::vector<int> keys;
    auto& controller = SupervisorController::Instance();
    for (Supervisor* s : controller.GetAllSupervisors()) {
        // The player's own entry is left out so that she does not meet herself on stage.
        if (!s || !s->Unlocked || s->ID == gameBeautyID) continue;
        const auto* row = controller.GetSpvsrCfgByIDAndLevel(s->ID);
        // Supervisors marked hiddenMission stay out as well. One without a config row is still
        // accepted.
        if (row && row->hiddenMission) continue;
        keys.push_back(s->ID);
    }
    return keys;
}

// Builds a new supervisor for the match, so what happens to a rival does not touch the player's
// own record with the same id.
std::shared_ptr<Supervisor> UIBeautyContestModel::GetAIBeautyByIndex(int id, int topLevel) const {
    auto& controller = SupervisorController::Instance();
    auto rival = std::make_shared<Supervisor>();
    rival->ID = id;
    // A topLevel of 0 or less means no limit of its own. With MaxLevel 30, a topLevel of 50 gives
    // 30, 10 gives 10 and 0 gives 30; the outer max keeps the range below from being empty.
    const int top = std::max(1, topLevel > 0 ? std::min(topLevel, controller.MaxLevel) : controller.MaxLevel);
    rival->Level = engine::Random::Range(1, top + 1);
    if (const auto* row = controller.GetSpvsrCfgByIDAndLevel(id)) rival->Name = row->name;
    // With no row for that level the rival keeps the popularity of a new Supervisor.
    if (const auto* level = controller.GetSpvsrLvlCfgByIDAndLevel(id, rival->Level))
        rival->popularity = level->popularity;
    return rival;
}

void UIBeautyContestModel::GetRandomBeauties(int gameBeautyID, const std::vector<BeautyAI*>& slots, int rivalTopLevel) {
    AIBeautyList.clear();
    AISliders.clear();
    AIPreSliders.clear();
    std::vector<int> keys = GetAvailableKeys(gameBeautyID);
    for (std::size_t i = 0; i < slots.size() && !keys.empty(); ++i) {
        const int at = Uniform(static_cast<int>(keys.size()));
        AIBeautyList.push_back(GetAIBeautyByIndex(keys[static_cast<std::size_t>(at)], rivalTopLevel));
        // Taking the drawn id out keeps a rival from appearing twice, and ends the loop early when
        // there are fewer ids than slots.
        keys.erase(keys.begin() + at);
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        // Slots left over are given null explicitly, so no rival from an earlier match stays in
        // them. With 5 slots and 3 ids, slots 3 and 4 are emptied.
        slots[i]->SetRival(i < AIBeautyList.size() ? AIBeautyList[i] : nullptr);
    }
    for (const auto& rival : AIBeautyList) {
        AISliders.push_back(rival->popularity);
        AIPreSliders.push_back(rival->popularity);
    }
    // Sent after all three lists are complete, because listeners may read any of them at once.
    EventCenter::Broadcast(EventMsgType::AIDataChanged);
    EventCenter::Broadcast(EventMsgType::AISlider);
    EventCenter::Broadcast(EventMsgType::AIPreSlider);
}

bool UIBeautyContestModel::GetPlayer(int gameBeautyID) {
    Supervisor* s = SupervisorController::Instance().GetSupervisor(gameBeautyID);
    if (!s) return false;
    // The match works on a copy, so gains and losses in it leave the owned supervisor unchanged.
    player = s->Clone();
    // The property factor is worked in once, here, and the result is capped: 800 at 1.5 is 1200,
    // which a Max of 1000 cuts to 1000.
    player.popularity =
        std::min(static_cast<int>(player.GetProperty() * static_cast<float>(player.popularity)), popularity.Max);
    // Both start level. AddPlayerPop moves preSlider alone, so the gap between them is popularity
    // gained but not yet shown by slider.
    slider = preSlider = player.popularity;
    EventCenter::Broadcast(EventMsgType::PlayerDataChanged);
    EventCenter::Broadcast(EventMsgType::PlayerSlider);
    EventCenter::Broadcast(EventMsgType::PlayerPreLoadSlider);
    return true;
}

// value counts for presents alone; a call and an ad bring the fixed gains read from config.
int UIBeautyContestModel::Addition(PopType type, int value) const {
    switch (type) {
        case PopType::Call:
            return cheerAddition;
        case PopType::Ads:
            return adsAddition;
        case PopType::Present:
            return value;
    }
    return 0;
}

void UIBeautyContestModel::AddPlayerPop(PopType type, int value) {
    // At 950 with a Max of 1000, a gain of 80 ends at 1000 and the other 30 are lost.
    player.popularity = std::min(player.popularity + Addition(type, value), popularity.Max);
    preSlider = player.popularity;
    EventCenter::Broadcast(EventMsgType::PlayerPreLoadSlider);
}

void UIBeautyContestModel::AddAIPop(Supervisor* spvsr, PopType type, int value) {
    if (!spvsr) return;
    spvsr->popularity = std::min(spvsr->popularity + Addition(type, value), GetAIPopularityMax());
    SetAIPreSlider(spvsr);
    EventCenter::Broadcast(EventMsgType::AIPreSlider);
}

void UIBeautyContestModel::SetAIPreSlider(const Supervisor* spvsr) {
    for (std::size_t i = 0; i < AIBeautyList.size() && i < AIPreSliders.size(); ++i)
        if (AIBeautyList[i].get() == spvsr) {
            AIPreSliders[i] = spvsr->popularity;
            return;
        }
}

// power is negative, and the result is the amount really taken as a positive number. From 30, a
// power of -50 takes 30 and leaves 0; from 30, a power of -20 takes 20 and leaves 10.
int UIBeautyContestModel::MinusAIPopularity(Supervisor* spvsr, int power) {
    if (!spvsr) return 0;
    int taken;
    if (spvsr->popularity < -power) {
        taken = spvsr->popularity;
        spvsr->popularity = 0;
    } else {
        spvsr->popularity += power;
        taken = -power;
    }
    SetAIPreSlider(spvsr);
    EventCenter::Broadcast(EventMsgType::AIPreSlider);
    return taken;
}

int UIBeautyContestModel::GetRank() {
    // One more than the number of rivals strictly ahead, so a tie goes to the player: 100 against
    // 120, 100 and 90 is rank 2. With no rivals the rank is 1.
    rank = 1 + static_cast<int>(std::count_if(AIBeautyList.begin(), AIBeautyList.end(), [this](const auto& rival) {
               return rival->popularity > player.popularity;
           }));
    return rank;
}

const TolvaneConfig::ContestRewardDefine* UIBeautyContestModel::RewardRow(int rankValue, int stage) const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (!t) return nullptr;
    for (const auto& row : t->ContestReward)
        if (row.rank == rankValue && row.stage == stage) return &row;
    return nullptr;
}

void UIBeautyContestModel::GetRewardListByRank(int stage) {
    RewardList.clear();
    // Until the flag is set, the fixed first reward replaces the whole list, whatever the rank or
    // stage. The flag is read here, not written.
    if (engine::Prefs::GetInt(kFirstRewardFlag, 0) == 0) {
        RewardList.push_back({kFirstRewardItem, kFirstRewardNumber});
        return;
    }
    const auto* row = RewardRow(rank, stage);
    if (!row) {
        Framework::MyLog::LogError("村花大赛没有该名次的奖励 rank:" + std::to_string(rank) +
                                   " stage:" + std::to_string(stage));
        return;
    }
    const auto& rewards = row->rewards;
    // The place in the row decides the treatment: the first reward is given as it stands, the
    // second names a piece collection, the third is for the top three ranks.
    if (!rewards.empty()) RewardList.push_back(rewards[0]);
    if (rewards.size() > 1) {
        const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
        // The ItemID here is a collection's id, not an item's. It is exchanged below for one piece
        // out of that collection, while the number stays.
        PieceCollectionCfg = t ? t->GetPieceCollectionBycollectionID(rewards[1].ItemID) : nullptr;
        const int piece = GetPieceIndexForBeauty();
        // With nothing left to collect the second reward is dropped and a toast says so; the
        // others are still given.
        if (piece == -1)
            SupervisorController::Toast("AllCollected");
        else
            RewardList.push_back({piece, rewards[1].ItemNumber});
    }
    if (rank >= 1 && rank <= 3 && rewards.size() > 2) RewardList.push_back(rewards[2]);
}

// Tries the pieces in random order until one belongs to a supervisor who still needs pieces. Works
// on PieceCollectionCfg, which GetRewardListByRank sets just before the call.
int UIBeautyContestModel::GetPieceIndexForBeauty() {
    if (!PieceCollectionCfg) return -1;
    std::vector<int> candidates(PieceCollectionCfg->pieces.begin(), PieceCollectionCfg->pieces.end());
    auto& controller = SupervisorController::Instance();
    while (!candidates.empty()) {
        const int at = Uniform(static_cast<int>(candidates.size()));
        const int piece = candidates[static_cast<std::size_t>(at)];
        const Supervisor* s = controller.GetSupervisor(controller.GetSupervisorIDByPieceID(piece));
        // A PieceNum of -1 means that supervisor is complete, so the piece would be of no use.
        if (s && s->PieceNum != -1) return piece;
        // Each refused piece is removed, so the loop ends after at most one try for each piece.
        candidates.erase(candidates.begin() + at);
    }
    return -1;
}

std::vector<int> UIBeautyContestModel::GetPieceListByStage(int stage) const {
    // The collection is taken from the row of rank 1 and stands for the whole stage. Every piece
    // in it is listed, including those of supervisors already complete.
    const auto* row = RewardRow(1, stage);
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (!row || row->rewards.size() < 2 || !t) return {};
    const auto* collection = t->GetPieceCollectionBycollectionID(row->rewards[1].ItemID);
    return collection ? std::vector<int>(collection->pieces.begin(), collection->pieces.end()) : std::vector<int>{};
}

void UIBeautyContestModel::CheckDot() {
    auto* playerSystem = Framework::SystemControl::Get<PlayerSystem>();
    if (!playerSystem || _fullPath.empty() || !RedDotController::HasInstance()) return;
    GDP = playerSystem->GetGdp();
    // The dot's value is the number of contests left, and it is passed on once stage 1 is open at
    // the present GDP. Before that the dot is not touched.
    if (UIBeautyStageModel::IsUnlocked(1, GDP)) RedDotController::Instance().ChangeValue(_fullPath, ContestTimeLeft);
}

}  // namespace Game
