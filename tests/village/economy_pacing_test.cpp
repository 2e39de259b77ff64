// The default economy played by a greedy player over the village's own rules: the first guide
// chain's foundings are affordable when it asks for them, the first ranks come within minutes,
// and the later ones take days of sessions with offline revenue between them. Gold flows in by
// whole seconds of the buildings' output (as collecting often and offline revenue pay it), not
// by stepping the frame loop, so weeks of play take a moment.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "config/config_helper.h"
#include "framework/system_control.h"
#include "player/stage_property_system.h"
#include "tests/village/village_fixture.h"
#include "village/back_ground_controller.h"
#include "village/building_controller.h"
#include "village/committee_model.h"
#include "village/product_building_model.h"

namespace Game::testing {
namespace {

class EconomyPacingTest : public VillageTest {
protected:
    static BuildingController& Registry() { return BuildingController::Instance(); }
    static StagePropertySystem& Wallet() { return *Framework::SystemControl::Get<StagePropertySystem>(); }
    static const TolvaneConfig::TableConfig& Tables() { return *TolvaneConfig::ConfigHelper::tableConfig(); }

    int Rank() const { return Registry().committeeModel->level; }

    // Founds (slot building id) or raises (type id) the building when the rules allow it now.
    bool Found(int buildingId) {
        if (!Registry().NewOrUpgradeBuild(buildingId, 0, false)) return false;
        Wallet().ConsumeGold(TokenNum(Registry().GetBuildCost(buildingId, 1)));
        BackGroundController::Instance().NewBuildpb(buildingId, 1);
        return true;
    }
    bool Raise(int typeId) {
        auto* model = Registry().GetPbModelByTypeIdQuiet(typeId);
        return model && Registry().NewOrUpgradeBuild(model->buildid, model->level, false) &&
               Registry().BuildUpgrade(model->buildid);
    }

    // The price of the next step of a product slot: its founding, or its next level.
    std::optional<TokenNum> NextPrice(int slotBuildingId) const {
        const int type = Registry().GetBuildTypeIdById(slotBuildingId);
        auto* model = Registry().GetPbModelByTypeIdQuiet(type);
        const int buildId = model ? model->buildid : slotBuildingId;
        const int level = model ? model->level : 0;
        if (!Registry().NewOrUpgradeBuild(buildId, level, false)) return std::nullopt;
        const auto* row = Registry().GetPbLevelDefineByTypeId(type, level + 1);
        return row ? std::optional<TokenNum>(TokenNum(std::string_view(row->cost))) : std::nullopt;
    }

    // One decision: rise the committee when it can, else the cheapest step it can pay.
    bool Act() {
        auto& committee = *Registry().committeeModel;
        if (committee.GoldIsViewUpgradeBtn(false) && Registry().BuildUpgrade(committee.buildid)) {
            rankAt.emplace(Rank(), now);
            return true;
        }
        int best = 0;
        std::optional<TokenNum> bestPrice;
        for (const auto& slot : Tables().BuildingInitInfo) {
            const auto* row = Tables().GetBuildingByid(slot.ID);
            if (!row || row->type != TolvaneConfig::BuildingType::Product) continue;
            if (auto price = NextPrice(slot.ID); price && (!bestPrice || *price < *bestPrice))
                best = slot.ID, bestPrice = price;
        }
        if (!bestPrice) return false;
        const int type = Registry().GetBuildTypeIdById(best);
        return Registry().GetPbModelByTypeIdQuiet(type) ? Raise(type) : Found(best);
    }

    // Plays `seconds`, earning by 5-second steps and acting after each.
    void Play(double seconds) {
        for (double end = now + seconds; now < end; now += 5) {
            Wallet().AddGold(Registry().GetCurPBGold(5));
            for (int i = 0; i < 200 && Act(); ++i) {
            }
        }
    }
    // Away: the offline revenue of up to its longest time.
    void Away(double seconds) {
        const int paid = static_cast<int>(
            std::min<double>(seconds, Tables().GetAdvertiseByid(TolvaneConfig::AdsInfoType::Offline)->Arg2));
        Wallet().AddGold(Registry().GetCurPBGold(paid));
        now += seconds;
    }

    double now = 0;
    std::map<int, double> rankAt{{1, 0}};
};

TEST_F(EconomyPacingTest, TheFirstRanksComeInMinutesAndTheLastOnesOverDays) {
    SetGold("200");
    SetGdp("0");
    // The first milestone talk's rewards, then the first guide chain's foundings and upgrade, each
    // affordable the moment the guide asks for it.
    Wallet().AddItem(Tables().SceneUnlockTalk.front().rewardList);
    ASSERT_TRUE(Found(11001));
    ASSERT_TRUE(Raise(11000));
    for (int slot : {12001, 13001, 14001}) ASSERT_TRUE(Found(slot)) << slot;

    Play(15 * 60);
    EXPECT_GE(Registry().GetCurUnlockPbNum(), 3);
    EXPECT_GE(Rank(), 2) << "the second rank within 15 minutes";
    Play(30 * 60);
    EXPECT_GE(Rank(), 3) << "the third rank within 45 minutes";
    Play(75 * 60);
    EXPECT_GE(Rank(), 4) << "the fourth rank within 2 hours";

    // Then three half-hour sessions a day, with the nights away. Living on the buildings alone
    // (no merchants, lives or policies, which a real player adds), every rank still comes within
    // two months.
    const int last = Registry().committeeLvMax;
    for (int day = 0; day < 60 && Rank() < last; ++day) {
        for (double away : {4 * 3600.0, 4 * 3600.0, 12 * 3600.0}) {
            Play(30 * 60);
            Away(away);
        }
    }
    for (const auto& [rank, at] : rankAt) std::printf("rank %d at %.1f h\n", rank, at / 3600);
    ASSERT_EQ(Rank(), last) << "every rank is reachable";
    EXPECT_GE(rankAt[last], 3 * 86400.0) << "the last rank takes days of play";
    EXPECT_GE(rankAt[5], 2 * 3600.0);
}

}  // namespace
}  // namespace Game::testing
