/*
 * Runs an auction as a chain of timers and speech callbacks. SetCurEnterprise sets the prices and
 * starts the opening lines, after which two timers compete: one makes a random bidder bid, the
 * other waits for silence. A bid raises the price, and when its speech ends
 * RelatedInformationRestart starts the waiting again. Silence leads to a spoken countdown, one
 * more second and OnEndAuction. The callbacks check curAuctionState on entry, since the auction
 * may have ended while a timer or speech was running.
 */
#include "commerce/merchants/auction_model.h"

#include <algorithm>
#include <cmath>

#include "commerce/merchants/merchants_controller.h"
#include "config/config_helper.h"
#include "config/config_tool.h"
#include "framework/const_define.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/my_log.h"
#include "framework/random_util.h"
#include "framework/system_control.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"

namespace Game {

using Framework::RandomUtil;
using Framework::Timer;
using TolvaneConfig::LinesType;

namespace {

// Only the first occurrence is replaced, and a text without it is left unchanged.
void Replace(std::string& text, std::string_view what, const std::string& with) {
    if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
}

}  // namespace

// The timers' callbacks use this object, so they must not outlive it.
AuctionModel::~AuctionModel() { StopAll(); }

void AuctionModel::StopAll() {
    for (auto* t : {&randomBidderTimer, &auctionEndTimer, &reciprocalTimer, &endTimer, &counterCallTimer}) {
        Timer::Cancel(*t);
        t->reset();
    }
}

void AuctionModel::LoadInfo() {
    // Without the merchants' model, the interval and the waiting time keep their present values.
    if (MerchantsController::HasInstance() && MerchantsController::Instance().uiMerchantsModel) {
        auctionInterval = MerchantsController::Instance().uiMerchantsModel->auctionInterval;
        auctionEndTime = MerchantsController::Instance().uiMerchantsModel->endTime;
    }
    auto& tool = TolvaneConfig::ConfigTool::Instance();
    auctionStartLines = tool.GetLinesByType(LinesType::AuctionStart);
    auctioningLines = tool.GetLinesByType(LinesType::Auctioning);
    auctionReciprocalLines = tool.GetLinesByType(LinesType::AuctionReciprocal);
    auctionEndLines = tool.GetLinesByType(LinesType::AuctionEnd);
    bidderLines_0 = tool.GetLinesByType(LinesType::BidderDialogue_0);
    bidderLines_1 = tool.GetLinesByType(LinesType::BidderDialogue_1);
    bidderLines_2 = tool.GetLinesByType(LinesType::BidderDialogue_2);
    playerDialogueLines = tool.GetLinesByType(LinesType::PlayerDialogue);
    playerDialogueAdsLines = tool.GetLinesByType(LinesType::PlayerDialogueAds);
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = tables ? tables->GetGeneralByGeneral_Type(TolvaneConfig::GeneralType::MerchantBuilding) : nullptr;
    configRandom = row ? row->Float_Arg2 : 0;
}

void AuctionModel::ResetBidder(std::vector<Bidder*> bidders, Bidder* playerFigure, Auctioneer* auctioneer) {
    // The figures are only borrowed and must outlive the auction. The list shrinks as bidders are
    // kicked out, so it is handed over anew for another auction.
    _bidders = std::move(bidders);
    player = playerFigure;
    _auctioneer = auctioneer;
}

std::string AuctionModel::PriceText() const {
    std::string text = "<color=#FF0000><size=26>{0}</size></color>";
    // The price is read at the moment of the call, so a bid has to be added before its line is put
    // together.
    Replace(text, "{0}", curGold.TokenCountText());
    return text;
}

std::string AuctionModel::SplicingPlacardContent(const TolvaneConfig::LinesDefine& line) const {
    std::string text = line.LineEntry;
    Replace(text, "{0}", PriceText());
    return text;
}

const TolvaneConfig::LinesDefine* AuctionModel::RandomLine(const Lines& lines) const {
    if (lines.empty()) return nullptr;
    // The size is passed as the upper bound, which relies on RandomInt leaving that bound out.
    return lines[static_cast<std::size_t>(RandomUtil::RandomInt(0, static_cast<int>(lines.size())))];
}

void AuctionModel::SetCurEnterprise(const Enterprise& e) {
    // Timers of an earlier auction are stopped first; otherwise they could bid or end the sale in
    // the new one.
    StopAll();
    // One roll is kept for the whole auction; PlayerNormalBid compares it with configRandom to
    // decide whether the bidders return past their limit.
    endCallRandom = RandomUtil::RandomFloat(0, 1);
    _playerSayState = PlayerSayState::None;
    entId = e.entId;
    enterprise = &e;
    PlayerBid = NPCEnd = isNPCLast = false;
    // Nobody holds the price before the first bid: a hammer then buys nothing.
    curBidder = nullptr;
    CalculatePrice();
    StartAuctionDialog();
}

// The prices are shares of what the enterprise yields in total. With 100 gold a time and 10 times
// the total is 1000; a step ratio of 0.05 makes a bid 50, a lower share of 0.5 opens at 500, and a
// drawn share of 0.9 makes the bidders' limit 900, reached after eight bids. Without a row all of
// these are zero.
void AuctionModel::CalculatePrice() {
    const auto* row = enterprise ? enterprise->enterpriseDefine : nullptr;
    TokenNum total("0");
    if (row) total = TokenNum(std::string_view(row->createGold)) * row->createTime;
    const float step = MerchantsController::HasInstance() && MerchantsController::Instance().uiMerchantsModel
                           ? MerchantsController::Instance().uiMerchantsModel->singleBidRatio
                           : 0.0f;
    singleBid = total * step;
    reservePrice = total * (row ? row->BidPriceLower : 0.0f);
    adsBidLowerToken = total * (row ? row->AdsBidPriceLower : 0.0f);
    const float r = row ? RandomUtil::RandomFloat(row->BidPricelimit.Min, row->BidPricelimit.Max) : 0.0f;
    highPrice = total * r;
    curGold = reservePrice;
    MerchantsController::Instance().RefreshCurEntPrice();
}

void AuctionModel::StartAuctionDialog() {
    startIndex = 0;
    curAuctionState = AuctionState::AuctionStart;
    // Despite its name this is a number of lines; reciprocalTime is one too, but it also serves as
    // the countdown's seconds.
    startTime = static_cast<int>(auctionStartLines.size());
    reciprocalTime = static_cast<int>(auctionReciprocalLines.size());
    EndOfOpeningRemarks();
}

void AuctionModel::EndOfOpeningRemarks() {
    // Giving up during the opening changes the state, and this test then breaks the chain.
    if (curAuctionState != AuctionState::AuctionStart) return;
    if (_auctioneer) _auctioneer->ResetDialog();
    // Each line's callback calls this method again, so three lines take four calls, the last of
    // which opens the bidding. Without an auctioneer the bidding opens at once.
    if (startIndex < startTime && _auctioneer) {
        const auto* line = auctionStartLines[static_cast<std::size_t>(startIndex++)];
        _auctioneer->Say(*line, SplicingPlacardContent(*line), [this] { EndOfOpeningRemarks(); });
        return;
    }
    OnStartDialogEnd();
}

void AuctionModel::OnStartDialogEnd() {
    curAuctionState = AuctionState::Auctioning;
    MerchantsController::Instance().RefreshKickState(true);
    StartNPCHolding();
    StartAuctionEndTimer();
}

void AuctionModel::StartNPCHolding() {
    // Once the price has reached their limit, the bidders stop until the counter call clears this
    // flag.
    if (NPCEnd) return;
    const float d = RandomUtil::RandomFloat(auctionInterval.Min, auctionInterval.Max);
    // Cancelling first keeps at most one random bid waiting.
    Timer::Cancel(randomBidderTimer);
    randomBidderTimer = timers_.Add(Timer::Register(d, [this] { NPCHoldingACard(); }));
}

void AuctionModel::HideEndTimer() { MerchantsController::Instance().HideEndTimer(); }

// Starts the wait for silence from its full length and drops a countdown or final second already
// running, so a bid made late in the sale reopens it.
void AuctionModel::StartAuctionEndTimer() {
    if (curAuctionState == AuctionState::AuctionEnd) return;
    Timer::Cancel(auctionEndTimer);
    auctionEndTimer = timers_.Add(Timer::Register(static_cast<float>(auctionEndTime), [this] { OnPauseAuction(); }));
    Timer::Cancel(reciprocalTimer);
    Timer::Cancel(endTimer);
    HideEndTimer();
}

// The timers keep their remaining time here, so a kick can let them go on where they stood;
// StopAuctionEndTimer ends them instead.
void AuctionModel::PauseAuctionEndTimer() {
    Timer::Pause(auctionEndTimer);
    Timer::Pause(reciprocalTimer);
    Timer::Pause(endTimer);
    HideEndTimer();
}

void AuctionModel::ResumeAuctionEndTimer() {
    Timer::Resume(auctionEndTimer);
    Timer::Resume(reciprocalTimer);
    Timer::Resume(endTimer);
}

void AuctionModel::StopAuctionEndTimer() {
    Timer::Cancel(auctionEndTimer);
    Timer::Cancel(reciprocalTimer);
    Timer::Cancel(endTimer);
    HideEndTimer();
}

void AuctionModel::NPCHoldingACard() {
    if (curAuctionState == AuctionState::AuctionEnd) return;
    if (_bidders.empty()) {
        Timer::Cancel(randomBidderTimer);
        return;
    }
    if (!RandomBidder()) return;  // the next player bid starts them again
    // This must run before curBidder changes, since it clears the dialog of the one who held the
    // price until now. It also raises the price that the new line will quote.
    ResetRelatedInformation();
    curAuctionState = AuctionState::Auctioning;
    curBidder = randomBidder;
    const Lines* kind = randomBidder->linesType == LinesType::BidderDialogue_0   ? &bidderLines_0
                        : randomBidder->linesType == LinesType::BidderDialogue_1 ? &bidderLines_1
                        : randomBidder->linesType == LinesType::BidderDialogue_2 ? &bidderLines_2
                                                                                 : nullptr;
    const auto* line = kind ? RandomLine(*kind) : nullptr;
    if (!line) {
        Framework::MyLog::LogError("竞拍者的台词类型没有台词");
        return;
    }
    CallOtherSurprise(randomBidder);
    randomBidder->Say(*line, SplicingPlacardContent(*line), [this] { NPCSayCallBack(); });
}

bool AuctionModel::RandomBidder() {
    std::vector<Bidder*> candidates;
    // The holder of the price is left out, so nobody outbids himself. A single remaining bidder
    // who already holds the price gives no candidate.
    for (auto* b : _bidders)
        if (b != curBidder) candidates.push_back(b);
    if (candidates.empty()) return false;
    randomBidder = candidates[static_cast<std::size_t>(RandomUtil::RandomInt(0, static_cast<int>(candidates.size())))];
    return true;
}

void AuctionModel::ResetRelatedInformation() {
    Timer::Cancel(randomBidderTimer);
    if (curBidder) curBidder->ResetDialog();
    PauseAuctionEndTimer();
    Bid();
    // The limit is judged after the price has risen, so the bid that reaches it already counts.
    EndNPCTimerJudgment();
}

void AuctionModel::Bid() {
    curGold = curGold + singleBid;
    MerchantsController::Instance().RefreshCurEntPrice();
}

void AuctionModel::EndNPCTimerJudgment() {
    if (curGold >= highPrice && !NPCEnd) {
        Timer::Cancel(randomBidderTimer);
        // PlayerNormalBid sets this to true again after the judgement. So a player's bid that
        // reaches the limit leads straight to the countdown, while a bidder's leaves the player
        // the full waiting time to answer.
        PlayerBid = false;
        NPCEnd = true;
    }
}

void AuctionModel::CallOtherSurprise(Bidder* except) {
    if (player && player != except) player->SetSurpriseAnimation();
    for (auto* b : _bidders)
        if (b != except) b->SetSurpriseAnimation();
}

void AuctionModel::CallOtherNormal() {
    if (player && player != curBidder) player->SetNormalAnimation();
    for (auto* b : _bidders)
        if (b != curBidder) b->SetNormalAnimation();
}

void AuctionModel::NPCSayCallBack() {
    if (curAuctionState == AuctionState::AuctionEnd) return;
    CallOtherNormal();
    RelatedInformationRestart();
}

// In general a finished bid restarts the waiting time. Only when the bidders are done and the
// player made the last bid is there nobody to wait for, and the countdown begins at once.
void AuctionModel::RelatedInformationRestart() {
    StartNPCHolding();
    if (!(NPCEnd && PlayerBid)) {
        StartAuctionEndTimer();
    } else if (curAuctionState != AuctionState::AuctionEnd) {
        // The state must change first, because StartAuctionReciprocal refuses to count down while
        // it is Auctioning.
        curAuctionState = AuctionState::AuctionComingEnd;
        StartAuctionReciprocal();
    }
}

void AuctionModel::PlayerNormalBid() {
    // Bids are taken during the countdown and its last second too, but not while the player's
    // previous line is still being spoken.
    if (curAuctionState == AuctionState::AuctionEnd || curAuctionState == AuctionState::AuctionStart ||
        _playerSayState == PlayerSayState::Saying)
        return;
    // A bid the player's gold does not cover is not made.
    const auto* wallet = Framework::SystemControl::Get<PlayerSystem>();
    // The gold must cover the price after the bid: at 500 with a step of 50 the player needs 550.
    // It is only compared here, not spent.
    if (!wallet || wallet->GetGold() < curGold + singleBid) {
        Framework::Message::Push(Framework::Localization::Get("GoldShortage"));
        return;
    }
    curAuctionState = AuctionState::Auctioning;
    ResetRelatedInformation();
    // The call above has only paused these timers; ending them prevents an old countdown from
    // going on beside the new one.
    StopAuctionEndTimer();
    CallOtherSurprise(player);
    PlayerBid = true;
    curBidder = player;
    // This is set before speaking because PlaySayCallBack clears it, and without a line that
    // happens immediately.
    _playerSayState = PlayerSayState::Saying;
    if (const auto* line = RandomLine(playerDialogueLines); line && player) {
        player->Say(*line, SplicingPlacardContent(*line), [this] { PlaySayCallBack(); });
    } else {
        PlaySayCallBack();
    }
    // The bidders may come back once in an auction. With configRandom 0.3, a roll of 0.2 lets them
    // return and 0.5 does not. Clearing NPCEnd allows one more bid; as the price is already at the
    // limit, that bid sets the flag again, and isNPCLast rules out another return.
    if (NPCEnd && !isNPCLast) {
        isNPCLast = true;
        if (endCallRandom <= configRandom) {
            Timer::Cancel(counterCallTimer);
            counterCallTimer = timers_.Add(Timer::Register(1.5f, [this] {
                if (curAuctionState == AuctionState::AuctionEnd) return;
                NPCEnd = false;
                StartNPCHolding();
            }));
        }
    }
}

void AuctionModel::PlaySayCallBack() {
    // The player is freed to bid before the state is tested, so the speaking mark does not outlast
    // the speech.
    _playerSayState = PlayerSayState::None;
    if (curAuctionState == AuctionState::AuctionEnd) return;
    CallOtherNormal();
    RelatedInformationRestart();
}

// Reached when the waiting time has passed without a bid; it starts the countdown rather than
// pausing anything.
void AuctionModel::OnPauseAuction() {
    if (curAuctionState == AuctionState::AuctionEnd) return;
    curAuctionState = AuctionState::AuctionComingEnd;
    StartAuctionReciprocal();
}

void AuctionModel::StartAuctionReciprocal() {
    if (curAuctionState == AuctionState::AuctionEnd || curAuctionState == AuctionState::Auctioning) {
        Timer::Cancel(reciprocalTimer);
        HideEndTimer();
        return;
    }
    // The countdown lasts one second for each line, so three lines make three seconds.
    reciprocalTime = static_cast<int>(auctionReciprocalLines.size());
    Timer::Cancel(reciprocalTimer);
    HideEndTimer();
    indexReciprocal = 0;
    reciprocalTimer = timers_.Add(Timer::RegisterInterval(
        static_cast<float>(reciprocalTime), [this] { OnReciprocalEnd(); }, 1.0f, [this] { OnReciprocalInterval(); }));
    MerchantsController::Instance().RefreshEndTimer(1.0f, reciprocalTime, false);
}

void AuctionModel::OnReciprocalInterval() {
    if (reciprocalTime <= 0) return;
    // An extra tick repeats the last line instead of running past the end; the test above keeps an
    // empty list from giving index -1.
    const int i = std::min(indexReciprocal, reciprocalTime - 1);
    const auto* line = auctionReciprocalLines[static_cast<std::size_t>(i)];
    if (_auctioneer) _auctioneer->Say(*line, SplicingPlacardContent(*line), nullptr);
    ++indexReciprocal;
    const float ratio = reciprocalTimer ? reciprocalTimer->GetRatioRemaining() : 0.0f;
    // Rounding up shows 2 while 1.2 seconds remain, so zero appears only when the time is over.
    const int seconds = reciprocalTimer ? static_cast<int>(std::ceil(reciprocalTimer->GetTimeRemaining())) : 0;
    MerchantsController::Instance().RefreshEndTimer(ratio, seconds, true);
}

void AuctionModel::OnReciprocalEnd() {
    // A bid that came in meanwhile has put the auction back to Auctioning, and the sale must not
    // close.
    if (curAuctionState == AuctionState::Auctioning) {
        Timer::Cancel(endTimer);
        return;
    }
    HideEndTimer();
    Timer::Cancel(endTimer);
    // The hammer falls a second later, and until then a bid can still cancel this timer.
    endTimer = timers_.Add(Timer::Register(1.0f, [this] { OnEndAuction(); }));
}

void AuctionModel::OnEndAuction() {
    if (curAuctionState == AuctionState::AuctionEnd) return;
    // The state is set before the closing line, so callbacks still on their way return early and
    // the sale ends only once.
    curAuctionState = AuctionState::AuctionEnd;
    Timer::Cancel(randomBidderTimer);
    Timer::Cancel(counterCallTimer);
    const bool playerWins = curBidder && curBidder == player;
    const int won = entId;
    // The closure carries copies of the outcome and the enterprise's id, because it may run only
    // after the auctioneer has spoken and should not depend on this object then.
    auto finish = [playerWins, won] {
        MerchantsController::Instance().CloseAuctionView();
        if (playerWins) MerchantsController::Instance().AuctionEnd(won);
    };
    const auto* line = RandomLine(auctionEndLines);
    if (line && _auctioneer) {
        _auctioneer->Say(*line, SplicingPlacardContent(*line), finish);
    } else {
        finish();
    }
}

// Ends the auction without a closing line and without calling AuctionEnd, so nothing is won even
// if the player holds the price.
void AuctionModel::GiveUpGame() {
    Timer::Cancel(randomBidderTimer);
    Timer::Cancel(counterCallTimer);
    StopAuctionEndTimer();
    curAuctionState = AuctionState::AuctionEnd;
}

bool AuctionModel::RemoveBidder() {
    // The state and the empty list are checked before the card is consumed, so a kick that cannot
    // happen costs no card.
    if (curAuctionState == AuctionState::AuctionEnd || curAuctionState == AuctionState::AuctionStart ||
        _bidders.empty())
        return false;
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    if (!wallet || !wallet->ConsumeKickCard(1)) {
        Framework::Message::Push(Framework::Localization::Get("NoKickCard"));
        return false;
    }
    curAuctionState = AuctionState::AuctionKick;
    const int index = RandomUtil::RandomInt(0, static_cast<int>(_bidders.size()));
    Bidder* gone = _bidders[static_cast<std::size_t>(index)];
    // The bidder leaves the list at once, so he cannot be drawn for a new bid while he is still
    // walking out.
    _bidders.erase(_bidders.begin() + index);
    gone->LeaveTheAuction([this, gone] { KickingTimeout(gone); });
    return true;
}

void AuctionModel::KickingTimeout(Bidder* bidder) {
    if (curAuctionState == AuctionState::AuctionEnd) return;
    // The sale stands still while the kick is played, and kickingEndsRestart lets the timers go on
    // with the time they had left.
    Timer::Pause(randomBidderTimer);
    PauseAuctionEndTimer();
    MerchantsController::Instance().PlayKick(bidder, [this] { kickingEndsRestart(); });
}

void AuctionModel::kickingEndsRestart() {
    if (curAuctionState == AuctionState::AuctionEnd) return;
    if (!_bidders.empty()) {
        Timer::Resume(randomBidderTimer);
        ResumeAuctionEndTimer();
        return;
    }
    curAuctionState = AuctionState::AuctionKickEnd;
    Timer::Cancel(randomBidderTimer);
    StopAuctionEndTimer();
    // With the last bidder gone, the player gets the enterprise at the present price without
    // bidding again. The state set above is not yet AuctionEnd, since OnEndAuction would then
    // return without closing the sale.
    curBidder = player;
    OnEndAuction();
}

}  // namespace Game
