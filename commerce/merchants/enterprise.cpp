/*
 * Runs an enterprise's production from the countdown to its settlement figure. The factories
 * differ in how far they set the object up: a display copy only reads its row, a won one starts
 * its timer at once, and a saved one waits for LoadDataInit. Each timer tick adds a second of
 * output at the current supervisor factor, and completion subtracts the price paid. Speeding up
 * swaps the timer for a shorter one and credits the skipped gold immediately.
 */
#include "commerce/merchants/enterprise.h"

#include <algorithm>
#include <cmath>

#include "commerce/merchants/merchants_controller.h"
#include "config/config_helper.h"
#include "framework/const_define.h"
#include "framework/media/atlas_mgr.h"
#include "framework/my_log.h"
#include "framework/time_util.h"
#include "supervisors/supervisor_controller.h"

namespace Game {

using Framework::CallBack;
using Framework::EventCenter;
using Framework::EventMsgType;

Enterprise::~Enterprise() = default;

std::unique_ptr<Enterprise> Enterprise::Display(int entId) {
    std::unique_ptr<Enterprise> e(new Enterprise());
    e->entId = entId;
    e->LoadSprite();
    return e;
}

// The order matters: InitInfo finds the row by entId, and RegisterTimer needs time and cost
// already set. Without a row, time is 0, so completion runs inside this call and the settlement is
// 0 minus cost.
std::unique_ptr<Enterprise> Enterprise::Owned(int entId, const TokenNum& cost) {
    std::unique_ptr<Enterprise> e(new Enterprise());
    e->AddListeners();
    e->entId = entId;
    e->InitInfo();
    e->time = e->enterpriseDefine ? e->enterpriseDefine->createTime : 0;
    e->createGoldToken = TokenNum("0");
    e->cost = cost;
    e->RegisterTimer();
    return e;
}

std::unique_ptr<Enterprise> Enterprise::Loaded(const EnterpriseSave& saved) {
    std::unique_ptr<Enterprise> e(new Enterprise());
    e->AddListeners();
    e->entId = saved.entId;
    e->time = saved.time;
    e->supId = saved.supId;
    e->cost = saved.cost;
    e->createGoldToken = saved.createGoldToken;
    return e;
}

void Enterprise::AddListeners() {
    listeners_.Add(EventMsgType::SpvrUpRefreshPbGold, CallBack<int>(this, &Enterprise::OnSupervisorChanged));
    listeners_.Add(EventMsgType::IncomeChange, CallBack<>(this, &Enterprise::OnIncomeChange));
    listeners_.Add(EventMsgType::SpvsrSkinChanged, CallBack<int>(this, &Enterprise::OnSupervisorChanged));
}

void Enterprise::LoadSprite() {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    enterpriseDefine = tables ? tables->GetMerchantEnterpriseByid(entId) : nullptr;
    if (!enterpriseDefine) {
        Framework::MyLog::LogError("没有企业配置，企业ID为" + std::to_string(entId));
        return;
    }
    entName = enterpriseDefine->name;
    entSprite = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&enterpriseDefine->entImage);
    lvSprite = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&enterpriseDefine->levelImage);
    outPutDes = TokenNum(std::string_view(enterpriseDefine->createGold)).TokenCountText();
    createTime = Framework::TimeUtil::ConvertToH(enterpriseDefine->createTime);
}

// LoadSprite comes first because it sets enterpriseDefine, which the lines below read.
void Enterprise::InitInfo() {
    LoadSprite();
    goldBaseOutToken = enterpriseDefine ? TokenNum(std::string_view(enterpriseDefine->createGold)) : TokenNum("0");
    goldOutImpactFactor = 1;
    ChangeImpactFactor();
    CalculateTotalRevenue();
}

void Enterprise::LoadDataInit() {
    InitInfo();
    RegisterTimer();
}

