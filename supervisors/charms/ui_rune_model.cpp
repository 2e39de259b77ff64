/*
 * Keeps the charms' progress, claims and badges, and brings a loaded save into line with the
 * table. Init runs the set-up in a fixed order, after which progress enters through SetRuneData
 * and passes to Reached, which makes a charm claimable. SetGetState then turns claimable into
 * claimed, and from that moment Bonus returns the table's reward. The two flags of a state exclude
 * each other along this path, and the active badge is raised and lowered at the same two
 * transitions.
 */
#include "supervisors/charms/ui_rune_model.h"

#include <algorithm>
#include <limits>

#include "config/config_helper.h"
#include "engine/json/json.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "player/ads/sdk_tool.h"
#include "player/menu_controller.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "player/stage_property_system.h"
#include "player/wallet_watch.h"

namespace Game {
namespace {

using Rune = UIRuneModel::Rune;

// The key goes into the save, so renaming one orphans the progress stored under the old name. The
// label is never written there.
struct Names {
    const char* key;
    const char* label;
};
// Indexed by the enum's number, so the rows must stand in the order of Rune: value 5 has to be
// FeiRouZhuanYiFu. Name and Label index it directly and need a value from 0 to kCount - 1.
constexpr std::array<Names, UIRuneModel::kCount> kNames{{
    {"BaZhongFu", "八众符"},
    {"NvShenShangMenBiHunFu", "女神上门逼婚符"},
    {"TuiFeiYiJiuBaoFuFu", "颓废依旧暴富符"},
    {"LuoKaoYeManFenFu", "裸考也满分符"},
    {"DianNaoPingAnFu", "电脑平安符"},
    {"FeiRouZhuanYiFu", "肥肉转移符"},
    {"WenNiFuBuFu", "问你服不符"},
    {"ZaiYeBuAoYeFu", "再也不熬夜符"},
    {"KuaiDiBuDiuFu", "快递不丢符"},
}};

// Hands the row back through the reference and returns a copy of its path. A missing row gives an
// empty path, which the methods below take to mean that there is no badge to update.
std::string DotPath(TolvaneConfig::ModuleType type, const TolvaneConfig::RedDotDefine*& row) {
    row = MenuController::Instance().GetDotCfgByModuleType(type);
    return row ? row->path : std::string();
}

}  // namespace

const char* UIRuneModel::Name(Rune rune) { return kNames[static_cast<std::size_t>(rune)].key; }
const char* UIRuneModel::Label(Rune rune) { return kNames[static_cast<std::size_t>(rune)].label; }

// Exact, case-sensitive match over the table. An unknown name gives nullopt, which FromJson relies
// on to pass over foreign entries.
std::optional<Rune> UIRuneModel::FromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[static_cast<std::size_t>(i)].key) return static_cast<Rune>(i);
    return std::nullopt;
}

// The range is tested before the cast, so no Rune without an enumerator arises: 8 is the last
// charm, while 9 and -1 give nullopt.
std::optional<Rune> UIRuneModel::FromValue(int value) {
    if (value < 0 || value >= kCount) return std::nullopt;
    return static_cast<Rune>(value);
}

UIRuneModel::RuneData::RuneData() {
    for (int i = 0; i < kCount; ++i) runeDataDic.emplace(static_cast<Rune>(i), RuneState{});
}

// Keyed by name and not by number, so the order of the enum can change without mixing up saved
// progress.
engine::json::Value UIRuneModel::RuneData::DicConverter::ToJson(const std::map<Rune, RuneState>& value) {
    engine::json::Value out = engine::json::Value::object();
    for (const auto& [rune, state] : value) engine::json::ToJson(state, out[Name(rune)]);
    return out;
}

// Merges into the map it is given: a charm the save does not name keeps the state it already had
// there.
void UIRuneModel::RuneData::DicConverter::FromJson(const engine::json::Value& in, std::map<Rune, RuneState>& value) {
    if (in.is_null()) return;  // keeps the fresh charms
    if (!in.is_object()) throw engine::json::Error("runeDataDic is not an object");
    for (const auto& [name, state] : in.items()) {
        // a charm this version does not know is skipped
        if (auto rune = FromName(name)) engine::json::FromJson(state, value[*rune]);
    }
}

