/*
 * Declares enums and the records that pair their values with settings, such as a RequestType with
 * an address and an API version. Two module enums live side by side: RedDotDefine uses ModuleType
 * and ModulesDefine uses FucntionModuleType, and equal names have different numbers in them
 * (LuckyDraw is 1 and 7, BeautyContest is 12 and 2), so a number must not be carried from one to
 * the other. TutorialConfigDefine holds a whole TutorialForm by value, which is why that record is
 * declared before it. None is 0 in three enums here but 5 in TutorialShowType, where 0 is Hand.
 */
#pragma once
// Records of the framework and the player services: server requests, ad places, sounds, effects,
// help texts, badges, modules, analytics events, titles, counters, tutorial steps and text lines.
#include "config/records_shared.h"

namespace TolvaneConfig {

// The values run from 0 to 39 without a gap, so the next free number is 40. Inserting a value in
// the middle and renumbering the rest would shift meanings: if BuildTower moved from 25 to 26, a
// row holding 25 would name another request. Names recur across the enums of this header:
// BuildTower is 25 here and 4 in both FXType and DescriptionType. They can share a namespace only
// while each enum keeps its names in its own scope, so a value has to be written with its enum in
// front.
#define TOLVANE_RequestType(V)    \
    V(ServerTime, 0)              \
    V(Offline, 1)                 \
    V(Log, 2)                     \
    V(user, 3)                    \
    V(CharmCityState, 4)          \
    V(Apply, 5)                   \
    V(PlayerData, 6)              \
    V(CharmCityPK, 7)             \
    V(CharmCityPKRecord, 8)       \
    V(Rewards, 9)                 \
    V(GetRewards, 10)             \
    V(ChangeName, 11)             \
    V(UploadSupervisor, 12)       \
    V(TowerDataSelf, 13)          \
    V(TowerDataFriend, 14)        \
    V(ApplyFriend, 15)            \
    V(DeleteFriend, 16)           \
    V(HelpFriend, 17)             \
    V(ConfirmFriend, 18)          \
    V(IosPushNotification, 19)    \
    V(GetCharmCityRank, 20)       \
    V(GetSelfData, 21)            \
    V(AddChallengeNum, 22)        \
    V(Revenge, 23)                \
    V(OneTimeReceive, 24)         \
    V(BuildTower, 25)             \
    V(FriendFlag, 26)             \
    V(BuildFlag, 27)              \
    V(TimeRecord, 28)             \
    V(EcomLiveRemainingTimes, 29) \
    V(DailyTask, 30)              \
    V(HeartBeat, 31)              \
    V(AdsStatistics, 32)          \
    V(ModuleStatistics, 33)       \
    V(GuideStatistics, 34)        \
    V(SubModuleStatistics, 35)    \
    V(SupervisorNum, 36)          \
    V(SupervisorCurDayNum, 37)    \
    V(SupervisorCurDayAllNum, 38) \
    V(LuckyNum, 39)
// Zero is ServerTime, a real request and not an empty value, so a requestType of 0 cannot be read
// as "not set", unlike AdsInfoType, where 0 is None. A field of an enum type such as this can
// serve as the key of a table, because BuildIndex and Find both cast the key to a 32-bit integer.
// Two rows with the same request would then count as duplicates and stop the load with
// DuplicateKeyError.
TOLVANE_ENUM(RequestType)

#define TOLVANE_HttpRequestCfgDefine(F) \
    F(RequestType, requestType)         \
    F(std::string, address)             \
    F(std::string, apiVersion)
TOLVANE_RECORD(HttpRequestCfgDefine)

#define TOLVANE_AdsInfoType(V) \
    V(None, 0)                 \
    V(BeautyContest, 1)        \
    V(EComCapacity, 2)         \
    V(Offline, 3)              \
    V(SignInAds, 4)            \
    V(TaskRewardsAds, 5)       \
    V(PlotInfoRewardsAds, 6)   \
    V(BuildingRewardsAds, 7)   \
    V(SpvsrUp, 8)              \
    V(CommitteeRewardsAds, 9)  \
    V(EComLiveNum, 10)         \
    V(LuckDraw, 11)            \
    V(CharmCity, 12)           \
    V(Express, 13)             \
    V(Egg, 14)                 \
    V(HideTask, 15)            \
    V(EComAdsLiveNum, 16)      \
    V(MerchantsAdsRefreshBtn, 17)
TOLVANE_ENUM(AdsInfoType)

#define TOLVANE_AdvertiseDefine(F) \
    F(AdsInfoType, id)             \
    F(float, Arg0)                 \
    F(float, Arg1)                 \
    F(float, Arg2)                 \
    F(float, Arg3)                 \
    F(float, Arg4)                 \
    F(std::string, Title)          \
    F(std::string, BtnName0)       \
    F(std::string, BtnName1)       \
    F(std::string, Integral)
TOLVANE_RECORD(AdvertiseDefine)

#define TOLVANE_AudioType(V) V(MainMusic, 0) V(ShortSound, 1) V(LongMusic, 2)
TOLVANE_ENUM(AudioType)

#define TOLVANE_AudioConfigDefine(F) \
    F(int, ID)                       \
    F(AudioType, soundType)          \
    F(std::string, formName)         \
    F(std::string, audioClipPath)    \
    F(bool, isPreLoad)               \
    F(float, volumeScale)
TOLVANE_RECORD(AudioConfigDefine)

#define TOLVANE_FXType(V) V(FlyGold, 0) V(FlyUFO, 1) V(TownUpdate, 2) V(Challenge, 3) V(BuildTower, 4)
TOLVANE_ENUM(FXType)

#define TOLVANE_FXEffectConfigDefine(F) \
    F(FXType, FX_Type)                  \
    F(std::string, FX_Path)
TOLVANE_RECORD(FXEffectConfigDefine)

#define TOLVANE_DescriptionType(V) V(EcomDes, 0) V(EcomMarket, 1) V(Explain, 2) V(Record, 3) V(BuildTower, 4)
TOLVANE_ENUM(DescriptionType)

#define TOLVANE_DescriptionDefine(F)                   \
    F(TolvaneConfig::DescriptionType, DescriptionType) \
    F(std::string, DescriptionTitle)                   \
    F(std::string, DescriptionEntry)
TOLVANE_RECORD(DescriptionDefine)

#define TOLVANE_ToolTipType(V) V(PVP, 0) V(Achievement, 1) V(Investment, 2) V(BeautyContest, 3)
TOLVANE_ENUM(ToolTipType)

#define TOLVANE_ToolTipDefine(F) \
    F(ToolTipType, typeID)       \
    F(AtlasStructure, icon)      \
    F(std::string, desc)         \
    F(bool, isOpen)
TOLVANE_RECORD(ToolTipDefine)

#define TOLVANE_ModuleType(V)    \
    V(Target, 0)                 \
    V(LuckyDraw, 1)              \
    V(SecretShop, 2)             \
    V(DailyTask, 3)              \
    V(ChestTask, 4)              \
    V(HiddenTask, 5)             \
    V(RuneActive, 6)             \
    V(RuneCombine, 7)            \
    V(SignIn, 8)                 \
    V(BuySkin, 9)                \
    V(LiveCommerce, 10)          \
    V(HiddenSpvsr, 11)           \
    V(BeautyContest, 12)         \
    V(MerchantClear, 13)         \
    V(CharmCity, 14)             \
    V(MyBuild, 15)               \
    V(HelpBuild, 16)             \
    V(FriendQuest, 17)           \
    V(IslandUnlock, 18)          \
    V(IslandGoldBar, 19)         \
    V(IslandSuitPiece, 20)       \
    V(SupervisorLevelUp, 21)     \
    V(SupervisorSkinChanged, 22) \
    V(MerchantAuction, 23)       \
    V(ChangeSkin, 24)            \
    V(IslandBuildingUpgrade, 25) \
    V(PVE, 26)
TOLVANE_ENUM(ModuleType)

#define TOLVANE_RedDotDefine(F) \
    F(int, moduleID)            \
    F(ModuleType, moduleType)   \
    F(std::string, path)
TOLVANE_RECORD(RedDotDefine)

#define TOLVANE_FucntionModuleType(V) \
    V(None, 0)                        \
    V(Ecom, 1)                        \
    V(BeautyContest, 2)               \
    V(Merchant, 3)                    \
    V(CharmCity, 4)                   \
    V(PVE, 5)                         \
    V(Target, 6)                      \
    V(LuckyDraw, 7)                   \
    V(SpvsrPieces, 8)                 \
    V(OfflineRevenue, 9)              \
    V(DailyTask, 10)                  \
    V(DailyGift, 11)                  \
    V(BuildingUpgrade, 12)
TOLVANE_ENUM(FucntionModuleType)

#define TOLVANE_ModulesDefine(F)      \
    F(FucntionModuleType, ModuleType) \
    F(std::string, Name)              \
    F(std::string, EventID)
TOLVANE_RECORD(ModulesDefine)

#define TOLVANE_SDKAdsFunctionEventDefine(F) \
    F(int, eventTargetID)                    \
    F(std::string, eventTargetName)          \
    F(int, adsID)                            \
    F(std::string, AdsEventID)
TOLVANE_RECORD(SDKAdsFunctionEventDefine)

#define TOLVANE_SDKFunctionClickedDefine(F) \
    F(int, eventTargetID)                   \
    F(std::string, eventTargetName)
TOLVANE_RECORD(SDKFunctionClickedDefine)

#define TOLVANE_TitleType(V) V(Title, 0) V(VillageCheif, 1)
TOLVANE_ENUM(TitleType)

#define TOLVANE_AddationType(V) V(None, 0) V(All, 1)
TOLVANE_ENUM(AddationType)

#define TOLVANE_TitleConfigDefine(F) \
    F(int, id)                       \
    F(std::string, desc)             \
    F(std::string, title)            \
    F(TitleType, type)               \
    F(AddationType, buffType)        \
    F(float, additionalNum)
TOLVANE_RECORD(TitleConfigDefine)

#define TOLVANE_CounterDefine(F) \
    F(int, typeID)               \
    F(int, totalCount)           \
    F(int, refreshInterval)
TOLVANE_RECORD(CounterDefine)

#define TOLVANE_OfflineInfoDefine(F) \
    F(int, ID)                       \
    F(AtlasStructure, Image)         \
    F(std::string, Content)
TOLVANE_RECORD(OfflineInfoDefine)

#define TOLVANE_RandomNameDefine(F) \
    F(std::string, FirstName)       \
    F(std::string, LastName)
TOLVANE_RECORD(RandomNameDefine)

#define TOLVANE_TutorialShowType(V) V(Hand, 0) V(Talk, 1) V(All, 2) V(SildeHand, 3) V(Continuity, 4) V(None, 5)
TOLVANE_ENUM(TutorialShowType)

#define TOLVANE_TutorialForm(F) \
    F(std::string, titleStr)    \
    F(std::string, contentStr)  \
    F(std::string, btnStr)
TOLVANE_RECORD(TutorialForm)

#define TOLVANE_TutorialNode(F) \
    F(bool, isTrigger)          \
    F(int, triggerID)           \
    F(bool, promptly)
TOLVANE_RECORD(TutorialNode)

#define TOLVANE_TutorialJumpInfo(F) \
    F(bool, isJump)                 \
    F(int, jumpID)
TOLVANE_RECORD(TutorialJumpInfo)

#define TOLVANE_TutorialConfigDefine(F) \
    F(int, TypeID)                      \
    F(int, ID)                          \
    F(TutorialShowType, showType)       \
    F(std::string, talkInfo)            \
    F(float, TalkPosY)                  \
    F(bool, isPopForm)                  \
    F(TutorialForm, formInfo)           \
    F(int, successCount)                \
    F(List<RewardItem>, rewardList)     \
    F(std::string, name)                \
    F(int, nextID)                      \
    F(int, recovery)                    \
    F(int, moduleID)
TOLVANE_RECORD(TutorialConfigDefine)

#define TOLVANE_LinesType(V) \
    V(Barrage, 0)            \
    V(BeautyResult, 1)       \
    V(Live, 2)               \
    V(BeautyAds, 3)          \
    V(BeautyGift, 4)         \
    V(BeautySupport, 5)      \
    V(BeautyNormal, 6)       \
    V(UsrName, 7)            \
    V(Color, 8)              \
    V(LiveSpecialty, 9)      \
    V(AuctionStart, 10)      \
    V(Auctioning, 11)        \
    V(AuctionComingEnd, 12)  \
    V(AuctionReciprocal, 13) \
    V(AuctionEnd, 14)        \
    V(PlayerDialogue, 15)    \
    V(PlayerDialogueAds, 16) \
    V(BidderDialogue_0, 17)  \
    V(BidderDialogue_1, 18)  \
    V(BidderDialogue_2, 19)
TOLVANE_ENUM(LinesType)

#define TOLVANE_LinesDefine(F) \
    F(int, typeID)             \
    F(LinesType, LineType)     \
    F(std::string, LineEntry)  \
    F(int, time)               \
    F(int, VoiceAddress)       \
    F(std::string, audioName)
TOLVANE_RECORD(LinesDefine)

}  // namespace TolvaneConfig
