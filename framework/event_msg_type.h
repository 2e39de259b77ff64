#pragma once
// The kinds of event that travel the event bus, each bound to one listener signature.
// Every kind is heard with CallBack<> (no arguments) except those marked with their arguments.
#include <string>

namespace Framework {

enum class EventMsgType : int {
    GoldChange = 0,
    DiamondChange = 1,
    GDPChange = 2,
    ItemChange = 3,
    TitleChange = 4,
    IncomeChange = 5,
    NextDayNotify = 6,
    GamePause = 7,
    CounterSystemRefresh = 8,
    CommitteeUpgrade = 9,
    SpvsrWorkChanged = 10,
    SpvsrSkinChanged = 11,  // int
    SpvsrSkinUnlocked = 12,
    SpvsrTimerRenew = 13,
    UnlockHiddenSpvsr = 14,
    PlayerDataChanged = 15,
    AIDataChanged = 16,
    PlayerPreLoadSlider = 17,
    PlayerSlider = 18,
    BeautyContestOver = 19,
    AISlider = 20,
    AIPreSlider = 21,
    ProductBuildingUnlock = 22,
    ProductBuildingUpgrade = 23,
    FunctionBuidlingUpgrade = 24,
    ClickedEvent = 25,        // bool
    BackGroundMove = 26,      // bool
    BuildingTransition = 27,  // int
    UFOEnd = 28,
    LivePropsChange = 29,
    PlotTalkEnd = 30,
    GameInitDone = 31,
    EcomRefreshSpecialty = 32,
    SpvrUpRefreshPbGold = 33,  // int
    NewBuilding = 34,          // int
    UnlockLuckDraw = 35,
    CharmCityStartTimeInterval = 36,  // int
    LuckDrawInterval = 37,            // int
    PKID = 38,                        // CharmCityPlayerData (the chosen opponent)
    EcomBuilding = 39,
    MerchantBuilding = 40,
    TaskRedPoint = 41,
    HideTaskRedPoint = 42,
    BuildTowerRedPoint = 43,
    ChapterChanged = 44,
    RaffleChanged = 45,
    SpvsrActive = 46,
    TutorialStatus = 47,  // bool
    BuffTimeRefresh = 48,
    IslandProp = 49,
    IslandFragment = 50,
    IslandUpgrade = 51,
    TowerBuilding = 52,       // float, float
    IntegralChange = 53,      // int
    RankChange = 54,          // int
    ChallengeNumChange = 55,  // int
    FindHideTaskItem = 56,
    MerEntTimeRefresh = 57,  // int
    MerEntTimeEnd = 58,      // int
    KickCardChange = 59,
    MerEntSupRefresh = 60,  // int
    AdsPlayFailed = 61,     // AdsType (the placement whose video failed)
    AdsGetRewardsSuccess = 62,
    SpvsrEnterpriseChanged = 63,
    MerchantsAcceleratedAdsNumUpdate = 64,
};

inline constexpr int kEventMsgTypeCount = 65;

// The kind's name, as written above ("GoldChange"); the number for a value outside the list.
std::string ToString(EventMsgType type);

}  // namespace Framework
