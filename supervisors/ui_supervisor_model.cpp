/*
 * Keeps the supervisor roster: it is read from the saved document or built from the config tables,
 * and served through lookups by supervisor, level and skin. Values the save leaves out, such as
 * level bonuses and the skin property, are derived again from the tables on load. Piece ads run
 * through here too: a watched ad adds a piece, starts a countdown held by the time system's
 * document and is reported to the server, whose count sets the ads left. Server replies and timers
 * arrive later, so their callbacks check alive_ before they touch the model.
 */
#include "supervisors/ui_supervisor_model.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "config/config_helper.h"
#include "engine/core/prefs.h"
#include "engine/json/json.h"
#include "framework/data_store.h"
#include "framework/ds_identifier.h"
#include "framework/my_log.h"
#include "framework/system_control.h"
#include "framework/timer.h"
#include "player/clock_documents.h"
#include "player/menu_controller.h"
#include "player/net/net_data.h"
#include "player/net/server_port.h"
#include "player/reddot/red_dot_controller.h"
#include "player/time_system.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_hooks.h"

namespace Game {
namespace {

using TolvaneConfig::SupervisorLevelDefine;
using TolvaneConfig::SupervisorSkinDefine;

// A decimal id of at most nine digits, or nothing.
std::optional<int> DecimalId(std::string_view text) {
    // Nine digits at most, since 999999999 still fits an int while ten digits may not.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "12" gives 12, but "12a" stops at the letter and gives
    // nothing.
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The reply envelope's `data` when the reply parses and its code is 1; nothing otherwise, so a
// garbled or refused reply is no reply at all (and a garbled one is refused with its line).
std::optional<nlohmann::json> SuccessData(const std::optional<std::string>& text) {
    // No text at all is turned down silently, and so is code 0 further down; other failures go
    // through RefuseReply with their reason.
    if (!text) return std::nullopt;
    std::string error;
    auto reply = engine::json::ParsePlain(*text, &error);
    if (reply.is_discarded()) return RefuseReply(error);
    if (!reply.is_object()) return RefuseReply("not an object");
    auto code = reply.find("code");
    const auto value = code == reply.end() ? std::nullopt : engine::json::IntegerIn<int>(*code);
    if (!value) return RefuseReply("code is not a number");
    if (*value != 1) return *value == 0 ? std::nullopt : RefuseReply("code " + std::to_string(*value));
    auto data = reply.find("data");
    // A successful reply without data comes back as a JSON null, not as nothing. UpdateSuperNums
    // relies on the difference: null means no ads used, nothing means no valid answer.
    return data == reply.end() ? nlohmann::json() : *data;
}

// Bytes that are not valid UTF-8 are replaced, because dump would otherwise throw on them while a
// bad reply is being reported.
std::string Shown(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The count a reply's data carries, when it is a whole number.
std::optional<int> UsedCount(const nlohmann::json& data) {
    const auto used = engine::json::IntegerIn<int>(data);
    if (!used || *used < 0 || *used > 1'000'000) return RefuseReply("data " + Shown(data) + " is not a count");
    return *used;
}

// Piece ads left after `used` of today's: the end mark once more were used than a day allows.
int AdsLeft(int used) {
    // Using exactly SuperAdsNum ads leaves 0; one more gives the end mark instead of -1.
    return used > UISupervisorModel::SuperAdsNum ? UISupervisorModel::SuperAdsEndMark
                                                 : UISupervisorModel::SuperAdsNum - used;
}

std::string DotPath(TolvaneConfig::ModuleType type) {
    auto* row = MenuController::Instance().GetDotCfgByModuleType(type);
    return row ? row->path : std::string();
}

}  // namespace

UISupervisorModel::UISupervisorModel() { Init(); }

// Callbacks hold alive_ weakly, so a reply or timer that fires after this point finds it false or
// gone and does nothing.
UISupervisorModel::~UISupervisorModel() {
    *alive_ = false;
    RemoveSaveEvent();
}

// The steps depend on each other. LoadData needs the tables from LoadConfig, the dot states need
// both the loaded roster and the paths from AddDotPath, and GetSuperNum returns at once unless
// superAddress is set. GetSuperNum also comes after LoadData because its reply is written into the
// roster entries.
void UISupervisorModel::Init() {
    LoadConfig();
    AddSaveEvent();
    LoadData();
    StartSpvsrCountDownTimer();
    AddDotPath();
    SetSpvsrUpgradeDotState();
    SetHiddenSpvsrDotState();
    listeners_.Add(Framework::EventMsgType::SpvsrTimerRenew,
                   Framework::CallBack<>(this, &UISupervisorModel::StartSpvsrCountDownTimer));
    superAddress = ServerPort::Address(TolvaneConfig::RequestType::SupervisorNum);
    GetSuperNum();
}

void UISupervisorModel::LoadConfig() {
    auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (!t) return;
    SpvsrCfgList = &t->Supervisor;
    SpvsrLvlCfgList = &t->SupervisorLevel;
    SkinCfgs = &t->SupervisorSkin;
    SpvsrUnlockDefine = t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::HiddenSupervisor);
}

// A level without a row gives 0 for each bonus, so the values of an earlier level never linger.
// The lookups by level further down answer -1 in that case instead.
void UISupervisorModel::CopyLevelBonuses(Supervisor& s) const {
    const auto* row = GetSpvsrLvlCfgByIDAndLevel(s.ID, s.Level);
    s.productAddition = row ? row->productAddition : 0;
    s.eComRisk = row ? row->eComRisk : 0;
    s.popularity = row ? row->popularity : 0;
    s.gdpAddition = row ? row->pveGDPAddition : 0;
    s.enterpriseAddition = row ? row->enterpriseAddition : 0;
}

void UISupervisorModel::LoadData() {
    auto& controller = SupervisorController::Instance();
    // The number of level rows of supervisor 1 is taken as the top level for the whole roster: 20
    // rows give 20. It has to be set before CopyLevelBonuses runs, as the level lookup answers
    // null for levels above it.
    controller.MaxLevel = static_cast<int>(GetAllTemplatesByID(1).size());
    // With nothing to read, the roster is built from the tables and the merging below is not
    // needed.
    auto saved = Framework::DataStore::Read<SupervisorData>(Framework::DS_Identifier::SupervisorsData);
    if (!saved) {
        InitSupervisors();
        return;
    }
    SupervisorDatas = std::move(*saved);
    // The document is the roster; what it does not save comes from the tables.
    for (auto& [id, s] : SupervisorDatas.spvsrDic) {
        CopyLevelBonuses(s);
        if (auto* row = GetSpvsrCfgByID(id)) s.Rank = row->rank;
        // The worn skin does not change here; the call is made to work out property again from the
        // skin table.
        SetSkin(s, s.CurSkinId);
    }
    // A supervisor who joined the tables after the save was made comes as a new player has them;
    // the saved ones stay as they were.
    if (!SpvsrCfgList) return;
    for (const auto& row : *SpvsrCfgList) {
        if (SupervisorDatas.spvsrDic.contains(row.id)) continue;
        const std::string hiddenKey = std::to_string(row.id);
        // The stored mission mark is created only when missing, so progress already recorded there
        // survives. InitSupervisors, which starts a new roster, sets it to 0 regardless.
        if (row.hidden && row.hiddenMission && !engine::Prefs::HasKey(hiddenKey)) engine::Prefs::SetInt(hiddenKey, 0);
        SupervisorDatas.spvsrDic.emplace(row.id, NewSupervisor(row));
    }
}

// Builds a supervisor as a new player has it. PieceMax is the upgrade cost of level 1, or -1
// without such a row, and a hidden supervisor starts locked.
Supervisor UISupervisorModel::NewSupervisor(const TolvaneConfig::SupervisorDefine& row) {
    Supervisor s;
    s.ID = row.id;
    s.Name = row.name;
    s.Rank = row.rank;
    s.RankSequence = row.rankSequence;
    s.PieceID = row.pieceID;
    const auto* first = GetSpvsrLvlCfgByIDAndLevel(row.id, 1);
    s.PieceMax = first ? first->upgradeCost : -1;
    s.Unlocked = !row.hidden;
    bool firstSkin = true;
    for (const auto* skin : GetSkinCfgBySpvsrID(row.id)) {
        // The first skin row is the starting outfit, owned and worn at once. It gets no
        // skinChanged entry, so it never counts as a skin still to be tried on; the later ones
        // start as not owned and not worn. The order of the rows in the skin table therefore
        // matters.
        if (firstSkin) {
            s.skins[skin->skinID] = true;
            SetSkin(s, skin->skinID);
            firstSkin = false;
        } else {
            s.skins[skin->skinID] = false;
            s.skinChanged[skin->skinID] = false;
        }
    }
    return s;
}

void UISupervisorModel::InitSupervisors() {
    SupervisorDatas = SupervisorData{};
    if (!SpvsrCfgList) return;
    for (const auto& row : *SpvsrCfgList) {
        if (row.hidden && row.hiddenMission) engine::Prefs::SetInt(std::to_string(row.id), 0);
        SupervisorDatas.spvsrDic.emplace(row.id, NewSupervisor(row));
    }
}

void UISupervisorModel::SaveData() {
    // An empty roster is logged and not written, so a document saved earlier is not replaced by
    // nothing.
    if (SupervisorDatas.spvsrDic.empty()) {
        Framework::MyLog::LogError("主管信息错误，没有相应的主管信息！");
        return;
    }
    Framework::DataStore::Write(Framework::DS_Identifier::SupervisorsData, SupervisorDatas);
}

// ---- countdowns ----

SpvsrCountDownTime* UISupervisorModel::CountDown() {
    auto* clock = Framework::SystemControl::Get<TimeSystem>();
    return clock ? &clock->GetCountDownTime() : nullptr;
}

void UISupervisorModel::AddIntoSpvsrTimer(int id, int time) {
    if (time <= 0) {
        Framework::MyLog::Log("主管", id, "的倒计时为", time, "秒，不计时");
        return;
    }
    auto* holder = CountDown();
    if (!holder) return;
    // The timer knows itself, so that only the countdown it started ends with it: a timer left
    // over from an earlier holder (the clock re-reads its document on every resume) must not
    // take away a newer countdown of the same supervisor.
    auto self = std::make_shared<std::weak_ptr<Framework::Timer>>();
    // The callback holds the timer only weakly, through self. A strong pointer would make the
    // timer own itself by way of its own callback. The assignment to self has to come before the
    // timer is moved into the holder, which leaves the local pointer empty.
    std::weak_ptr<bool> alive = alive_;
    auto timer = Framework::Timer::Register(static_cast<float>(time), [this, id, self, alive] {
        if (alive.lock() && *alive.lock()) OnSpvsrTimerComplete(id, self);
    });
    *self = timer;
    holder->AddCountDownTimer(id, std::move(timer));
}

void UISupervisorModel::OnSpvsrTimerComplete(int id, const std::shared_ptr<std::weak_ptr<Framework::Timer>>& self) {
    auto* holder = CountDown();
    if (!holder) return;
    auto it = holder->_spvsrTimerDic.find(id);
    // Removes the countdown only if the one stored under this id is the timer that has just ended.
    // If it was replaced by a newer timer, the pointers differ and the newer one keeps running.
    if (it != holder->_spvsrTimerDic.end() && it->second == self->lock()) holder->RemoveCountDownTimer(id);
}

// Rebuilds the running timers from the saved time data, at start and on each SpvsrTimerRenew
// event.
void UISupervisorModel::StartSpvsrCountDownTimer() {
    auto* holder = CountDown();
    if (!holder || holder->spvsrTimeDataDic.empty()) return;
    // The ids are copied first, so that no iterator into the holder's map is held while the loop
    // calls back into the holder.
    std::vector<int> ids;
    for (const auto& [id, left] : holder->spvsrTimeDataDic) ids.push_back(id);
    for (int id : ids) {
        const int left = holder->GetTimeLeftByID(id);
        if (left > 0) {
            AddIntoSpvsrTimer(id, left);
        } else if (auto it = holder->_spvsrTimerDic.find(id); it != holder->_spvsrTimerDic.end()) {
            // Run out while the game was away: what ran before the resume is over too.
            if (it->second) it->second->Cancel();
            holder->_spvsrTimerDic.erase(it);
        }
    }
}

int UISupervisorModel::GetTimerRemainingTimeByID(int id) const {
    auto* holder = CountDown();
    return holder ? holder->GetTimerRemainingTimeByID(id) : -1;
}

// ---- server counts ----

void UISupervisorModel::GetSuperNum() {
    if (superAddress.empty()) return;
    // The model may be gone when the answer arrives, so the weak flag is checked before this is
    // used.
    std::weak_ptr<bool> alive = alive_;
    ServerPort::Get(superAddress, [this, alive](const std::optional<std::string>& text) {
        if (auto a = alive.lock(); a && *a) UpdateSuperNums(text);
    });
}

// Sets the ads left from an object of supervisor id to ads used. If SuperAdsNum were 5, an entry
// "3": 2 would leave supervisor 3 with 3 ads. Supervisors not named in a filled object keep the
// number they had.
void UISupervisorModel::UpdateSuperNums(const std::optional<std::string>& webRequestData) {
    auto data = SuccessData(webRequestData);
    if (!data) return;
    // Null or empty data means that nobody has used an ad, so everyone gets the full number. A
    // filled value of another shape is refused and changes nothing.
    if (data->is_null() || data->empty() || !data->is_object()) {
        if (data->is_null() || data->empty())
            for (auto& [id, s] : SupervisorDatas.spvsrDic) s.AdsNum = SuperAdsNum;
        else
            RefuseReply("data " + Shown(*data) + " is not the supervisors' counts");
        return;
    }
    for (const auto& [name, value] : data->items()) {
        auto id = DecimalId(name);
        auto used = UsedCount(value);
        if (!id || !used) continue;  // not a supervisor's count: skipped
        auto* s = GetSupervisorByID(*id);
        if (!s) continue;
        s->AdsNum = AdsLeft(*used);
    }
}

// The piece is granted before the server is asked and is not taken back if the request fails. An
// unknown id reports false and sends nothing; otherwise done hears from the reply whether a valid
// count came back.
void UISupervisorModel::PieceAdWatched(int id, std::function<void(bool)> done, bool countDown) {
    auto& controller = SupervisorController::Instance();
    if (!GetSupervisorByID(id)) {
        if (done) done(false);
        return;
    }
    controller.AddPieceToSupervisor(id, 1);
    // The countdown to the next ad starts with the watched ad, whatever the server answers (or
    // when it cannot be reached): ads are never back to back.
    if (const auto* watched = GetSupervisorByID(id); watched && countDown) {
        const int seconds = controller.GetPieceCountDownTimeByIDAndLevel(id, watched->Level);
        // -1 means there is no row for the next level, so no countdown starts; the ad is still
        // reported to the server below.
        if (seconds == -1)
            SupervisorController::Toast("LevelMax");
        else
            AddIntoSpvsrTimer(id, seconds);
    }
    ServerPort::Post(superAddress, engine::net::FormFields{{"index", std::to_string(id)}},
                     AdsLeftReply(id, std::move(done)));
}

void UISupervisorModel::GetSpvsrAdsLeft(int id, std::function<void(bool)> done) {
    ServerPort::Get(superAddress + "/" + std::to_string(id), AdsLeftReply(id, std::move(done)));
}

// The server answers a watched ad and a count alike with the supervisor's ads used today.
ServerPort::Reply UISupervisorModel::AdsLeftReply(int id, std::function<void(bool)> done) {
    // done is called with true only when the reply held a valid count and the supervisor exists,
    // and with false for a failed or refused reply. It is not called at all once the model is
    // gone. The supervisor is looked up when the reply arrives, so no pointer has to survive the
    // wait.
    return [this, id, alive = std::weak_ptr<bool>(alive_),
            done = std::move(done)](const std::optional<std::string>& text) {
        auto a = alive.lock();
        if (!a || !*a) return;
        auto data = SuccessData(text);
        auto used = data ? UsedCount(*data) : std::nullopt;
        auto* s = GetSupervisorByID(id);
        if (used && s) s->AdsNum = AdsLeft(*used);
        if (done) done(used && s);
    };
}

// ---- red dots and the hidden supervisor ----

void UISupervisorModel::AddDotPath() {
    _spvsrLevelUpDotFullPath = DotPath(TolvaneConfig::ModuleType::SupervisorLevelUp);
    _hiddenSpvsrDotFullPath = DotPath(TolvaneConfig::ModuleType::HiddenSpvsr);
    std::vector<std::string> paths;
    for (const auto* p : {&_spvsrLevelUpDotFullPath, &_hiddenSpvsrDotFullPath})
        if (!p->empty()) paths.push_back(*p);
    RedDotController::Instance().AddPaths(paths);
}

void UISupervisorModel::SetSpvsrUpgradeDotState() {
    if (_spvsrLevelUpDotFullPath.empty()) return;
    RedDotController::Instance().ChangeValue(_spvsrLevelUpDotFullPath, GetSpvsrUpgradeDotState() ? 1 : 0);
}

void UISupervisorModel::SetHiddenSpvsrDotState() {
    // Worked out before the path check because the call also stores the mission mark, which has to
    // happen even when no dot is configured.
    const bool lit = GetHiddenSpvsrDotState();
    if (_hiddenSpvsrDotFullPath.empty()) return;
    RedDotController::Instance().ChangeValue(_hiddenSpvsrDotFullPath, lit ? 1 : 0);
}

void UISupervisorModel::CheckDot() {
    SetSpvsrUpgradeDotState();
    SetHiddenSpvsrDotState();
}

bool UISupervisorModel::GetSpvsrUpgradeDotState() const {
    for (const auto& [id, s] : SupervisorDatas.spvsrDic)
        if (s.CanUpgrade) return true;
    return false;
}

// More than a query: when the stored progress equals the goal and nothing has been gained yet, it
// writes 1 under the supervisor's own key. With a goal of 5, progress 4 gives false and leaves the
// key alone; progress 5 sets it and lights the dot.
bool UISupervisorModel::GetHiddenSpvsrDotState() {
    const int id = GetHiddenMissionSpvsrID();
    const std::string key = std::to_string(id);
    const int goal = SpvsrUnlockDefine ? SpvsrUnlockDefine->Int_Arg0 : 0;
    if (engine::Prefs::GetInt(key + "progress", 0) != goal) return false;
    if (engine::Prefs::GetInt(key + "gain", 0) != 0) return false;
    engine::Prefs::SetInt(key, 1);
    return true;
}

// The first row marked both hidden and hiddenMission wins; 0 stands for none.
int UISupervisorModel::GetHiddenMissionSpvsrID() const {
    if (SpvsrCfgList)
        for (const auto& row : *SpvsrCfgList)
            if (row.hidden && row.hiddenMission) return row.id;
    return 0;
}

// ---- lookups ----

Supervisor* UISupervisorModel::GetSupervisorByID(int id) {
    // The pointer leads into the roster map itself, so changes through it are changes to what
    // SaveData writes. It must not be kept across a reload of the roster.
    auto it = SupervisorDatas.spvsrDic.find(id);
    return it == SupervisorDatas.spvsrDic.end() ? nullptr : &it->second;
}

const TolvaneConfig::SupervisorDefine* UISupervisorModel::GetSpvsrCfgByID(int id) const {
    auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    return t ? t->GetSupervisorByid(id) : nullptr;
}

int UISupervisorModel::GetPieceIDByID(int id) const {
    auto* row = GetSpvsrCfgByID(id);
    return row ? row->pieceID : 0;
}

bool UISupervisorModel::GetHiddenByID(int id) const {
    auto* row = GetSpvsrCfgByID(id);
    return row && row->hidden;
}

bool UISupervisorModel::IsHiddenForMission(int id) const {
    auto* row = GetSpvsrCfgByID(id);
    return row && row->hiddenMission;
}

// The pointers lead into the config table and are not owned by the caller; rows keep the table's
// order.
std::vector<const SupervisorLevelDefine*> UISupervisorModel::GetAllTemplatesByID(int id) const {
    std::vector<const SupervisorLevelDefine*> rows;
    if (SpvsrLvlCfgList)
        for (const auto& row : *SpvsrLvlCfgList)
            if (row.id == id) rows.push_back(&row);
    return rows;
}

const SupervisorLevelDefine* UISupervisorModel::GetSpvsrLvlCfgByIDAndLevel(int id, int level) const {
    // Levels above MaxLevel have no row by definition, even if the table lists one. The lookups
    // that ask for level + 1 get their -1 at the top this way: with MaxLevel 20, a supervisor at
    // 20 asks for 21.
    if (!SpvsrLvlCfgList || level > SupervisorController::Instance().MaxLevel) return nullptr;
    for (const auto& row : *SpvsrLvlCfgList)
        if (row.id == id && row.level == level) return &row;
    return nullptr;
}

std::vector<int> UISupervisorModel::GetLevelsByID(int id) const {
    return LevelColumnByID(id, &TolvaneConfig::SupervisorLevelDefine::level);
}

std::vector<float> UISupervisorModel::GetAdditionsByID(int id) const {
    return LevelColumnByID(id, &TolvaneConfig::SupervisorLevelDefine::productAddition);
}

std::vector<float> UISupervisorModel::GetRisksByID(int id) const {
    return LevelColumnByID(id, &TolvaneConfig::SupervisorLevelDefine::eComRisk);
}

std::vector<int> UISupervisorModel::GetUpgradeCostByID(int id) const {
    return LevelColumnByID(id, &TolvaneConfig::SupervisorLevelDefine::upgradeCost);
}

// Costs of the levels still ahead, counted by position, which assumes the rows run upward from
// level 1. With five rows, level 2 skips two entries and returns the costs of levels 3, 4 and 5. A
// level outside 0 to MaxLevel gives nothing, while one with no rows left gives an empty list.
std::optional<std::vector<int>> UISupervisorModel::GetBehindLevelsCostsByIDAndLevel(int id, int level) const {
    if (level > SupervisorController::Instance().MaxLevel || level < 0) return std::nullopt;
    auto costs = GetUpgradeCostByID(id);
    if (static_cast<std::size_t>(level) >= costs.size()) return std::vector<int>{};
    return std::vector<int>(costs.begin() + level, costs.end());
}

// The cost of a step is kept in the row it leads to: at level 3 the row of level 4 is read. The
// diamond cost and the ad interval below follow the same rule.
int UISupervisorModel::GetNextLevelUpgradeCostByIDAndLevel(int id, int level) const {
    auto* row = GetSpvsrLvlCfgByIDAndLevel(id, level + 1);
    return row ? row->upgradeCost : -1;
}

int UISupervisorModel::GetDiamondCostByIDAndLevel(int id, int level) const {
    auto* row = GetSpvsrLvlCfgByIDAndLevel(id, level + 1);
    return row ? row->diamondCost : -1;
}

int UISupervisorModel::GetPieceCountDownTimeByIDAndLevel(int id, int level) const {
    auto* row = GetSpvsrLvlCfgByIDAndLevel(id, level + 1);
    return row ? row->pieceInterval : -1;
}

// Reads the row of the level itself, not the next one; -1 marks a missing row.
float UISupervisorModel::GetAdditionByIDAndLevel(int id, int level) const {
    auto* row = GetSpvsrLvlCfgByIDAndLevel(id, level);
    return row ? row->productAddition : -1;
}

float UISupervisorModel::GetEComRiskByIDAndLevel(int id, int level) const {
    auto* row = GetSpvsrLvlCfgByIDAndLevel(id, level);
    return row ? row->eComRisk : -1;
}

float UISupervisorModel::GetGdpAdditionByIDAndLevel(int id, int level) const {
    auto* row = GetSpvsrLvlCfgByIDAndLevel(id, level);
    return row ? row->pveGDPAddition : -1;
}

std::optional<std::vector<TolvaneConfig::RewardItem>> UISupervisorModel::GetRewardListByIDAndLevel(int id,
                                                                                                   int level) const {
    auto* row = GetSpvsrLvlCfgByIDAndLevel(id, level);
    // Nothing means there is no such level, whereas an empty list is a level without rewards.
    if (!row) return std::nullopt;
    return std::vector<TolvaneConfig::RewardItem>(row->rewards.begin(), row->rewards.end());
}

std::vector<const SupervisorSkinDefine*> UISupervisorModel::GetSkinCfgBySpvsrID(int id) const {
    std::vector<const SupervisorSkinDefine*> rows;
    if (SkinCfgs)
        for (const auto& row : *SkinCfgs)
            if (row.id == id) rows.push_back(&row);
    return rows;
}

std::vector<int> UISupervisorModel::GetSkinsIDBySpvsrID(int id) const {
    std::vector<int> v;
    for (const auto* row : GetSkinCfgBySpvsrID(id)) v.push_back(row->skinID);
    return v;
}

namespace {
// Searches by skin id alone, so skin ids have to be unique across supervisors; with a duplicate
// the first row wins.
const SupervisorSkinDefine* SkinRow(const std::vector<SupervisorSkinDefine>* rows, int skinID) {
    if (rows)
        for (const auto& row : *rows)
            if (row.skinID == skinID) return &row;
    return nullptr;
}
}  // namespace

std::string UISupervisorModel::GetSkinNameBySkinID(int skinID) const {
    auto* row = SkinRow(SkinCfgs, skinID);
    return row ? row->skinName : std::string();
}

std::optional<TolvaneConfig::skinType> UISupervisorModel::GetSkinTypeBySkinID(int skinID) const {
    auto* row = SkinRow(SkinCfgs, skinID);
    if (!row) return std::nullopt;
    return row->skinType;
}

int UISupervisorModel::GetSpvsrIDBySkinID(int skinID) const {
    auto* row = SkinRow(SkinCfgs, skinID);
    return row ? row->id : 0;
}

// Returns 0 when the supervisor has no skin of that type.
int UISupervisorModel::GetSkinIDBySpvsrIDAndSkinType(int spvsrID, TolvaneConfig::skinType type) const {
    for (const auto* row : GetSkinCfgBySpvsrID(spvsrID))
        if (row->skinType == type) return row->skinID;
    return 0;
}

int UISupervisorModel::GetPieceCostByIDAndSkinName(int id, const std::string& skinName) const {
    for (const auto* row : GetSkinCfgBySpvsrID(id))
        if (row->skinName == skinName) return row->costType.ItemNumber;
    return 0;
}

// ---- skins ----

void UISupervisorModel::SetSkin(Supervisor& spvsr, int curSkinID) {
    spvsr.CurSkinId = curSkinID;
    auto* row = SkinRow(SkinCfgs, curSkinID);
    spvsr.property = row ? row->PropertyAdd : 0;
}

// Only a skin already listed for the supervisor can be unlocked; an unknown id is logged and not
// added. The skinChanged entry stays false, which is what makes a new skin count for the wear dot.
void UISupervisorModel::UnlockSKin(Supervisor& spvsr, int id) {
    auto it = spvsr.skins.find(id);
    if (it == spvsr.skins.end()) {
        Framework::MyLog::LogError("主管" + std::to_string(spvsr.ID) + "不包含" + std::to_string(id) + "皮肤！");
        return;
    }
    it->second = true;
}

// Marks the skin as worn once, for good. The starting skin has no entry, so for it the call does
// nothing.
void UISupervisorModel::SetWearSkinState(Supervisor& spvsr, int skinID) {
    if (auto it = spvsr.skinChanged.find(skinID); it != spvsr.skinChanged.end()) it->second = true;
}

}  // namespace Game
