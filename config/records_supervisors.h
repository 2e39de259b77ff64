/*
 * Splits what is fixed for a supervisor from what changes: SupervisorDefine carries no level,
 * while SupervisorLevelDefine repeats the id for each level and SupervisorSkinDefine adds a
 * skinID. An index over id alone would therefore throw at the second level of a supervisor. Where
 * a field has the name of its own type, as skinType and RewardItem do, the type is written with
 * TolvaneConfig:: so that the name does not change its meaning inside the record.
 * MarketQuotationDefine holds a DiscountType and a MarketType together, and their numbers differ:
 * Normal is 0 in the first and 4 in the second.
 */
#pragma once
// Records of the supervisors (characters, level steps, skins, charms) and of commerce (merchants
// and enterprises, e-commerce, specialties, market quotations, live-selling risks and props).
#include "config/records_shared.h"

namespace TolvaneConfig {

// F takes two arguments, so a type with a comma of its own, such as a map with key and value
// types, would be split by the preprocessor and needs an alias first. Field order counts as well:
// for a record in the table lists, swapping hidden and hiddenMission changes the build id although
// both are bool. The rank field is text and compares letter by letter; rankSequence is the integer
// beside it.
#define TOLVANE_SupervisorDefine(F)  \
    F(int, id)                       \
    F(std::string, name)             \
    F(int, pieceID)                  \
    F(bool, hidden)                  \
    F(bool, hiddenMission)           \
    F(AtlasStructure, pieceSprite)   \
    F(std::string, spinePrefab)      \
    F(AtlasStructure, resultImg)     \
    F(AtlasStructure, buildingPhoto) \
    F(std::string, buildingSpine)    \
    F(std::string, rank)             \
    F(int, rankSequence)             \
    F(AtlasStructure, rankImage)
// AtlasStructure fields are stored by value, so their type must be complete here, which the
// include of records_shared.h provides. In the schema text this record starts as
// SupervisorDefine{id:k,name:k, where k stands for the kind number of each field. A list field
// such as rewards in SupervisorLevelDefine gets [] after its kind, so turning a list into a single
// value changes the build id too.
TOLVANE_RECORD(SupervisorDefine)

// Found by supervisor id and level.
#define TOLVANE_SupervisorLevelDefine(F) \
    F(int, id)                           \
    F(int, level)                        \
    F(int, upgradeCost)                  \
    F(int, popularity)                   \
    F(float, productAddition)            \
    F(float, eComRisk)                   \
    F(float, pveGDPAddition)             \
    F(float, enterpriseAddition)         \
    F(List<RewardItem>, rewards)         \
    F(int, diamondCost)                  \
    F(int, pieceInterval)
TOLVANE_RECORD(SupervisorLevelDefine)

#define TOLVANE_skinType(V) V(normal, 0) V(swim, 1) V(suit, 2)
TOLVANE_ENUM(skinType)

#define TOLVANE_SupervisorSkinDefine(F)  \
    F(int, id)                           \
    F(int, skinID)                       \
    F(std::string, skinName)             \
    F(TolvaneConfig::skinType, skinType) \
    F(RewardItem, costType)              \
    F(int, SkinID_Item)                  \
    F(int, PropertyAdd)
TOLVANE_RECORD(SupervisorSkinDefine)

#define TOLVANE_TargetType(V) V(Add, 0) V(Point, 1)
TOLVANE_ENUM(TargetType)

#define TOLVANE_RuneDefine(F)                      \
    F(int, Order)                                  \
    F(int, ID)                                     \
    F(std::string, HD_Path)                        \
    F(List<TolvaneConfig::RewardItem>, RewardItem) \
    F(std::string, Name)                           \
    F(TargetType, Target)                          \
    F(int, TargetNum)                              \
    F(std::string, TargetExplain)                  \
    F(float, Reward)                               \
    F(std::string, RewardExplain)
TOLVANE_RECORD(RuneDefine)

#define TOLVANE_MerchantsBuildingDefine(F) \
    F(int, id)                             \
    F(List<int>, enterprises)
TOLVANE_RECORD(MerchantsBuildingDefine)

#define TOLVANE_MerchantEnterpriseDefine(F) \
    F(int, id)                              \
    F(std::string, name)                    \
    F(AtlasStructure, entImage)             \
    F(AmountText, createGold)               \
    F(int, createTime)                      \
    F(float, BidPriceLower)                 \
    F(float, AdsBidPriceLower)              \
    F(RangeFloatValue, BidPricelimit)       \
    F(std::string, level)                   \
    F(AtlasStructure, levelImage)
TOLVANE_RECORD(MerchantEnterpriseDefine)

#define TOLVANE_EComBuildingDefine(F) \
    F(int, id)                        \
    F(int, Capacity)
TOLVANE_RECORD(EComBuildingDefine)

#define TOLVANE_SpecialtyDefine(F) \
    F(int, itemID)                 \
    F(int, level)                  \
    F(int, price)                  \
    F(int, Sellprice)              \
    F(int, buildingID)             \
    F(std::string, RiseDes)        \
    F(std::string, FallDes)
TOLVANE_RECORD(SpecialtyDefine)

#define TOLVANE_MarketMark(V) V(SpecMark, 0) V(QuotationMark, 1)
TOLVANE_ENUM(MarketMark)

#define TOLVANE_DiscountType(V) V(Normal, 0) V(Increase_0, 1) V(Increase_1, 2) V(Discount_0, 3) V(Discount_1, 4)
TOLVANE_ENUM(DiscountType)

#define TOLVANE_MarketType(V) V(Rise_0, 0) V(Rise_1, 1) V(Fall_0, 2) V(Fall_1, 3) V(Normal, 4)
TOLVANE_ENUM(MarketType)

#define TOLVANE_MarketQuotationDefine(F) \
    F(MarketMark, DiscountMark)          \
    F(DiscountType, SpecDisType)         \
    F(MarketType, MarketDisType)         \
    F(std::string, TypeDes)              \
    F(float, DiscountRate)               \
    F(float, Probability)                \
    F(AtlasStructure, LableIamge)        \
    F(std::string, FontColor)            \
    F(std::string, EmojiName)
TOLVANE_RECORD(MarketQuotationDefine)

#define TOLVANE_RiskDefine(F)       \
    F(int, id)                      \
    F(RangeFloatValue, RiskDegree)  \
    F(float, IncreaseRevenue)       \
    F(RangeIntValue, GDPReward)     \
    F(List<RewardItem>, PropReward) \
    F(int, PropRewardNum)           \
    F(int, failure)                 \
    F(std::string, Des)
TOLVANE_RECORD(RiskDefine)

#define TOLVANE_LivePropsDefine(F) \
    F(int, itemID)                 \
    F(float, reduceRisk)           \
    F(std::string, effectSpine)    \
    F(std::string, audioName)
TOLVANE_RECORD(LivePropsDefine)

}  // namespace TolvaneConfig
