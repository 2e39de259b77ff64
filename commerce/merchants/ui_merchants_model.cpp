/*
 * Holds the owned enterprises and decides which unowned one is offered next. The current building
 * row supplies the candidate ids; a repeating timer or a watched video picks one, and
 * MerchantsController is told so that the views can follow. Enterprises enter through
 * AddEnterprise and leave through RemoveEnterprise, which also settles their gold. After loading,
 * FromSave rebuilds the list and LoadAllEnterpriseInfo then credits the offline time. The red dots
 * are computed from the list and have to be checked again after it changes.
 */
#include "commerce/merchants/ui_merchants_model.h"

#include <algorithm>
#include <cmath>

#include "commerce/merchants/merchants_controller.h"
#include "config/config_helper.h"
#include "framework/const_define.h"
#include "framework/my_log.h"
#include "framework/random_util.h"
#include "framework/system_control.h"
#include "player/menu_controller.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "player/stage_property_system.h"
#include "supervisors/charms/rune_reports.h"
#include "supervisors/supervisor_controller.h"
#include "village/building_controller.h"
#include "village/building_model.h"

namespace Game {

using Framework::EventCenter;
using Framework::EventMsgType;

UIMerchantsModel::UIMerchantsModel() {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    merchantDefine = tables ? tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::MerchantBuilding) : nullptr;
    if (merchantDefine) {
        refreshEntTime = merchantDefine->Int_Arg0;
        endTime = merchantDefine->Int_Arg1;
        adsRefreshEntCutDownTime = merchantDefine->Int_Arg2;
        acceleratedAdsNumConfig = merchantDefine->Int_Arg3;
        accelerateTime = merchantDefine->Int_Arg4;
        singleBidRatio = merchantDefine->Float_Arg0;
        taxes = merchantDefine->Float_Arg1;
        auctionInterval = merchantDefine->RangeFloat_Arg0;
    } else {
        Framework::MyLog::LogError("没有招商的配置 General MerchantBuilding");
    }
    // Starts at the full configured count; FromSave replaces it with the saved remainder.
    acceleratedAdsNum = acceleratedAdsNumConfig;
    if (MenuController::HasInstance()) {
        auto& menu = MenuController::Instance();
        if (const auto* dot = menu.GetDotCfgByModuleType(TolvaneConfig::ModuleType::MerchantClear))
            _settlePath = dot->path;
        if (const auto* dot = menu.GetDotCfgByModuleType(TolvaneConfig::ModuleType::MerchantAuction))
            _auctionPath = dot->path;
    }
    if (RedDotController::HasInstance()) {
        if (!_settlePath.empty()) RedDotController::Instance().GetTreeNode(_settlePath);
        if (!_auctionPath.empty()) RedDotController::Instance().GetTreeNode(_auctionPath);
    }
    CheckSettleDot();
    CheckAuctionAvailableDot();
}

// Replaces the whole list, so pointers to earlier enterprises become invalid. The red dots are not
// updated here; LoadAllEnterpriseInfo does that at its end.
void UIMerchantsModel::FromSave(const MerchantsSave& saved) {
    enterpriseList.clear();
    for (const auto& e : saved.enterpriseList) enterpriseList.push_back(Enterprise::Loaded(e));
    acceleratedAdsNum = saved.acceleratedAdsNum;
}

MerchantsSave UIMerchantsModel::ToSave() const {
    MerchantsSave saved;
    for (const auto& e : enterpriseList) saved.enterpriseList.push_back(e->ToSave());
    saved.acceleratedAdsNum = acceleratedAdsNum;
    return saved;
}

// The dot's value is the number of enterprises ready to settle, so three finished ones give 3 and
// none gives 0.
void UIMerchantsModel::CheckSettleDot() {
    if (_settlePath.empty() || !RedDotController::HasInstance()) return;
    const auto n =
        std::count_if(enterpriseList.begin(), enterpriseList.end(), [](const auto& e) { return e->IsSettle; });
    RedDotController::Instance().ChangeValue(_settlePath, static_cast<int>(n));
}

// Looks at the number owned against MaxMerchantsEnd, not at whether the building still has an
// unowned enterprise to offer; IsCanInvestment answers that.
void UIMerchantsModel::CheckAuctionAvailableDot() {
    if (_auctionPath.empty() || !RedDotController::HasInstance()) return;
    const bool room = static_cast<int>(enterpriseList.size()) < Framework::ConstDefine::MaxMerchantsEnd;
    RedDotController::Instance().ChangeValue(_auctionPath, room ? 1 : 0);
}

void UIMerchantsModel::CheckDot() {
    CheckSettleDot();
    CheckAuctionAvailableDot();
}

