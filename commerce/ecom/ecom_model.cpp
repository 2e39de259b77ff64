/*
 * Draws the building's offers and market quotations from config tables, prices and stores the
 * units the player buys, and runs four timers: market cycle, capacity bonus, refill cooldown and
 * next life. A draw goes one way: the pool of specialty ids, the priced offers, the quotations
 * over those offers, the tags and prices of the stock, the market text, and the views through
 * EComController. The stock lives in the player's record, so the warehouse methods work on that
 * record directly. Counts of lives come from server replies, which are applied in ApplyLiveTimes.
 */
#include "commerce/ecom/ecom_model.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "commerce/ecom/ecom_controller.h"
#include "commerce/ecom/ecom_prices.h"
#include "commerce/ecom/ecom_replies.h"
#include "commerce/ecom/market_des_controller.h"
#include "config/config_helper.h"
#include "engine/core/prefs.h"
#include "engine/json/json.h"
#include "framework/local_clock.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/random_util.h"
#include "framework/system_control.h"
#include "player/ads/ads_system.h"
#include "player/menu_controller.h"
#include "player/net/http_system.h"
#include "player/net/net_data.h"
#include "player/net/read_reply.h"
#include "player/net/server_port.h"
#include "player/player_system.h"
#include "player/reddot/red_dot_controller.h"
#include "player/stage_property_system.h"
#include "player/text_format.h"
#include "player/time_system.h"
#include "player/tutorial/tutorial_controller.h"
#include "village/building_controller.h"
#include "village/building_model.h"
#include "village/product_building_model.h"

namespace Game {

using Framework::EventMsgType;
using Framework::RandomUtil;
using TolvaneConfig::AdsInfoType;
using TolvaneConfig::DiscountType;
using TolvaneConfig::MarketQuotationDefine;
using TolvaneConfig::MarketType;

namespace {

PlayerData* Record() {
    auto* player = Framework::SystemControl::Get<PlayerSystem>();
    return player ? &player->Player() : nullptr;
}

BuffTime* Buffs() {
    auto* clock = Framework::SystemControl::Get<TimeSystem>();
    return clock ? &clock->GetBuffTime() : nullptr;
}

std::string SetRichTextColor(const std::string& color, const std::string& temp) {
    return "<color=" + color + ">" + temp + "</color>";
}

// Lives-left replies land on whichever model the controller holds by then.
EcomModel* Current() { return EComController::HasInstance() ? EComController::Instance().ecomModel.get() : nullptr; }

}  // namespace

EcomModel::EcomModel() {
    // Must come first: the fields below are copied from general_, which stays null, leaving them
    // at zero or empty, when the config has no row.
    LoadConfig();
    specColor_Name = general_ ? general_->String_Arg0 : std::string{};
    specRefreshTime = general_ ? general_->Int_Arg0 : 0;
    adsRestoreRefreshTime = general_ ? general_->Int_Arg2 : 0;
    marketProbability = general_ ? general_->Float_Arg0 : 0;
    if (general_) marketSpecNum = general_->RangeInt_Arg0;
    if (!_fullPath.empty()) RedDotController::Instance().GetTreeNode(_fullPath);
    // Set before RefreshWhTime, which may find a bonus still running and raise the factor again.
    liftFactor = 1;
    RefreshWhTime();
    RefreshAdsRestoreTime();
    listeners_.Add(EventMsgType::BuffTimeRefresh, Framework::CallBack<>(this, &EcomModel::RefreshWhTime));
    listeners_.Add(EventMsgType::BuffTimeRefresh, Framework::CallBack<>(this, &EcomModel::RefreshAdsRestoreTime));
    listeners_.Add(EventMsgType::EcomRefreshSpecialty, Framework::CallBack<>(this, &EcomModel::ResetRandomSpecList));
    // The first count, once everything above is in place.
    GetLiveTimes();
}

// The job waits a frame and then uses this object's members, so it must not outlive the object.
EcomModel::~EcomModel() { liveNumJob_.Stop(); }

void EcomModel::LoadConfig() {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (!t) return;
    general_ = t->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::ECom);
    // The lists hold pointers into the config table, so the table must stay in place as long as
    // the model. Table order is kept, and RandomMarketQuotation relies on it when it takes the
    // second market row.
    for (const auto& row : t->MarketQuotation) {
        (row.DiscountMark == TolvaneConfig::MarketMark::SpecMark ? specMqDefines : marketMqDedines).push_back(&row);
    }
    if (const auto* ad = AdsSystem::Entry().GetAdsConfigByAdsInfoType(AdsInfoType::EComCapacity)) {
        adsLiftFactor_Live = ad->Arg0;
        adsLiftTime = static_cast<int>(ad->Arg1);
        adsLive = ad->Arg3;
    }
    if (const auto* dot =
            MenuController::Instance().Model().GetDotCfgByModuleType(TolvaneConfig::ModuleType::LiveCommerce))
        _fullPath = dot->path;
}

