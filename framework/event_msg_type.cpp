/*
 * Turns an event kind into readable text by using its number as an index into a fixed table of
 * names. The event bus puts this text into its exception messages.
 */
#include "framework/event_msg_type.h"

namespace Framework {
namespace {

// Position is the only link to the enum, so the order must follow its values: kNames[11] is
// "SpvsrSkinChanged" because that kind is 11. Too many names fail to compile, but too few leave
// null pointers at the end, which cannot be turned into a std::string.
constexpr const char* kNames[kEventMsgTypeCount] = {
    "GoldChange",
    "DiamondChange",
    "GDPChange",
    "ItemChange",
    "TitleChange",
    "IncomeChange",
    "NextDayNotify",
    "GamePause",
    "CounterSystemRefresh",
    "CommitteeUpgrade",
    "SpvsrWorkChanged",
    "SpvsrSkinChanged",
    "SpvsrSkinUnlocked",
    "SpvsrTimerRenew",
    "UnlockHiddenSpvsr",
    "PlayerDataChanged",
    "AIDataChanged",
    "PlayerPreLoadSlider",
    "PlayerSlider",
    "BeautyContestOver",
    "AISlider",
    "AIPreSlider",
    "ProductBuildingUnlock",
    "ProductBuildingUpgrade",
    "FunctionBuidlingUpgrade",
    "ClickedEvent",
    "BackGroundMove",
    "BuildingTransition",
    "UFOEnd",
    "LivePropsChange",
    "PlotTalkEnd",
    "GameInitDone",
    "EcomRefreshSpecialty",
    "SpvrUpRefreshPbGold",
    "NewBuilding",
    "UnlockLuckDraw",
    "CharmCityStartTimeInterval",
    "LuckDrawInterval",
    "PKID",
    "EcomBuilding",
    "MerchantBuilding",
    "TaskRedPoint",
    "HideTaskRedPoint",
    "BuildTowerRedPoint",
    "ChapterChanged",
    "RaffleChanged",
    "SpvsrActive",
    "TutorialStatus",
    "BuffTimeRefresh",
    "IslandProp",
    "IslandFragment",
    "IslandUpgrade",
    "TowerBuilding",
    "IntegralChange",
    "RankChange",
    "ChallengeNumChange",
    "FindHideTaskItem",
    "MerEntTimeRefresh",
    "MerEntTimeEnd",
    "KickCardChange",
    "MerEntSupRefresh",
    "AdsPlayFailed",
    "AdsGetRewardsSuccess",
    "SpvsrEnterpriseChanged",
    "MerchantsAcceleratedAdsNumUpdate",
};

}  // namespace

std::string ToString(EventMsgType type) {
    const int i = static_cast<int>(type);
    // Must come before the lookup, since a cast can put any int in the enum: 65 gives "65" and -1
    // gives "-1".
    if (i < 0 || i >= kEventMsgTypeCount) return std::to_string(i);
    return kNames[i];
}

}  // namespace Framework