UIRuneModel::UIRuneModel() { Init(); }

UIRuneModel::~UIRuneModel() { RemoveSaveEvent(); }

void UIRuneModel::Init() {
    AddSaveEvent();
    LoadConfig();
    // Needs the table loaded before it, because it compares saved progress with the targets. The
    // badge checks further down need both these states and the paths.
    LoadData();
    AddDotPath();
    CheckActiveDot();
    CheckCombineDot();
}

void UIRuneModel::LoadConfig() {
    auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (t) RuneDefines = t->Rune;
    // A short table is only logged. GetRuneDefine returns null for the absent rows, and its
    // callers in this class handle that.
    if (RuneDefines.size() < static_cast<std::size_t>(kCount))
        Framework::MyLog::LogError("八众符配置表行数不足 rows:" + std::to_string(RuneDefines.size()));
}

void UIRuneModel::LoadData() {
    runeData = Framework::DataStore::Read<RuneData>(Framework::DS_Identifier::Rune).value_or(RuneData{});
    // A saved state that contradicts itself or the table (a lowered target) is brought back
    // into the charm's states: claimed is final, a reached target is claimable.
    for (auto& [rune, state] : runeData.runeDataDic) {
        // A claimed charm must not stay claimable, or it would still light the badge.
        if (state.GetState) {
            state.isCanGet = false;
            continue;
        }
        const auto* row = GetRuneDefine(rune);
        // With a saved Num of 12 and a target now at 10, Num becomes 10 and the charm claimable.
        // The test for a positive target keeps a row with target 0 from making an untouched charm
        // claimable at load.
        if (row && row->TargetNum > 0 && state.Num >= row->TargetNum) {
            state.Num = row->TargetNum;
            state.isCanGet = true;
        }
    }
}

void UIRuneModel::SaveData() { Framework::DataStore::Write(Framework::DS_Identifier::Rune, runeData); }

// Only paths that exist are registered, so a badge missing from the configuration is left out here
// and skipped by each later update.
void UIRuneModel::AddDotPath() {
    _runeActiveDotPath = DotPath(TolvaneConfig::ModuleType::RuneActive, _runeActiveDotCfg);
    _runeCombineDotPath = DotPath(TolvaneConfig::ModuleType::RuneCombine, _runeCombineDotCfg);
    std::vector<std::string> paths;
    for (const auto* p : {&_runeActiveDotPath, &_runeCombineDotPath})
        if (!p->empty()) paths.push_back(*p);
    RedDotController::Instance().AddPaths(paths);
}

// The row is found by position. The pointer leads into RuneDefines and holds only until that
// vector is filled again.
const TolvaneConfig::RuneDefine* UIRuneModel::GetRuneDefine(Rune rune) const {
    const auto i = static_cast<std::size_t>(rune);
    if (i < RuneDefines.size()) return &RuneDefines[i];
    Framework::MyLog::LogError(std::string("八众符配置不存在 rune:") + Name(rune));
    return nullptr;
}

// Being claimable is not enough, the charm must be claimed. Every other case gives 1, so a caller
// that multiplies by the result changes nothing.
float UIRuneModel::Bonus(Rune rune) const {
    auto it = runeData.runeDataDic.find(rune);
    if (it == runeData.runeDataDic.end() || !it->second.GetState) return 1.0f;
    const auto* row = GetRuneDefine(rune);
    return row ? row->Reward : 1.0f;
}

// Expects a charm that is neither claimable nor claimed, otherwise the badge would be raised a
// second time. With a target of 10, a Num of 13 is cut back to 10.
void UIRuneModel::Reached(Rune rune, RuneState& state) {
    const auto* row = GetRuneDefine(rune);
    if (!row || state.Num < row->TargetNum) return;
    state.Num = row->TargetNum;
    state.isCanGet = true;
    if (!_runeActiveDotPath.empty()) RedDotController::Instance().AddValue(_runeActiveDotPath, true, 1);
}

