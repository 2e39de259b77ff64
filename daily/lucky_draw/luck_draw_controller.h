#pragma once
// The lucky draw: one lottery ticket buys one spin of the wheel. The prize is drawn when the spin
// starts; the highlight steps round the slots, faster for two passes and slower in the third until
// it stops on the drawn slot; the prize is then offered once in the reward pop-up. Tickets also
// come from a ticket video, limited by the server's counter 11 and followed by a cooldown.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records_services.h"
#include "daily/lucky_draw/luck_draw_model.h"
#include "engine/core/object.h"
#include "framework/base_controller.h"
#include "framework/timer.h"

namespace Game {

class UILuckDraw;

class LuckDrawController : public Framework::BaseController<LuckDrawController> {
public:
    ~LuckDrawController();
    void Init();

    // One frame of a running spin.
    void StartLuckDraw(float dt);
    void LuckDrawEnd();
    void GetRewards();
    void GetRaffleRewards();
    void OnIntervalCompleteOfLuckDraw(int timeStamp);

    // Asks the server how many ticket videos are left today.
    void RequestDrawsLeft();
    // The server granted a ticket video: its tickets are kept (paid for by the spend) until the
    // video has been watched, so a quit during the video offers them at the next start.
    void OnTicketVideoGranted(const std::optional<std::string>& webRequestData);
    // The ticket video was not watched to its end: nothing is owed for it.
    void OnTicketVideoFailed();

    // Whether a spin runs, ends or waits for its prize to be claimed: no new spin starts then.
    // The ticket is spent and the prize drawn: the prize is kept, with the spend, until the
    // pop-up's button takes it.
    void KeepPrize();
    // The ticket video's cooldown of `seconds` (none: 0), saved so that it runs on across a restart.
    void StartTicketCooldown(int seconds);
    bool Busy() const { return isStart || luckTimer != nullptr || prizeOffered; }
    int SlotCount() const;
    int TicketItemID() const;

    UILuckDraw* view() const;
    engine::Handle<UILuckDraw> uiLuckDraw;
    std::unique_ptr<LuckDrawModel> luckDrawModel;

    float timer = 0.1f;
    float originTimer = 0.3f;
    float timeInterval = 0.1f;
    float runTime = 0;
    int curRound = 0;
    int allRound = 2;
    int index = 0;
    bool isStart = false;
    bool isCountDown = true;
    bool prizeOffered = false;
    // The kept grant of the spin under way (its ticket is spent); 0: none.
    int prizeGrantId = 0;
    // The kept tickets of the ticket video under way (its counter is spent); 0: none.
    int ticketGrantId = 0;
    std::vector<TolvaneConfig::RewardItem> raffleRewardLst;
    const TolvaneConfig::AdvertiseDefine* adsCfg = nullptr;
    std::shared_ptr<Framework::Timer> luckTimer;
    std::shared_ptr<Framework::Timer> luckDrawTimer;
    Framework::TimerScope timers_;  // ends the timers above with this object: their callbacks reach into it

private:
    void AfterClaim(bool doubled);
};

}  // namespace Game
