#pragma once
// One enterprise auction against computer bidders. The auctioneer opens with its lines; the
// computer bidders then raise the price one step at a time, at random intervals, until it reaches
// a ceiling drawn for this auction; the player raises by the same step. When nobody bids for the
// end time the auctioneer counts down one line a second and the hammer falls: the last bidder
// wins. The player may give up, or spend a kick card to send a random computer bidder away (the
// last one gone, the player wins at once). Once per auction, by chance, the computer bidders make
// one more bid after the player has outbid their ceiling.
//
// Timing follows the lines' voice lengths (UIBasePeople::PlayVoice) and the engine's seeded
// random source; every timer counts game time.
#include <memory>
#include <vector>

#include "commerce/merchants/enterprise.h"
#include "commerce/merchants/ui_base_people.h"
#include "config/records_services.h"
#include "config/records_shared.h"
#include "framework/timer.h"
#include "player/token_num.h"

namespace Game {

enum class AuctionState {
    AuctionStart = 0,
    Auctioning = 1,
    AuctionComingEnd = 2,
    AuctionReciprocal = 3,
    AuctionEnd = 4,
    AuctionKick = 5,
    AuctionKickEnd = 6,
    AuctionAdsEnd = 7,
};

enum class PlayerSayState { None = 0, Saying = 1 };

class AuctionModel {
public:
    using Lines = std::vector<const TolvaneConfig::LinesDefine*>;
    ~AuctionModel();

    Lines auctionStartLines, auctioningLines, auctionComingEndLines, auctionReciprocalLines, auctionEndLines;
    Lines bidderLines_0, bidderLines_1, bidderLines_2, playerDialogueLines, playerDialogueAdsLines;
    bool NPCEnd = false;
    bool isNPCLast = false;
    bool PlayerBid = false;
    int entId = 0;
    const Enterprise* enterprise = nullptr;
    AuctionState curAuctionState = AuctionState::AuctionEnd;
    PlayerSayState _playerSayState = PlayerSayState::None;
    TolvaneConfig::RangeFloatValue auctionInterval;
    int auctionEndTime = 0;
    int reciprocalTime = 0;
    TokenNum reservePrice, adsBidLowerToken, highPrice, curGold, singleBid;
    Bidder* curBidder = nullptr;
    std::vector<Bidder*> _bidders;
    Bidder* player = nullptr;
    Auctioneer* _auctioneer = nullptr;
    std::shared_ptr<Framework::Timer> randomBidderTimer, auctionEndTimer, reciprocalTimer, endTimer, counterCallTimer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it
    float endCallRandom = 0;
    float configRandom = 0;
    int startIndex = 0;
    int startTime = 0;
    int indexReciprocal = 0;
    Bidder* randomBidder = nullptr;

    void LoadInfo();
    void ResetBidder(std::vector<Bidder*> bidders, Bidder* playerFigure, Auctioneer* auctioneer);
    void SetCurEnterprise(const Enterprise& e);
    void PlayerNormalBid();
    // False when refused (outside its states, no bidder left, no kick card).
    bool RemoveBidder();
    void GiveUpGame();
    void KickingTimeout(Bidder* bidder);
    void kickingEndsRestart();
    // Every timer of the auction stops (the window went away).
    void StopAll();

    // The price text of the current price, and a line with it.
    std::string PriceText() const;
    std::string SplicingPlacardContent(const TolvaneConfig::LinesDefine& line) const;

private:
    void CalculatePrice();
    void StartAuctionDialog();
    void EndOfOpeningRemarks();
    void OnStartDialogEnd();
    void StartNPCHolding();
    void StartAuctionEndTimer();
    void PauseAuctionEndTimer();
    void ResumeAuctionEndTimer();
    void StopAuctionEndTimer();
    void NPCHoldingACard();
    bool RandomBidder();
    void ResetRelatedInformation();
    void Bid();
    void EndNPCTimerJudgment();
    void CallOtherSurprise(Bidder* except);
    void CallOtherNormal();
    void NPCSayCallBack();
    void RelatedInformationRestart();
    void PlaySayCallBack();
    void OnPauseAuction();
    void StartAuctionReciprocal();
    void OnReciprocalInterval();
    void OnReciprocalEnd();
    void OnEndAuction();
    const TolvaneConfig::LinesDefine* RandomLine(const Lines& lines) const;
    void HideEndTimer();
};

}  // namespace Game
