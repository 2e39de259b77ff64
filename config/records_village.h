/*
 * Declares rows that link to one another by integer ids, such as nextBuildID in BuildingDefine,
 * and not by pointers, so following a link takes another lookup. Amounts come in two types: cost
 * is an AmountText in ProductBuildingLevelDefine but an int in IslandLevelDefine,
 * IslandBuildingLevelDefine and PolicyDefine, so code cannot be moved between them unchanged. The
 * spelling of a key field matters, and id, ID and Id all occur here. TableConfig pastes it into
 * the name of the getter, so a key Id gives a name ending in ById and a key id one ending in Byid.
 */
#pragma once
// Records of the village (buildings, slots, product levels, committee, loudspeakers), the island,
// the talks that open parts of the map and the policies.
#include "config/records_shared.h"

namespace TolvaneConfig {

// BuildingDefine holds this enum in type and a separate int in typeID, so code that needs the kind
// of a building reads type. ECom is 1 here but 0 in GeneralType, and casting one enum to the other
// would turn it into Live or Product.
#define TOLVANE_BuildingType(V) V(Product, 0) V(ECom, 1) V(Committee, 2) V(Merchants, 3)
// A fifth kind takes the number 4 and needs no change to the fields of BuildingDefine. Each number
// must be used once: C++ accepts two enumerators with the same value, so a second 3 would become
// another name for Merchants, and a switch naming both would fail to compile with a duplicate
// case.
TOLVANE_ENUM(BuildingType)

// One building at one level.
#define TOLVANE_BuildingDefine(F) \
    F(int, id)                    \
    F(int, typeID)                \
    F(BuildingType, type)         \
    F(std::string, buildName)     \
    F(int, buildLevel)            \
    F(AmountText, goldConsume)    \
    F(int, tipsExtensionCount)    \
    F(int, transformationLimit)   \
    F(AmountText, gdpLimit)       \
    F(int, nextBuildID)           \
    F(std::string, buildingSpine) \
    F(int, triggerPlotID)         \
    F(List<RewardItem>, rewardList)
TOLVANE_RECORD(BuildingDefine)

#define TOLVANE_BuildingInitInfoDefine(F) \
    F(int, index)                         \
    F(int, ID)                            \
    F(std::string, buildingName)
TOLVANE_RECORD(BuildingInitInfoDefine)

#define TOLVANE_ProductBuildingDefine(F) \
    F(int, id)                           \
    F(int, needStars)                    \
    F(float, createGoldTime)             \
    F(int, goldStorageTime)
TOLVANE_RECORD(ProductBuildingDefine)

// Found by typeID and currentLevel.
#define TOLVANE_ProductBuildingLevelDefine(F) \
    F(int, typeID)                            \
    F(AmountText, cost)                       \
    F(int, currentLevel)                      \
    F(AmountText, goldAddition)               \
    F(AmountText, GDPAddition)                \
    F(AmountText, GDPLimit)                   \
    F(int, unlocklimt)
TOLVANE_RECORD(ProductBuildingLevelDefine)

#define TOLVANE_CommitteeDefine(F)   \
    F(int, Id)                       \
    F(std::string, name_lv)          \
    F(std::string, villageSuffix)    \
    F(std::string, sceneSprite)      \
    F(std::string, sceneSpine)       \
    F(GlobalsVector3, CommPos)       \
    F(List<GlobalsVector3>, PbPos)   \
    F(std::string, topColor)         \
    F(std::string, downColor)        \
    F(List<std::string>, animalCall) \
    F(AtlasStructure, TitleHead)     \
    F(int, EggLevel)                 \
    F(AtlasStructure, icon)
TOLVANE_RECORD(CommitteeDefine)

#define TOLVANE_TyphonDefine(F)  \
    F(int, ID)                   \
    F(std::string, TyphonPrefab) \
    F(List<std::string>, Des)
TOLVANE_RECORD(TyphonDefine)

#define TOLVANE_TyphonPosDefine(F)      \
    F(int, ID)                          \
    F(GlobalsVector3, LeftTyphonPos)    \
    F(GlobalsVector3, LeftTyphonBGPos)  \
    F(GlobalsVector3, LeftTyphonMsgPos) \
    F(GlobalsVector3, RightTyphonPos)   \
    F(GlobalsVector3, RightTyphonBGPos) \
    F(GlobalsVector3, RightTyphonMsgPos)
TOLVANE_RECORD(TyphonPosDefine)

#define TOLVANE_IslandLevelDefine(F)         \
    F(int, currentLevel)                     \
    F(int, cost)                             \
    F(float, additionalNum)                  \
    F(List<RewardItem>, piecesNum)           \
    F(List<RewardItem>, rewardItem)          \
    F(List<KeyInt_ValueString>, topic_front) \
    F(List<std::string>, names_front)        \
    F(List<int>, names_front_ID)
TOLVANE_RECORD(IslandLevelDefine)

#define TOLVANE_IslandBuildingLevelDefine(F) \
    F(int, typeID)                           \
    F(int, ID)                               \
    F(int, currentLevel)                     \
    F(int, cost)                             \
    F(int, nextLevelID)
TOLVANE_RECORD(IslandBuildingLevelDefine)

#define TOLVANE_IslandBuildingInitInfoDefine(F) \
    F(int, index)                               \
    F(int, ID)
TOLVANE_RECORD(IslandBuildingInitInfoDefine)

#define TOLVANE_SceneUnlockTalkDefine(F)     \
    F(int, TypeID)                           \
    F(std::string, Name)                     \
    F(AmountText, limitGDP)                  \
    F(List<KeyInt_ValueString>, topic_front) \
    F(List<int>, names_front_ID)             \
    F(List<std::string>, names_front)        \
    F(List<RewardItem>, rewardList)          \
    F(int, nextTypeID)                       \
    F(List<int>, tutorialID)
TOLVANE_RECORD(SceneUnlockTalkDefine)

#define TOLVANE_PolicyDefine(F)     \
    F(int, id)                      \
    F(std::string, name)            \
    F(std::string, descTitle)       \
    F(std::string, descContent)     \
    F(List<RewardItem>, rewardList) \
    F(int, cost)
TOLVANE_RECORD(PolicyDefine)

}  // namespace TolvaneConfig
