#include "tests/commerce/ecom_fixture.h"

#include "commerce/commerce_install.h"
#include "engine/core/random.h"
#include "engine/ui/ui_event.h"
#include "framework/localization.h"
#include "framework/system_control.h"
#include "player/player_system.h"
#include "server/server_time.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/village_hooks.h"
#include "village/village_startup.h"

namespace Game::testing {

void EComTest::SetUp() {
    ServicesTest::SetUp();
    engine::Random::Seed(7);
    StartGameServer();
    serverNowMs_ = GameServer::SystemNowMs();
    Server().SetNowMs(serverNowMs_);
    InstallVillage();
    InstallCommerce();
    Framework::Localization::Clear();
    Framework::Localization().LoadChinseTxt();
    BackGroundController::Instance().BackgroundInit();
    BuildingController::Instance().Init();
    // Wheat (specialty 11015 at its first stage) and the orchard (11016).
    BackGroundController::Instance().NewBuildpb(11001, 1);
    BackGroundController::Instance().NewBuildpb(12001, 1);
    FoundEcom();
    WaitForLives(3);
}

void EComTest::TearDown() { ServicesTest::TearDown(); }

void EComTest::FoundEcom() {
    auto& registry = BuildingController::Instance();
    if (!registry.eComBuildingModel)
        BackGroundController::Instance().NewFunctionBuilding(*registry.GetBuildingDefine(30001));
}

void EComTest::SetGold(std::string_view amount) {
    Framework::SystemControl::Get<PlayerSystem>()->Player().goldNum = TokenNum(amount);
}

TokenNum EComTest::GoldAmount() { return Framework::SystemControl::Get<PlayerSystem>()->GetGold(); }

int EComTest::Held(int specialtyId) {
    auto& stock = Framework::SystemControl::Get<PlayerSystem>()->Player().SpecialtyItemDic;
    auto it = stock.find(specialtyId);
    return it == stock.end() ? 0 : it->second.Num;
}

void EComTest::WaitForLives(int times) {
    // The spend of a live is not awaited, so the count asked with it may still be the old one:
    // ask again now and then, as the panel does whenever it is shown.
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (++frames % 30 == 0) Model().GetLiveTimes();
            return Model().LiveTimes == times;
        },
        std::chrono::seconds(5)))
        << "lives " << Model().LiveTimes;
    StepFrames(2);  // the countdown starts one frame after the reply
}

void EComTest::MoveServerDays(int days) {
    serverNowMs_ += std::int64_t{days} * 24 * 3600 * 1000;
    Server().SetNowMs(serverNowMs_);
}

void EComTest::Tap(Framework::MyButton* button) {
    ASSERT_NE(button, nullptr);
    if (!button->IsClickable()) return;
    engine::PointerEventData e;
    button->OnPointerClick(e);
}

}  // namespace Game::testing
