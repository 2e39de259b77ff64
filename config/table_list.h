/*
 * Holds the table list once, as a macro, so that code needing something per table is generated
 * from the same rows. A user passes two macros of its own: the first is expanded for each table
 * with a key, the second for each table without one. TableConfig does this for its row lists,
 * getters, key indexes and the visits of ForEachTable, which keeps them in step when a row is
 * edited. The constants after the list tie the same numbers to the row tags of the data file, so
 * adding a table touches both the list and the count.
 */
#pragma once
// The 64 tables of the table-data file, by number (row tag = 0x000A0000 + number).
//   KEYED(number, table, record, key field)   a row list plus a key index Get<table>By<key>
//   LIST(number, table, record)               a row list only
#include "config/records.h"

// ForEachTable visits the rows as they stand here, so a row out of number order would break the
// order it promises. The key is pasted into names and must match the field's spelling and case:
// row 44 gives GetCommitteeById, row 0 gives GetBuildingByid. Key values have to be unique, since
// a repeat ends loading with DuplicateKeyError, and must fit the index's 32-bit integer key. A
// table whose values may repeat belongs under LIST, which yields rows but no getter. Each line but
// the last needs its backslash, and a // comment inside the list would swallow the rows after it.
#define TOLVANE_TABLES(KEYED, LIST)                                         \
    KEYED(0, Building, BuildingDefine, id)                                  \
    KEYED(1, OfflineInfo, OfflineInfoDefine, ID)                            \
    KEYED(2, MerchantsBuilding, MerchantsBuildingDefine, id)                \
    KEYED(3, RedDot, RedDotDefine, moduleID)                                \
    KEYED(4, IslandBuildingInitInfo, IslandBuildingInitInfoDefine, index)   \
    KEYED(5, FXEffectConfig, FXEffectConfigDefine, FX_Type)                 \
    LIST(6, PVE, PVEDefine)                                                 \
    KEYED(7, BuildingInitInfo, BuildingInitInfoDefine, index)               \
    LIST(8, SupervisorLevel, SupervisorLevelDefine)                         \
    KEYED(9, SDKAdsFunctionEvent, SDKAdsFunctionEventDefine, eventTargetID) \
    LIST(10, IslandLevel, IslandLevelDefine)                                \
    KEYED(11, AudioConfig, AudioConfigDefine, ID)                           \
    KEYED(12, SDKFunctionClicked, SDKFunctionClickedDefine, eventTargetID)  \
    LIST(13, ProductBuildingLevel, ProductBuildingLevelDefine)              \
    KEYED(14, ContestComboLevel, ContestComboLevelDefine, rank)             \
    KEYED(15, PVEType, PVETypeDefine, TypeID)                               \
    KEYED(16, Modules, ModulesDefine, ModuleType)                           \
    KEYED(17, SecretShopUnlock, SecretShopUnlockDefine, id)                 \
    KEYED(18, Lines, LinesDefine, typeID)                                   \
    KEYED(19, GiftPacks, GiftPacksDefine, id)                               \
    KEYED(20, IslandBuildingLevel, IslandBuildingLevelDefine, ID)           \
    KEYED(21, SecretShopItem, SecretShopItemDefine, ID)                     \
    KEYED(22, TitleConfig, TitleConfigDefine, id)                           \
    KEYED(23, MerchantEnterprise, MerchantEnterpriseDefine, id)             \
    LIST(24, PackageConfig, PackageConfigDefine)                            \
    KEYED(25, ProductBuilding, ProductBuildingDefine, id)                   \
    KEYED(26, Typhon, TyphonDefine, ID)                                     \
    KEYED(27, Description, DescriptionDefine, DescriptionType)              \
    KEYED(28, BeautyStage, BeautyStageDefine, stage)                        \
    LIST(29, BuildTower, BuildTowerDefine)                                  \
    LIST(30, RandomName, RandomNameDefine)                                  \
    KEYED(31, PieceCollection, PieceCollectionDefine, collectionID)         \
    KEYED(32, Risk, RiskDefine, id)                                         \
    LIST(33, Counter, CounterDefine)                                        \
    LIST(34, SupervisorSkin, SupervisorSkinDefine)                          \
    LIST(35, MarketQuotation, MarketQuotationDefine)                        \
    LIST(36, Egg, EggDefine)                                                \
    KEYED(37, LuckDraw, LuckDrawDefine, id)                                 \
    KEYED(38, Present, PresentDefine, id)                                   \
    KEYED(39, CharmCity, CharmCityDefine, group)                            \
    KEYED(40, CharmCityStageData, CharmCityStageDataDefine, stageID)        \
    KEYED(41, Specialty, SpecialtyDefine, itemID)                           \
    KEYED(42, PlotPeople, PlotPeopleDefine, ID)                             \
    KEYED(43, ToolTip, ToolTipDefine, typeID)                               \
    KEYED(44, Committee, CommitteeDefine, Id)                               \
    KEYED(45, TyphonPos, TyphonPosDefine, ID)                               \
    KEYED(46, Supervisor, SupervisorDefine, id)                             \
    KEYED(47, CharmCityRank, CharmCityRankDefine, ranking)                  \
    KEYED(48, Plot, PlotDefine, ID)                                         \
    LIST(49, ContestReward, ContestRewardDefine)                            \
    KEYED(50, General, GeneralDefine, General_Type)                         \
    KEYED(51, SceneUnlockTalk, SceneUnlockTalkDefine, TypeID)               \
    KEYED(52, HttpRequestCfg, HttpRequestCfgDefine, requestType)            \
    KEYED(53, EComBuilding, EComBuildingDefine, id)                         \
    KEYED(54, HideTask, HideTaskDefine, hideTaskID)                         \
    LIST(55, Rune, RuneDefine)                                              \
    KEYED(56, LiveProps, LivePropsDefine, itemID)                           \
    LIST(57, SignInConfig, SignInConfigDefine)                              \
    KEYED(58, BeautyContest, BeautyContestDefine, stage)                    \
    LIST(59, TaskConfig, TaskConfigDefine)                                  \
    KEYED(60, Item, ItemDefine, id)                                         \
    KEYED(61, TutorialConfig, TutorialConfigDefine, ID)                     \
    KEYED(62, Policy, PolicyDefine, id)                                     \
    KEYED(63, Advertise, AdvertiseDefine, id)

// Every record type, nested values included (78).
#define TOLVANE_NESTED_RECORDS(X) \
    X(RewardItem)                 \
    X(AtlasStructure)             \
    X(RangeIntValue)              \
    X(RangeFloatValue)            \
    X(GlobalsVector3)             \
    X(KeyInt_ValueString)         \
    X(KeyInt_ValueInt)            \
    X(TutorialNode)               \
    X(TutorialForm)               \
    X(TutorialJumpInfo)           \
    X(AIAction)                   \
    X(ActionType)                 \
    X(LimitCondition)             \
    X(PlotSpineInfo)

namespace TolvaneConfig {
// One more than the highest number in the list: valid table numbers run from 0 to 63. The value is
// written by hand and not counted from the macro, so a table numbered 64 would need 65 here.
inline constexpr int kTableCount = 64;
// Added to a table number this gives the tag of that table's rows, and subtracted from a tag it
// gives the number back. Egg, number 36 (0x24), has the tag 0x000A0024. The last table, 63, has
// 0x000A003F, so 0x000A0040 already lies outside the list.
inline constexpr std::int32_t kRowTagBase = 0x000A0000;
}  // namespace TolvaneConfig
