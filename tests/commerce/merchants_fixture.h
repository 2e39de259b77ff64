#pragma once
// The fixture of the merchants tests: the village and the supervisors of SupervisorTest, the
// merchants installed and their building founded, the window manager up, a seeded random
// source, the charm's bonus and the reports to the charms and the daily tasks recorded.
#include <map>
#include <string>

#include "commerce/merchants/merchants_controller.h"
#include "framework/ui/my_button.h"
#include "tests/supervisors/supervisor_fixture.h"

namespace Game::testing {

class MerchantsTest : public SupervisorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Founds the merchants building (rank 40001 unless told) as the end of a founding does.
    void FoundMerchants(int buildingId = 40001);
    // Saves as on quit and starts again on the same data folder (the village reloads the
    // building); the offline seconds the clock reports are `offlineSeconds`.
    void RestartMerchants(int offlineSeconds = 0);

    static MerchantsController& Control() { return MerchantsController::Instance(); }
    static UIMerchantsModel& Model() { return *MerchantsController::Instance().uiMerchantsModel; }
    static AuctionModel& Auction() { return *MerchantsController::Instance().auctionModel; }
    // The gold an enterprise's row produces in one second.
    static TokenNum PerSecond(int entId);
    // Amounts equal to the digits an amount keeps (sums of many seconds round a little).
    static bool Same(const TokenNum& a, const TokenNum& b);
    // Lets the rewarded-video stand-in load its first video.
    static void LoadAd();
    static void Click(Framework::MyButton* button);
    // A full-screen node where the business hub would host its pages.
    static engine::Node* HubContent();

    int auctionTasks = 0;                      // daily-task reports of an auction won
    std::map<std::string, float> clipLengths;  // voice clips the auction lines play
};

}  // namespace Game::testing
