#pragma once
// The e-commerce tests: the player services with the game server in-process, the village
// started as start-up does with the e-commerce feature installed, two product buildings, and
// the e-commerce building founded at its first rank.
#include <string>

#include "commerce/ecom/ecom_controller.h"
#include "commerce/ecom/ecom_model.h"
#include "framework/ui/my_button.h"
#include "tests/player/services_fixture.h"

namespace Game::testing {

class EComTest : public ServicesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static EcomModel& Model() { return *EComController::Instance().ecomModel; }
    static void SetGold(std::string_view amount);
    static TokenNum GoldAmount();
    static int Held(int specialtyId);
    // Founds the e-commerce building as the end of its founding does.
    static void FoundEcom();
    // Steps until the model has heard the server about the lives left.
    void WaitForLives(int times);
    // The server's clock moves `days` days on.
    void MoveServerDays(int days);
    static void Tap(Framework::MyButton* button);

    std::int64_t serverNowMs_ = 0;
};

}  // namespace Game::testing