bool UIMerchantsModel::IsHaveEnterprise(int entId) const {
    return std::any_of(enterpriseList.begin(), enterpriseList.end(),
                       [entId](const auto& e) { return e->entId == entId; });
}

// The result belongs to enterpriseList and is valid until that entry is erased. An unknown id is
// logged as an error and gives null, so use IsHaveEnterprise for a plain ownership test.
Enterprise* UIMerchantsModel::GetEnterpriseByID(int entId) const {
    for (const auto& e : enterpriseList)
        if (e->entId == entId) return e.get();
    Framework::MyLog::LogError("获取企业信息失败，企业ID为" + std::to_string(entId));
    return nullptr;
}

// Without a building model, tables or a matching row the list is empty, which the callers treat as
// having nothing to offer.
std::vector<int> UIMerchantsModel::BuildingEnterpriseIds() const {
    auto* building = BuildingController::Instance().merchantBuildingModel.get();
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = building && tables ? tables->GetMerchantsBuildingByid(building->buildid) : nullptr;
    if (!row) return {};
    return {row->enterprises.begin(), row->enterprises.end()};
}

bool UIMerchantsModel::IsCanInvestment() const {
    for (int id : BuildingEnterpriseIds())
        if (!IsHaveEnterprise(id)) return true;
    return false;
}

// Draws evenly among the building's unowned ids. When all are owned, randomEntId stays -1, the
// mark for no candidate.
void UIMerchantsModel::RandomEnterprise() {
    randomEntId = -1;
    randomEnterList.clear();
    for (int id : BuildingEnterpriseIds())
        if (!IsHaveEnterprise(id)) randomEnterList.push_back(id);
    if (randomEnterList.empty()) return;
    // The result is used directly as an index, so this relies on RandomInt leaving out its upper
    // bound.
    const int index = Framework::RandomUtil::RandomInt(0, static_cast<int>(randomEnterList.size()));
    randomEntId = randomEnterList[static_cast<std::size_t>(index)];
}

// The video redraw is not random: it takes the highest unowned id. With ids 3, 5 and 7 and 7
// already owned, it offers 5. With none left the result is -1.
void UIMerchantsModel::AdsRefreshEnterprise() {
    randomEntId = -1;
    for (int id : BuildingEnterpriseIds())
        if (!IsHaveEnterprise(id)) randomEntId = std::max(randomEntId, id);
}

// Keeps the current offer stable between redraws and draws just when there is none. It can still
// return -1 when everything is owned.
int UIMerchantsModel::GetRandomEntID() {
    if (randomEntId != -1) return randomEntId;
    RandomEnterprise();
    return randomEntId;
}

void UIMerchantsModel::OnRefreshEntComplete() {
    RandomEnterprise();
    MerchantsController::Instance().RefreshEntComplete();
}

// The first draw happens at once, even when the configured interval is 0 or less and no timer
// follows. Cancelling the old timer first keeps two redraw loops from running side by side.
void UIMerchantsModel::StartTimer() {
    Framework::Timer::Cancel(refreshEntTimer);
    OnRefreshEntComplete();
    if (refreshEntTime <= 0) return;
    refreshEntTimer = timers_.Add(Framework::Timer::RegisterInterval(
        static_cast<float>(refreshEntTime), [this] { OnRefreshEntComplete(); }, 1.0f,
        [this] {
            // Rounded up, so 12.3 seconds left is reported as 13 and the display does not reach 0
            // early.
            _timeUpdate = refreshEntTimer ? static_cast<int>(std::ceil(refreshEntTimer->GetTimeRemaining())) : 0;
            MerchantsController::Instance().RefreshEntIntervalComplete(_timeUpdate);
        },
        false, true));
}

void UIMerchantsModel::ResetRandomEntTimer() {
    OnRefreshEntComplete();
    if (refreshEntTimer) refreshEntTimer->ResetTimer();
}

// Same as ResetRandomEntTimer except for the choice of candidate; restarting the countdown gives
// the video's offer a full interval.
void UIMerchantsModel::AdsRefreshEntTimer() {
    AdsRefreshEnterprise();
    MerchantsController::Instance().RefreshEntComplete();
    if (refreshEntTimer) refreshEntTimer->ResetTimer();
}

// A duplicate id is logged and its old entry dropped, so the new one goes to the end of the list
// with the new cost. Red dots are left to the caller.
void UIMerchantsModel::AddEnterprise(int entId, const TokenNum& cost) {
    auto old = std::find_if(enterpriseList.begin(), enterpriseList.end(),
                            [entId](const auto& e) { return e->entId == entId; });
    if (old != enterpriseList.end()) {
        Framework::MyLog::LogError("列表中已经存在该企业！");
        enterpriseList.erase(old);  // its timer and listeners go with it
    }
    enterpriseList.push_back(Enterprise::Owned(entId, cost));
}