std::string EcomModel::EComLiveRemainingTimesHttpAddress() {
    // Built on first use and then kept, so later calls return the same text.
    if (liveAddress_.empty()) liveAddress_ = ServerPort::Address(TolvaneConfig::RequestType::EcomLiveRemainingTimes);
    return liveAddress_;
}

// --- warehouse ------------------------------------------------------------------------------

std::map<int, Specialty>& EcomModel::SpecilatyDic() {
    // Stands in when there is no player, so readers see an empty stock. It is shared and writable,
    // so a writer has to check Record() first, as Purchase does.
    static std::map<int, Specialty> none;
    auto* record = Record();
    return record ? record->SpecialtyItemDic : none;
}

int EcomModel::whCapacity() {
    // Summed in 64 bits and capped at the int maximum, so huge stocks cannot wrap to a negative
    // figure. A negative count weighs nothing: 5, -2 and 3 give 8.
    std::int64_t used = 0;
    for (const auto& [id, item] : SpecilatyDic()) used += std::max(item.Num, 0);
    return static_cast<int>(std::min<std::int64_t>(used, INT32_MAX));
}

// The building's table row gives the base capacity and liftFactor scales it, so the result changes
// as soon as the bonus starts or ends. Without a building or a row it is 0, which makes Purchase
// refuse.
int EcomModel::GetCurWhTotalCapacity() {
    auto* model = BuildingController::Instance().eComBuildingModel.get();
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = model && t ? t->GetEComBuildingByid(model->buildid) : nullptr;
    return row ? EComPrices::TotalCapacity(liftFactor, row->Capacity) : 0;
}

// Stock bought under the bonus stays when the bonus ends, so it can exceed the capacity. With 120
// units held and room for 100, the balance is 0, not -20.
int EcomModel::GetCurWhBalance() { return std::max(0, GetCurWhTotalCapacity() - whCapacity()); }

// Uses the configured bonus instead of liftFactor, so the figure is the same whether or not a
// bonus is running.
int EcomModel::GetAddWhCapacity() const {
    auto* model = BuildingController::Instance().eComBuildingModel.get();
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = model && t ? t->GetEComBuildingByid(model->buildid) : nullptr;
    return row ? EComPrices::AddedCapacity(adsLiftFactor_Live, row->Capacity) : 0;
}

int EcomModel::GetCurLiftTime() const { return liftTimer ? Ceil(liftTimer->GetTimeRemaining()) : 0; }