void UIRuneModel::SetRuneData(Rune rune, int num) {
    auto& state = GetRuneData(rune);
    // This return freezes a finished charm and lets Reached raise the badge once per charm.
    if (state.isCanGet || state.GetState) return;
    const auto* row = GetRuneDefine(rune);
    if (!row) return;
    // From a Num of 3, a report of 5 gives 8 for an Add row and 5 for the other kinds, where num
    // is the new total.
    if (row->Target == TolvaneConfig::TargetType::Add) {
        // Saturating, so a flood of reports cannot wrap the progress round.
        state.Num = static_cast<int>(std::clamp<long long>(
            static_cast<long long>(state.Num) + num, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    } else {
        state.Num = num;
    }
    Reached(rune, state);
}

// Works on a charm in whatever state it is. A claimed one gets its Num put at the target but does
// not become claimable again.
void UIRuneModel::GM_SetRuneData(Rune rune) {
    auto& state = GetRuneData(rune);
    const auto* row = GetRuneDefine(rune);
    if (!row) return;
    // Taken before the flag is overwritten, since the badge test below needs the old value.
    const bool was = state.isCanGet;
    state.Num = row->TargetNum;
    state.isCanGet = !state.GetState;
    // The badge counts claimable charms: a charm that already was one, or is claimed, adds none.
    if (state.isCanGet && !was && !_runeActiveDotPath.empty())
        RedDotController::Instance().AddValue(_runeActiveDotPath, true, 1);
}

bool UIRuneModel::SetGetState(Rune rune) {
    auto& state = GetRuneData(rune);
    // Claiming twice would add the income bonus twice.
    if (state.GetState || !state.isCanGet) return false;
    const auto* row = GetRuneDefine(rune);
    // Only these two charms raise the base income ratio in the wallet when claimed. For the others
    // nothing is added here.
    if (rune == Rune::FeiRouZhuanYiFu || rune == Rune::BaZhongFu) {
        if (auto* wallet = Framework::SystemControl::Get<StagePropertySystem>(); wallet && row)
            wallet->AddBaseIncomeRatio(row->Reward);
    }
    state.GetState = true;
    state.isCanGet = false;
    // Takes back the one that was added when the charm became claimable.
    if (!_runeActiveDotPath.empty()) RedDotController::Instance().AddValue(_runeActiveDotPath, false, 1);
    SDKTool::OnFunctionClicked(42);
    if (row) {
        SDKTool::OnPropOutPutEvent("八众符获得道具", row->RewardItem);
        for (const auto& item : row->RewardItem) TellWallet(item.ItemID, std::to_string(item.ItemNumber));
    }
    // The claim lands at once, with the income bonus it added: a quit before the next save must
    // neither lose it nor offer it again over a wallet that kept the bonus.
    Framework::DataStore::Step step;
    // The step object lives until the function returns, so both saves run within its lifetime. The
    // flags are already changed by now, so the claim is part of what is written.
    SaveData();
    if (auto* player = Framework::SystemControl::Get<PlayerSystem>()) player->SaveData();
    return true;
}

bool UIRuneModel::GetRuneRedPointState() const {
    return std::any_of(runeData.runeDataDic.begin(), runeData.runeDataDic.end(),
                       [](const auto& entry) { return entry.second.isCanGet; });
}

// Compares Num with the target directly and does not read isCanGet. Without a row for the combined
// charm the answer is false.
bool UIRuneModel::GetRuneCombineState() const {
    auto it = runeData.runeDataDic.find(Rune::BaZhongFu);
    const auto* row = GetRuneDefine(Rune::BaZhongFu);
    return it != runeData.runeDataDic.end() && row && it->second.Num >= row->TargetNum && !it->second.GetState;
}

void UIRuneModel::CheckActiveDot() {
    if (!_runeActiveDotPath.empty())
        RedDotController::Instance().ChangeValue(_runeActiveDotPath, GetRuneRedPointState() ? 1 : 0);
}

void UIRuneModel::CheckCombineDot() {
    if (!_runeCombineDotPath.empty())
        RedDotController::Instance().ChangeValue(_runeCombineDotPath, GetRuneCombineState() ? 1 : 0);
}

}  // namespace Game
