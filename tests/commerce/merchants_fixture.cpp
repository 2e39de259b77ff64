/*
 * Builds and tears down the world the merchants tests run in, on top of the supervisor fixture.
 * SetUp starts the base first, then installs supervisors and merchants, puts recording hooks in
 * place of the task report and the voice player, and brings the window manager up last. A test
 * then founds a building, steps time and clicks. A restart repeats the installs and the window
 * manager's start before it loads the enterprises.
 */
#include "tests/commerce/merchants_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "commerce/merchants/merchant_building_model.h"
#include "commerce/merchants/merchants_install.h"
#include "commerce/merchants/ui_base_people.h"
#include "config/config_helper.h"
#include "engine/core/random.h"
#include "engine/sdk/rewarded_video.h"
#include "engine/ui/ui_event.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_root.h"
#include "player/ads/ads_system.h"
#include "player/progress_ports.h"
#include "player/time_system.h"
#include "supervisors/supervisors_install.h"
#include "tests/support/charms.h"
#include "village/building_controller.h"

namespace Game::testing {

void MerchantsTest::SetUp() {
    SupervisorTest::SetUp();
    engine::Random::Seed(7);
    InstallSupervisors();
    InstallMerchants();
    test_support::StartCharms();
    ProgressPorts::Current().ReportTask = [this](int type) { auctionTasks += type == 2; };
    // A clip missing from clipLengths lasts 0 seconds, so a test lists just the clips whose length
    // matters to it.
    UIBasePeople::PlayVoice = [this](const std::string& name) {
        auto it = clipLengths.find(name);
        return it == clipLengths.end() ? 0.0f : it->second;
    };
    Framework::UIManager::Instance().Init();
    StepFrames(1);
}

void MerchantsTest::TearDown() {
    // The hook captures this fixture and outlives it as a static, so it is cleared before the
    // fixture goes.
    UIBasePeople::PlayVoice = nullptr;
    SupervisorTest::TearDown();
}

void MerchantsTest::FoundMerchants(int buildingId) {
    auto& registry = BuildingController::Instance();
    registry.merchantBuildingModel = std::make_unique<MerchantBuildingModel>(buildingId);
    Control().InitMerchantsModelCacheEntIdList();
}

void MerchantsTest::RestartMerchants(int offlineSeconds) {
    RestartSupervisors();
    InstallMerchants();
    Framework::UIManager::Instance().Init();
    // The offline time is set before the enterprises load, so that it is already in place when
    // they do.
    Framework::SystemControl::Get<TimeSystem>()->GetPlayerTime().IntervalTime = offlineSeconds;
    Control().InitMerchantsModelCacheEntIdList();
    Control().LoadAllEnterpriseInfo();
}

TokenNum MerchantsTest::PerSecond(int entId) {
    const auto* row = TolvaneConfig::ConfigHelper::tableConfig()->GetMerchantEnterpriseByid(entId);
    return TokenNum(std::string_view(row->createGold));
}

bool MerchantsTest::Same(const TokenNum& a, const TokenNum& b) {
    const double x = a.ToDouble(), y = b.ToDouble();
    // The tolerance grows with the larger amount: around 200000 a difference of about 2 passes.
    // The fixed 1e-6 lets two zeros, or amounts close to zero, compare equal.
    return std::abs(x - y) <= 1e-5 * std::max(std::abs(x), std::abs(y)) + 1e-6;
}

void MerchantsTest::LoadAd() {
    AdsSystem::Entry();
    StepSeconds(engine::sdk::RewardedVideo::Script().loadDelaySeconds + 0.1);
    ASSERT_TRUE(AdsSystem::Entry().IsReady());
}

void MerchantsTest::Click(Framework::MyButton* button) {
    // A failed assertion leaves this helper only; the calling test goes on.
    ASSERT_NE(button, nullptr);
    engine::PointerEventData e;
    button->OnPointerClick(e);
}

engine::Node* MerchantsTest::HubContent() {
    engine::Node* n = engine::Node::Create("hubContent", Framework::UIRoot::Instance()->normalRoot);
    n->rect().Stretch();
    return n;
}

}  // namespace Game::testing