// The checks run from the cheapest refusal to the payment. Once the gold is taken, no later step
// refuses, so gold is never spent without the units being stored.
bool EcomModel::Purchase(const Specialty& offer, int count) {
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    if (count <= 0 || !wallet || !Record()) return false;
    if (GetCurWhBalance() < count) {
        Framework::Message::Push(Framework::Localization::Get("WarehouseIsFull"));
        return false;
    }
    if (!wallet->ConsumeGold(offer.Price * count)) {
        Framework::Message::Push(Framework::Localization::Get("GoldShortage"));
        return false;
    }
    auto& stock = SpecilatyDic();
    auto it = stock.find(offer.ID);
    // A held specialty keeps its stored fields; a new one starts as a copy of the offer, whose
    // Price is what the player pays. Price is replaced by the selling price further down, so the
    // purchase price has to be noted before that.
    Specialty stored = it != stock.end() ? it->second : offer;
    if (it != stock.end()) {
        // Averaged while Num is still the old count. Holding 10 bought at 4 and adding 5 at 7
        // gives (40 + 35) / 15 = 5; with Num raised first, the held units would weigh too much.
        stored.PurchasePrice = EComPrices::AveragePrice(stored.PurchasePrice, stored.Num, offer.Price, count);
        stored.Num += count;
    } else {
        stored.PurchasePrice = offer.Price;
        stored.Num = count;
    }
    const auto* quoted = QuotationOf(offer.ID);
    // The tag goes in before CaculatePrice, which reads it to choose the market row.
    stored.MarketTag = quoted ? quoted->MarketDisType : MarketType::Normal;
    stored.Price = CaculatePrice(stored);
    wallet->AddSpecialty(offer.ID, stored);
    // The player's entry carries the market state too (AddSpecialty keeps only count and price).
    stock[offer.ID].MarketTag = stored.MarketTag;
    stock[offer.ID].Price = stored.Price;
    stock[offer.ID].LV = stored.LV;
    // Sent after the stock entry is complete, so listeners see the final tag and price.
    Framework::EventCenter::Broadcast(EventMsgType::ItemChange);
    return true;
}

void EcomModel::ResetWhSpec() {
    if (auto* record = Record()) record->SpecialtyItemDic.clear();
}

TokenNum EcomModel::CaculatePrice(const Specialty& spec) const {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = t ? t->GetSpecialtyByitemID(spec.ID) : nullptr;
    const TokenNum sell(row ? row->Sellprice : 0);
    if (spec.MarketTag == MarketType::Normal) return sell;
    return EComPrices::SellPrice(sell, GetMqDefine(spec.MarketTag));
}

// The first row of the type wins if the table repeats it. Null means no such row, and the price
// functions then return the price unchanged.
const MarketQuotationDefine* EcomModel::GetMqDefine(DiscountType type) const {
    for (const auto* row : specMqDefines)
        if (row->SpecDisType == type) return row;
    return nullptr;
}

const MarketQuotationDefine* EcomModel::GetMqDefine(MarketType type) const {
    for (const auto* row : marketMqDedines)
        if (row->MarketDisType == type) return row;
    return nullptr;
}

// Null means the specialty is not quoted at present, which callers turn into MarketType::Normal.
const MarketQuotationDefine* EcomModel::QuotationOf(int specialtyId) const {
    for (const auto& [id, row] : MarketSpecDic)
        if (id == specialtyId) return row;
    return nullptr;
}

// --- offers and market ----------------------------------------------------------------------

void EcomModel::ResetRandomSpecList() {
    // Rebuilds just the pool. Offers already on show stay until the next RandomSpec draws from it.
    RandomSpecialtyList.clear();
    auto& registry = BuildingController::Instance();
    for (const auto& [typeId, model] : registry.DicPbModels()) {
        // A stage without a specialty has nothing to offer.
        const int id = registry.GetSpecialtyIdByBuildingId(model->buildingBuildid);
        // Two buildings with the same specialty give one entry, so the id is not listed twice in
        // the pool.
        if (id > 0 &&
            std::find(RandomSpecialtyList.begin(), RandomSpecialtyList.end(), id) == RandomSpecialtyList.end())
            RandomSpecialtyList.push_back(id);
    }
}

namespace {

// When the market's running cycle ends, on the local wall clock in ms: the cycle runs on across a
// restart instead of starting again.
constexpr const char* kMarketCycleEndKey = "EComMarketCycleEnd";

// Wall time rather than a steady clock, because the value is stored and compared in a later run.
std::int64_t WallMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Framework::LocalClock::Now().time_since_epoch())
        .count();
}

}  // namespace

// Draws at once without opening the market window, then waits out what is left of the stored
// cycle. The pool must be filled before RandomSpec picks from it.
void EcomModel::StartSpecRefreshTimer() {
    Framework::Timer::Cancel(refreshTimer);
    ResetRandomSpecList();
    RandomSpec(false, false);
    if (specRefreshTime <= 0) return;
    float first = static_cast<float>(specRefreshTime);
    if (engine::Prefs::HasKey(kMarketCycleEndKey)) {
        // Text that is not a number reads as 0, which gives a negative remainder and so a full
        // cycle.
        const std::int64_t left = std::atoll(engine::Prefs::GetString(kMarketCycleEndKey).c_str()) - WallMs();
        // With a period of 600 seconds and a stored end 90 seconds ahead, the first cycle lasts
        // 90. A remainder of a full period or more, as after the clock was set back, is ignored in
        // favour of 600.
        if (left > 0 && left < std::int64_t{specRefreshTime} * 1000) first = static_cast<float>(left) / 1000.0f;
    }
    StartRefreshCycle(first);
}

