#pragma once
// Where a rewarded video is shown from; the argument of the AdsPlayFailed event.
namespace Game {

enum class AdsType : int {
    MerchantsRefreshEnterpriseData = 0,
    MerchantsEnterpriseSpeedUp = 1,
    MerchantsRecoverDamage = 2,
    BeautyAddCount = 3,
    BeautyContestIncreasePopularity = 4,
    GiftPacks = 5,
    CharmCityAddCount = 6,
    LiveCommerce = 7,
    EcomRecoverDamage = 8,
    EcomAddCount = 9,
    EcomIncreaseWarehouseCapacity = 10,
    EcomRefreshspecialty = 11,
    LuckDrawGetRaffle = 12,
    OfflineRevenue = 13,
    FlashingAds = 14,
    SuperAds = 15,
    // The placements of the shared reward window's double button.
    TaskBigBox = 16,
    ChallengeRewards = 17,
    LuckDrawRewards = 18,
    CharmCityRewards = 19,
    CharmCityIntegral = 20,
    PVERewards = 21,
    IsLandGold = 22,
    PiecesOfSwimsuit = 23,
    BuildingTransfer = 24,
};

}  // namespace Game
