/*
 * Declares field lists that the macros turn into structs and enums, which ReadRecord later fills
 * tag by tag. A field's position in its list is its index in the file, so inserting, removing or
 * moving one shifts the tags of those after it. Records used as fields, such as LimitCondition and
 * PlotSpineInfo, stand before the records that hold them, since a member needs a complete type.
 * PVEDefine writes TolvaneConfig::RewardItem in full because its own member has the same name as
 * the type. Enum fields are cast from a stored int32, so a value without an enumerator can occur.
 */
#pragma once
// Records of the beauty contest, the charm-city season, the PVE map and the story plots.
#include "config/records_services.h"

namespace TolvaneConfig {

// Weights of a simulated rival acting or not.
#define TOLVANE_AIAction(F) \
    F(int, Do)              \
    F(int, NotDo)
// Expands to a struct whose two ints start at 0, so a field missing from the file keeps 0. Do has
// index 0 and NotDo index 1; with kind Int32 their tags are 1 * 65536 + 0 = 65536 and 65537.
// BeautyContestDefine holds a list of these at index 6 with kind Struct, so its tag is 9 * 65536 +
// 6 = 589830, and each time that tag occurs one more AIAction is appended. A tag whose kind
// differs from the declared one is not read into the field, so changing a type here also changes
// which files fit.
TOLVANE_RECORD(AIAction)

#define TOLVANE_ActionType(F) \
    F(int, DoAds)             \
    F(int, DoSupport)         \
    F(int, DoGift)
TOLVANE_RECORD(ActionType)

#define TOLVANE_BeautyContestDefine(F) \
    F(int, stage)                      \
    F(RangeIntValue, popularity)       \
    F(int, time)                       \
    F(int, cheer)                      \
    F(int, adsCount)                   \
    F(float, strikeInterval)           \
    F(List<AIAction>, AIActionWeights) \
    F(List<ActionType>, AIActionType)
TOLVANE_RECORD(BeautyContestDefine)

#define TOLVANE_BeautyStageDefine(F)     \
    F(int, stage)                        \
    F(int, GDPLimit)                     \
    F(std::string, contestTitle)         \
    F(std::string, BG)                   \
    F(List<AtlasStructure>, tables)      \
    F(List<AtlasStructure>, tables_blue) \
    F(List<std::string>, circleLight)    \
    F(List<std::string>, circleLight2)
TOLVANE_RECORD(BeautyStageDefine)

#define TOLVANE_ContestComboLevelDefine(F) \
    F(int, rank)                           \
    F(int, comboStrike)                    \
    F(int, power)                          \
    F(int, time)                           \
    F(std::string, image)
TOLVANE_RECORD(ContestComboLevelDefine)

#define TOLVANE_ContestRewardDefine(F) \
    F(int, rank)                       \
    F(int, stage)                      \
    F(List<RewardItem>, rewards)
TOLVANE_RECORD(ContestRewardDefine)

#define TOLVANE_PresentDefine(F) \
    F(int, id)                   \
    F(int, value)
TOLVANE_RECORD(PresentDefine)

#define TOLVANE_PieceCollectionDefine(F) \
    F(int, collectionID)                 \
    F(List<int>, pieces)
TOLVANE_RECORD(PieceCollectionDefine)

#define TOLVANE_CharmCityDefine(F) \
    F(int, group)                  \
    F(List<RewardItem>, first)     \
    F(List<RewardItem>, second)    \
    F(List<RewardItem>, third)     \
    F(List<RewardItem>, last)
TOLVANE_RECORD(CharmCityDefine)

#define TOLVANE_CharmCityStageDataDefine(F)    \
    F(int, stageID)                            \
    F(std::string, stageTitle)                 \
    F(std::string, stageTitleName)             \
    F(List<int>, stageIntegral)                \
    F(List<int>, integral)                     \
    F(List<RewardItem>, stageRewardList)       \
    F(List<RewardItem>, integralRewardList)    \
    F(List<int>, integralID)                   \
    F(List<RewardItem>, IntegralBoxRewardList) \
    F(AtlasStructure, iconTrophy)
TOLVANE_RECORD(CharmCityStageDataDefine)

#define TOLVANE_CharmCityRankDefine(F) \
    F(int, ranking)                    \
    F(AtlasStructure, RankPhoto)
TOLVANE_RECORD(CharmCityRankDefine)

#define TOLVANE_PVEDefine(F)                       \
    F(int, TypeID)                                 \
    F(int, ID)                                     \
    F(int, Order)                                  \
    F(std::string, PointName)                      \
    F(std::string, Target)                         \
    F(GlobalsVector3, Position)                    \
    F(std::string, Name)                           \
    F(List<TolvaneConfig::RewardItem>, RewardItem) \
    F(bool, isDouble)                              \
    F(bool, isAd)                                  \
    F(bool, isDirektAD)                            \
    F(bool, isShowReward)                          \
    F(List<KeyInt_ValueString>, topic_front)       \
    F(List<int>, names_front_ID)                   \
    F(List<std::string>, names_front)              \
    F(std::string, spinePath)                      \
    F(bool, Gender)                                \
    F(AtlasStructure, npc_head_pic)                \
    F(List<KeyInt_ValueString>, topic_front_end)   \
    F(List<int>, names_front_end_ID)               \
    F(List<std::string>, names_front_end)          \
    F(int, unlocklimt)                             \
    F(bool, mapTag)                                \
    F(std::string, mapPath)
TOLVANE_RECORD(PVEDefine)

#define TOLVANE_PVETypeDefine(F) \
    F(int, TypeID)               \
    F(std::string, Name)         \
    F(std::string, Title)        \
    F(AtlasStructure, Picture)   \
    F(int, index)
TOLVANE_RECORD(PVETypeDefine)

#define TOLVANE_PlotTriggerType(V) V(gdp, 0) V(gdpAndProductID, 1) V(gdpAndProductNumber, 2)
TOLVANE_ENUM(PlotTriggerType)

#define TOLVANE_LimitCondition(F) \
    F(AmountText, targetGDP)      \
    F(int, buildingID)            \
    F(int, buildingNumber)        \
    F(int, buildingLevel)
TOLVANE_RECORD(LimitCondition)

#define TOLVANE_PlotDefine(F)                \
    F(int, ID)                               \
    F(PlotTriggerType, triggerLimit)         \
    F(TutorialNode, tutorialNode)            \
    F(LimitCondition, limitCond)             \
    F(std::string, targetDesc)               \
    F(std::string, uiTargetSketch)           \
    F(std::string, targetSketch)             \
    F(List<KeyInt_ValueString>, topic)       \
    F(List<int>, namesID)                    \
    F(List<std::string>, names)              \
    F(AtlasStructure, plotBG)                \
    F(List<RewardItem>, rewardList)          \
    F(std::string, spinePath)                \
    F(int, AnimationNumber)                  \
    F(bool, personGender)                    \
    F(List<KeyInt_ValueString>, topic_front) \
    F(List<std::string>, names_front)        \
    F(List<int>, names_front_ID)
TOLVANE_RECORD(PlotDefine)

#define TOLVANE_PlotPeopleType(V) V(sprite, 0) V(spine, 1)
TOLVANE_ENUM(PlotPeopleType)

#define TOLVANE_PrefabType(V) V(Player_Plot, 0) V(NPC_Plot, 1) V(Other_Plot, 2)
TOLVANE_ENUM(PrefabType)

#define TOLVANE_PlotSpineInfo(F) \
    F(std::string, prefabPath)   \
    F(std::string, SkineName)    \
    F(std::string, AnimationName)
TOLVANE_RECORD(PlotSpineInfo)

#define TOLVANE_PlotPeopleDefine(F) \
    F(int, ID)                      \
    F(PlotPeopleType, PlotType)     \
    F(std::string, plotPeopleName)  \
    F(PlotSpineInfo, SpineInfo)     \
    F(AtlasStructure, spriteName)   \
    F(PrefabType, SpinePrefabType)
TOLVANE_RECORD(PlotPeopleDefine)

}  // namespace TolvaneConfig