void EcomModel::StartRefreshCycle(float seconds) {
    Framework::Timer::Cancel(refreshTimer);
    // Stored at the start of the cycle, so the end is known however the run finishes.
    engine::Prefs::SetString(kMarketCycleEndKey, std::to_string(WallMs() + static_cast<std::int64_t>(seconds * 1000)));
    refreshTimer = timers_.Add(Framework::Timer::RegisterInterval(
        seconds,
        [this] {
            // A cycle that runs out redraws and asks for the market window, then starts a full
            // period, even if this one was a shortened remainder.
            RandomSpec(true, false);
            StartRefreshCycle(static_cast<float>(specRefreshTime));
        },
        1.0f,
        [this] {
            // The tick reads the member, which may be null, and then shows 0.
            const int left = refreshTimer ? Ceil(refreshTimer->GetTimeRemaining()) : 0;
            EComController::Instance().RefreshTime(left);
            if (MarketDesController::HasInstance()) MarketDesController::Instance().RefreshTime(left);
        }));
}

// The redraw after a video: the market roll is raised to 1 and the cycle starts over. If no cycle
// was ever started, the offers change but no timer begins.
void EcomModel::ResetSpecRefreshTimer() {
    RandomSpec(true, true);
    if (refreshTimer && specRefreshTime > 0) StartRefreshCycle(static_cast<float>(specRefreshTime));
}

void EcomModel::RandomSpec(bool isOpen, bool isAd) {
    auto& control = EComController::Instance();
    // Shows the full period at once instead of leaving the old countdown up until the next tick.
    control.RefreshTime(specRefreshTime);
    const auto picks = RandomUtil::RandomSortList(RandomUtil::GetListItems(RandomSpecialtyList, LiveRandomSpecNum));
    specialties.clear();
    std::vector<const MarketQuotationDefine*> chosen;
    auto* building = BuildingController::Instance().eComBuildingModel.get();
    // Below the configured level, chosen stays empty and the offers keep their table price.
    if (general_ && building && building->level >= general_->Int_Arg1) {
        for (const auto* row : specMqDefines) {
            if (row->SpecDisType == DiscountType::Normal) continue;
            // Each remaining row rolls on its own, so a draw can mark no offer or several. A
            // Probability of 0.2 marks one in about a fifth of the draws.
            if (RandomUtil::RandomFloat(0, 1) < row->Probability) chosen.push_back(row);
        }
    }
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    for (std::size_t i = 0; i < picks.size(); ++i) {
        Specialty offer(picks[i], 0);
        const auto* row = t ? t->GetSpecialtyByitemID(picks[i]) : nullptr;
        const TokenNum price(row ? row->price : 0);
        // Picks and chosen rows are paired by index. With six picks and two chosen rows, offers 0
        // and 1 get a marked price and 2 to 5 the table price; rows beyond the number of picks are
        // dropped.
        if (i < chosen.size()) {
            offer.Price = EComPrices::OfferPrice(price, chosen[i]);
            offer.DiscountTag = chosen[i]->SpecDisType;
        } else {
            offer.Price = price;
        }
        specialties.push_back(offer);
    }
    // The marked offers sit at the front after the loop, so the list is shuffled again to spread
    // them.
    specialties = RandomUtil::RandomSortList(specialties);
    // Needs the finished offers, since it quotes from them and writes their MarketTag, and so it
    // must run before the view is refreshed.
    RandomMarketQuotation(isAd);
    control.RefreshSpecialtyView(specialties);
    const bool tutorialing = TutorialController::HasInstance() && TutorialController::Instance().isTutorialing;
    // The window stays closed during the tutorial, though the draw itself still happens.
    if (isOpen && !tutorialing) control.OpenMarketDescription();
}