void Enterprise::CalculateTotalRevenue() {
    if (!enterpriseDefine) return;
    totalRevenue = TokenNum(std::string_view(enterpriseDefine->createGold)) * enterpriseDefine->createTime;
}

// Uses the row's base output, without the supervisor factor. For example, 5 gold a second over
// 7200 seconds totals 36000, and two hours make that 18000 an hour.
TokenNum Enterprise::HourlyOutput() {
    CalculateTotalRevenue();
    const int hours = enterpriseDefine ? enterpriseDefine->createTime / Framework::ConstDefine::HourSeconds : 0;
    // A row of less than an hour has no hourly figure (the table check refuses such rows).
    return hours > 0 ? totalRevenue / hours : TokenNum("0");
}

void Enterprise::ChangeImpactFactor() {
    goldOutImpactFactor = 1;
    if (supId <= 0) return;
    if (auto* s = SupervisorController::Instance().GetSupervisor(supId))
        goldOutImpactFactor = 1 + s->EnterpriseAddition();
}

void Enterprise::OnSupervisorChanged(int spvsrId) {
    if (supId > 0 && spvsrId == supId) ChangeImpactFactor();
}

// Rounding up means 9.2 seconds left reports 10; a missing or finished timer reports 0.
int Enterprise::RemainingSeconds() const {
    if (!timer || timer->isDone()) return 0;
    return static_cast<int>(std::ceil(timer->GetTimeRemaining()));
}

// The old timer is cancelled first so that two never add gold together. A saved enterprise with no
// time left completes here directly, without a timer.
void Enterprise::RegisterTimer() {
    Framework::Timer::Cancel(timer);
    timer.reset();
    if (time <= 0) {
        time = 0;
        OnComplete();
        return;
    }
    timer = timers_.Add(Framework::Timer::RegisterInterval(
        static_cast<float>(time), [this] { OnComplete(); }, 1.0f, [this] { OnTick(); }));
}

// The one-second interval matches the per-second output, so a changed factor affects later ticks
// only.
void Enterprise::OnTick() {
    time = RemainingSeconds();
    goldCoinCache = GetCurrentOutGold();
    createGoldToken = createGoldToken + goldCoinCache;
    EventCenter::Broadcast(EventMsgType::MerEntTimeRefresh, entId);
}

// The settlement is computed before the broadcast so that listeners can read the final figure.
void Enterprise::OnComplete() {
    time = 0;
    CalculateRelatedBenefits();
    EventCenter::Broadcast(EventMsgType::MerEntTimeEnd, entId);
    IsSettle = true;
    if (MerchantsController::HasInstance() && MerchantsController::Instance().uiMerchantsModel)
        MerchantsController::Instance().uiMerchantsModel->CheckDot();
}

void Enterprise::AccelerateTime(int seconds) {
    // Read before the cancel below, since a finished timer would report 0.
    const int left = RemainingSeconds();
    if (left <= 0) return;
    Framework::Timer::Cancel(timer);
    // Gold is credited only for time really left: with 20 seconds left and 30 asked, 20 are paid
    // and the new timer gets 0; with 100 left, 30 are paid and 70 remain.
    const int skipped = std::min(left, seconds);
    cacheAcceleratedGold = OutputOf(skipped);
    if (cacheAcceleratedGold > 0) createGoldToken = createGoldToken + cacheAcceleratedGold;
    // A timer of 0 s completes at its first update, with its completion tick.
    const float rest = static_cast<float>(std::max(left - seconds, 0));
    time = static_cast<int>(rest);
    timer = timers_.Add(Framework::Timer::RegisterInterval(
        rest, [this] { OnComplete(); }, 1.0f, [this] { OnTick(); }));
}

void Enterprise::SetSupervisor(int spvsrId) {
    supId = spvsrId;
    ChangeImpactFactor();
}

// An id of -1 makes ChangeImpactFactor stop at its reset to 1; gold already produced stays.
void Enterprise::RemoveSupervisor() {
    supId = -1;
    ChangeImpactFactor();
}

}  // namespace Game