// Pays out settlementToken as it stands, so it must be worked out before this call. A gain of 100
// with a charm multiplier of 1.5 adds 150 gold; a loss of 500 with 300 gold in hand takes 300.
// Without a wallet the enterprise is still removed.
bool UIMerchantsModel::RemoveEnterprise(int entId) {
    auto at = std::find_if(enterpriseList.begin(), enterpriseList.end(),
                           [entId](const auto& e) { return e->entId == entId; });
    if (at == enterpriseList.end()) {
        Framework::MyLog::LogError("移除企业时 列表中没有该企业！");
        return false;
    }
    Enterprise& e = **at;
    // Must come before the erase, since RemoveSupervisor finds the enterprise by looking it up in
    // the list.
    if (e.supId != -1) RemoveSupervisor(entId);
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    if (wallet) {
        if (!e.settlementToken.IsNegative()) {
            const float ratio = RuneMultiplier(kEnterpriseRune);
            if (!e.settlementToken.IsZero()) wallet->AddGold(e.settlementToken * ratio);
        } else {
            // A loss takes gold, never more than the wallet holds; the charm does not multiply it.
            TokenNum loss = TokenNum("0") - e.settlementToken;
            auto* player = Framework::SystemControl::Get<PlayerSystem>();
            if (player && player->GetGold() < loss) loss = player->GetGold();
            if (loss > 0) wallet->ConsumeGold(loss);
        }
    }
    // The reference e is dead from here on.
    enterpriseList.erase(at);
    return true;
}

// Sends two events: the first redraws the slot of this enterprise, the second refreshes the
// idle-supervisor dots. An id that is not owned changes nothing and sends nothing.
void UIMerchantsModel::SetSuperVisor(int entId, int spvsrId) {
    for (auto& e : enterpriseList) {
        if (e->entId != entId) continue;
        e->SetSupervisor(spvsrId);
        EventCenter::Broadcast(EventMsgType::MerEntSupRefresh, entId);
        EventCenter::Broadcast(EventMsgType::SpvsrEnterpriseChanged);
        return;
    }
}

void UIMerchantsModel::RemoveSupervisor(int entId) {
    for (auto& e : enterpriseList) {
        if (e->entId != entId) continue;
        // Reads supId before the enterprise drops its supervisor in the next step.
        if (e->supId > 0) SupervisorController::Instance().RemoveSupFromEnterPrise(e->supId);
        e->RemoveSupervisor();
        EventCenter::Broadcast(EventMsgType::MerEntSupRefresh, entId);
        return;
    }
}

// The event goes out just when a use was really taken; at zero or below the count is set to 0
// silently.
void UIMerchantsModel::AccelerateNumberOfAdsConsumed() {
    if (acceleratedAdsNum > 0) {
        --acceleratedAdsNum;
        EventCenter::Broadcast(EventMsgType::MerchantsAcceleratedAdsNumUpdate);
    } else {
        acceleratedAdsNum = 0;
    }
}

// Sets the baseline that UpdateEntIDList compares with. Without a building model the earlier
// baseline is kept.
void UIMerchantsModel::InitCacheEntIdList() {
    if (!BuildingController::Instance().merchantBuildingModel) return;
    cacheEntIDList = BuildingEnterpriseIds();
}

// Finds the ids gained since the last call: a cache of 1, 2 against 1, 2, 3 now gives 3. Lists of
// equal length count as unchanged. Results of the previous call are cleared first, so a second
// call without an upgrade leaves the list empty.
void UIMerchantsModel::UpdateEntIDList() {
    updateEntIDList.clear();
    const auto now = BuildingEnterpriseIds();
    if (now.size() != cacheEntIDList.size()) {
        for (int id : now)
            if (std::find(cacheEntIDList.begin(), cacheEntIDList.end(), id) == cacheEntIDList.end())
                updateEntIDList.push_back(id);
    }
    cacheEntIDList = now;
}

// Income is credited for the time the enterprise was still running, not for the whole absence.
// With 300 seconds left, 100 offline leaves 200 and pays for 100, while 500 offline leaves 0 and
// pays for 300. A negative absence, such as from a clock set back, counts as 0.
void UIMerchantsModel::LoadAllEnterpriseInfo(int offlineSeconds) {
    const int off = std::max(offlineSeconds, 0);
    Framework::MyLog::Log("计算企业收益间隔时间" + std::to_string(off));
    for (auto& e : enterpriseList) {
        const int old = e->time;
        e->time = off < old ? old - off : 0;
        e->LoadDataInit();
        e->createGoldToken = e->createGoldToken + e->OutputOf(std::min(off, old));
    }
    CheckDot();
}

}  // namespace Game