void EcomModel::RandomMarketQuotation(bool isAd) {
    // Cleared before the roll, so a failed roll leaves no quotations and the tagging below returns
    // offers and stock to Normal.
    MarketSpecDic.clear();
    marketProbability = isAd ? 1.0f : (general_ ? general_->Float_Arg0 : 0.0f);
    if (!marketMqDedines.empty() && RandomUtil::RandomFloat(0, 1) < marketProbability) {
        const int n = RandomUtil::RandomInt(marketSpecNum.Min, marketSpecNum.Max);
        const auto quoted = RandomUtil::RandomSortList(RandomUtil::GetListItems(specialties, n));
        // One quoted offer is singled out after a video. The value -1 matches no index, so
        // ordinary draws give no offer special treatment.
        const int adIndex = isAd && !quoted.empty() ? RandomUtil::RandomInt(0, static_cast<int>(quoted.size())) : -1;
        for (std::size_t j = 0; j < quoted.size(); ++j) {
            const MarketQuotationDefine* row = nullptr;
            // The singled-out offer takes the second market row in table order. With fewer than
            // two rows it falls back to a random one like the rest.
            if (static_cast<int>(j) == adIndex && marketMqDedines.size() > 1) {
                row = marketMqDedines[1];
            } else {
                // Drawn afresh for each offer, so two offers can share a row. The check for an
                // empty table above is what allows front() here.
                row = RandomUtil::GetListItems(marketMqDedines, 1).front();
            }
            MarketSpecDic.emplace_back(quoted[j].ID, row);
        }
    }
    for (auto& offer : specialties) {
        const auto* row = QuotationOf(offer.ID);
        offer.MarketTag = row ? row->MarketDisType : MarketType::Normal;
    }
    // Runs after MarketSpecDic is complete, because the stock looks up its tags there.
    RefreshWhSpecTag();
    SplicingMarketDisplay();
}

// Walks the whole stock, including specialties not on offer now. Those find no quotation and go
// back to Normal and the table price. The tag is set before the price that depends on it.
void EcomModel::RefreshWhSpecTag() {
    for (auto& [id, item] : SpecilatyDic()) {
        const auto* row = QuotationOf(id);
        item.MarketTag = row ? row->MarketDisType : MarketType::Normal;
        item.Price = CaculatePrice(item);
    }
    EComController::Instance().RefreshWhView();
}

void EcomModel::SplicingMarketDisplay() {
    marketText.clear();
    // Counts written lines, not quotations. If the second of three is skipped, the third is
    // numbered 2 and the text shows no gap.
    int n = 1;
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    for (const auto& [id, row] : MarketSpecDic) {
        const auto* spec = t ? t->GetSpecialtyByitemID(id) : nullptr;
        const std::string* templ = nullptr;
        switch (row->MarketDisType) {
            case MarketType::Rise_0:
            case MarketType::Rise_1:
                templ = spec ? &spec->RiseDes : nullptr;
                break;
            case MarketType::Fall_0:
            case MarketType::Fall_1:
                templ = spec ? &spec->FallDes : nullptr;
                break;
            case MarketType::Normal:
                break;
            default:
                Framework::MyLog::LogError("EcomModel SplicingMarketDisplay 未知类型");
                break;
        }
        // Reached for a Normal row, an unknown type, a missing specialty or an empty description.
        // The quotation still moves prices but gets no line.
        if (!templ || templ->empty()) {
            Framework::MyLog::LogError(FormatText("特产{0}的行情类型{1}获取描述失败",
                                                  {std::to_string(id), TolvaneConfig::EnumText(row->MarketDisType)}));
            continue;
        }
        const auto* item = t ? t->GetItemByid(id) : nullptr;
        marketText += FormatText("{0}.", {std::to_string(n)});
        marketText += FormatText(
            *templ, {SetRichTextColor(specColor_Name, item ? item->description : std::string{}),
                     Framework::Localization::Get("SellingPrice"), SetRichTextColor(row->FontColor, row->TypeDes)});
        marketText += "\u3000\u3000\n\n";
        ++n;
    }
}

// --- capacity bonus and refill cooldown -----------------------------------------------------

void EcomModel::StartLiftTimer(int time) {
    // A time of zero or less leaves the current timer and liftFactor as they are.
    if (time <= 0) return;
    // Without this, an earlier timer would still run out and drop liftFactor to 1 in the middle of
    // the new bonus.
    Framework::Timer::Cancel(liftTimer);
    liftTimer = timers_.Add(Framework::Timer::RegisterInterval(
        static_cast<float>(time), [this] { OnCompleteLift(); }, 1.0f,
        [this] { EComController::Instance().RefreshLiftTimeView(GetCurLiftTime()); }));
    // Handing the timer to the buff store ties it to the type that RefreshWhTime later asks about.
    if (auto* buffs = Buffs()) buffs->AddBuffTimer(AdsInfoType::EComCapacity, liftTimer);
    // Set before the view is refreshed, so the new total is shown. A bonus of 0.5 gives 1.5, and a
    // capacity of 100 becomes 150.
    liftFactor = EComPrices::LiftFactor(adsLiftFactor_Live);
    EComController::Instance().RefreshWhCapacityView();
}

// Puts the factor back before redrawing. Units above the smaller capacity are kept, but nothing
// can be bought until there is room again.
void EcomModel::OnCompleteLift() {
    liftFactor = 1;
    if (auto* buffs = Buffs()) buffs->RemoveBuffTimer(AdsInfoType::EComCapacity);
    EComController::Instance().RefreshWhCapacityView();
}

void EcomModel::RefreshWhTime() {
    if (auto* buffs = Buffs()) StartLiftTimer(buffs->GetTimeLeftByType(AdsInfoType::EComCapacity));
}

void EcomModel::ResumeAdsRestoreTime(int time) {
    // No time left means the cooldown is over, so the flag is set at once and no timer is made.
    if (time <= 0) {
        isAdsTimerDone = true;
        return;
    }
    Framework::Timer::Cancel(refreshAdsTimer);
    isAdsTimerDone = false;
    refreshAdsTimer = timers_.Add(Framework::Timer::RegisterInterval(
        static_cast<float>(time), [this] { OnAdsRestoreComplete(); }, 1.0f,
        [this] {
            EComController::Instance().RefreshAdsLiveNumTimeView(
                refreshAdsTimer ? Ceil(refreshAdsTimer->GetTimeRemaining()) : 0);
        }));
    if (auto* buffs = Buffs()) buffs->AddBuffTimer(AdsInfoType::EComAdsLiveNum, refreshAdsTimer);
    // Follows the flag and the timer, so the view is refreshed from the new state.
    EComController::Instance().RefreshLiveTimesView();
}

void EcomModel::OnAdsRestoreComplete() {
    // The flag changes first, so the controller finds the cooldown finished when it redraws.
    isAdsTimerDone = true;
    EComController::Instance().RefreshAdsRestoreTxt();
}

void EcomModel::RefreshAdsRestoreTime() {
    if (auto* buffs = Buffs()) ResumeAdsRestoreTime(buffs->GetTimeLeftByType(AdsInfoType::EComAdsLiveNum));
}

// --- lives left -----------------------------------------------------------------------------

void EcomModel::GetLiveTimes() {
    // One link of a loop: the reply sets the seconds to the next life, a timer counts them down,
    // and its end calls this method again.
    engine::Jobs::Start(HttpSystem::Instance().AsyncGet(EComLiveRemainingTimesHttpAddress(), [](const auto& text) {
        if (auto* m = Current()) m->UpdateLiveTimes(text);
    }));
}

bool EcomModel::ApplyLiveTimes(const std::optional<std::string>& text) {
    // Only a reply of code 1 that carries its data is a count; anything else counts as none.
    std::optional<EComLiveTime> reply = ReadReply<EComLiveTime>(text);
    // The data is checked before it is read below. A reply that fails any part sets both count and
    // seconds to 0, which clears the red dot and leaves no countdown.
    const bool good = reply && reply->code == 1 && reply->data;
    ++liveReplies;
    LiveTimes = good ? reply->data->times : 0;
    _liveNumLeftTime = good ? reply->data->next : 0;
    CheckDot();
    // Stops a start still waiting for its frame, so two replies in quick succession leave one
    // countdown.
    liveNumJob_.Stop();
    liveNumJob_ = engine::Jobs::Start(StartLiveNumTimer());
    return good;
}

engine::Task EcomModel::StartLiveNumTimer() {
    // Waiting a frame gives a newer reply the chance to stop this job before it makes a timer.
    co_await engine::NextFrame{};
    // The old countdown goes even when no new one follows, since its seconds belong to an outdated
    // reply.
    Framework::Timer::Cancel(ResumeLiveNumTimer);
    ResumeLiveNumTimer.reset();
    if (_liveNumLeftTime <= 0) co_return;
    ResumeLiveNumTimer = timers_.Add(Framework::Timer::RegisterInterval(
        static_cast<float>(_liveNumLeftTime), [this] { GetLiveTimes(); }, 1.0f,
        [this] {
            EComController::Instance().RefreshLiveNumTimeView(
                ResumeLiveNumTimer ? Ceil(ResumeLiveNumTimer->GetTimeRemaining()) : 0);
        }));
    // Comes after the timer is stored, because the panel reads the remaining time from it when the
    // text is switched on.
    EComController::Instance().SetLiveNumTxtActive(true);
}

void EcomModel::UpdateLiveTimes(const std::optional<std::string>& text) {
    const bool good = ApplyLiveTimes(text);
    EComController::Instance().RefreshLiveTimesView();
    if (good) EComController::Instance().RefreshAdsRestoreTxt();
}

void EcomModel::CheckDot() {
    if (_fullPath.empty()) return;
    // A negative count is shown as 0.
    RedDotController::Instance().ChangeValue(_fullPath, LiveTimes > 0 ? LiveTimes : 0);
}

void EcomModel::SpendLive(std::function<void(bool)> done) {
    // The spend's own reply carries the count that follows it; a live starts on its code 1 only.
    engine::Jobs::Start(HttpSystem::Instance().AsyncPost(EComLiveRemainingTimesHttpAddress(), std::nullopt,
                                                         [done = std::move(done)](const auto& text) {
                                                             auto* m = Current();
                                                             // Without a model the spend is reported as not
                                                             // granted, whatever the server said. The count is
                                                             // applied and the view refreshed before done runs,
                                                             // so done sees the new state.
                                                             const bool spent = m && m->ApplyLiveTimes(text);
                                                             if (m) EComController::Instance().RefreshLiveTimesView();
                                                             if (done) done(spent);
                                                         }));
}

void EcomModel::RefreshLiveTimes(bool isAdd) {
    if (!isAdd) {
        // Passes no callback, which is why SpendLive tests done before calling it.
        SpendLive(nullptr);
        return;
    }
    engine::Jobs::Start(
        HttpSystem::Instance().Put(EComLiveRemainingTimesHttpAddress(), std::nullopt, false, [](const auto& text) {
            if (auto* m = Current()) m->LiveTimesAdsCallBack(text);
        }));
}

// The refill's answer has a code but no count, so a second request fetches the count. A missing
// reply or another code ends here, without starting the cooldown.
void EcomModel::LiveTimesAdsCallBack(const std::optional<std::string>& text) {
    if (!text) return;
    auto reply = ReadReply<EcomAds>(*text);
    if (!reply || reply->code != 1) return;
    engine::Jobs::Start(HttpSystem::Instance().AsyncGet(EComLiveRemainingTimesHttpAddress(), [](const auto& t) {
        if (auto* m = Current()) m->UpdateLiveTimesAds(t);
    }));
}

void EcomModel::UpdateLiveTimesAds(const std::optional<std::string>& text) {
    const bool good = ApplyLiveTimes(text);
    // Starts whether or not the count arrived intact, because the refill was already accepted in
    // the step before.
    ResumeAdsRestoreTime(adsRestoreRefreshTime);
    if (good) EComController::Instance().RefreshAdsRestoreTxt();
    EComController::Instance().RefreshLiveTimesView();
}

// Rounds up so that a countdown shows 1 through its last second: 0.2 gives 1. Anything below zero
// gives 0.
int EcomModel::Ceil(float seconds) { return std::max(0, static_cast<int>(std::ceil(seconds))); }

}  // namespace Game
