/*
 * Turns field lists into record types for the config tables. A record list calls F once per field
 * with its type and name, an enum list calls V once per value with its name and number, and the
 * TOLVANE_RECORD or TOLVANE_ENUM line below a list makes the type from it. An enum has to stand
 * above the record that uses it, as TaskType does for the typeID of TaskConfigDefine. Rewards are
 * held as RewardItem values, so a row carries an item id and a number and nothing else about the
 * item.
 */
#pragma once
// Records of the daily loops and the shops: tasks, hidden tasks, sign-in, gift packs, lucky draw,
// egg, secret shop, the friends' tower and timed packages.
#include "config/records_shared.h"

namespace TolvaneConfig {

// Numbers are given outright, so moving a line changes no value, while renumbering one changes
// what a typeID already in use means: 7 is LuckyDrawCount wherever its line stands. A // comment
// inside the list would swallow the values after it, because lines ending in a backslash are
// joined before comments are removed.
#define TOLVANE_TaskType(V)   \
    V(BuildUpgradeCount, 0)   \
    V(LiveCommerceCount, 1)   \
    V(MerchantCount, 2)       \
    V(BeautyContestCount, 3)  \
    V(SpvsrLevelUpCount, 4)   \
    V(PVPCount, 5)            \
    V(OfflineRevenueCount, 6) \
    V(LuckyDrawCount, 7)      \
    V(ReceiveParcel, 8)       \
    V(PVECount, 9)
// The bare name passed here and the list name TOLVANE_TaskType belong together and must be renamed
// together. GetBuildID does not describe enum values, so a new value 10 leaves the build id as it
// is.
TOLVANE_ENUM(TaskType)

#define TOLVANE_TaskConfigDefine(F) \
    F(int, day)                     \
    F(int, id)                      \
    F(TaskType, typeID)             \
    F(int, completeNumber)          \
    F(List<RewardItem>, rewardList) \
    F(AtlasStructure, icon)         \
    F(std::string, desc)
TOLVANE_RECORD(TaskConfigDefine)

#define TOLVANE_HideTaskDefine(F)    \
    F(int, hideTaskID)               \
    F(std::string, taskInfo)         \
    F(std::string, hideTaskSpine)    \
    F(List<GlobalsVector3>, taskPos) \
    F(AtlasStructure, imgPicture)    \
    F(std::string, spineSkinName)
TOLVANE_RECORD(HideTaskDefine)

#define TOLVANE_SignInConfigDefine(F) \
    F(int, id)                        \
    F(int, day)                       \
    F(List<RewardItem>, rewardList)   \
    F(std::string, desc)              \
    F(int, itemID)                    \
    F(std::string, name)
TOLVANE_RECORD(SignInConfigDefine)

#define TOLVANE_GiftPacksDefine(F)  \
    F(int, id)                      \
    F(std::string, title)           \
    F(List<float>, time)            \
    F(List<RewardItem>, rewardList) \
    F(std::string, timeStr)
TOLVANE_RECORD(GiftPacksDefine)

#define TOLVANE_LuckDrawDefine(F)   \
    F(int, id)                      \
    F(std::string, name)            \
    F(List<RewardItem>, rewardList) \
    F(int, probability)
TOLVANE_RECORD(LuckDrawDefine)

#define TOLVANE_EggDefine(F)                 \
    F(int, interval)                         \
    F(AmountText, limitGDP)                  \
    F(int, ishatchCount)                     \
    F(List<RewardItem>, rewards)             \
    F(List<KeyInt_ValueString>, topic_front) \
    F(List<AtlasStructure>, heads_front)     \
    F(List<int>, heads_front_ID)             \
    F(List<std::string>, names_front)        \
    F(List<std::string>, spinePath)
TOLVANE_RECORD(EggDefine)

#define TOLVANE_SecretShopItemDefine(F) \
    F(int, ID)                          \
    F(std::string, name)                \
    F(std::string, descContent)         \
    F(RewardItem, rewardItem)           \
    F(int, cost)
TOLVANE_RECORD(SecretShopItemDefine)

#define TOLVANE_SecretShopUnlockDefine(F) \
    F(int, id)                            \
    F(int, unlockValues)                  \
    F(std::string, unlockDes)             \
    F(std::string, unlockSceneWords)      \
    F(std::string, lockSceneWords)
TOLVANE_RECORD(SecretShopUnlockDefine)

#define TOLVANE_TowerType(V) V(Tower, 0) V(TowerBG, 1) V(Top, 2) V(Down, 3) V(Board, 4)
TOLVANE_ENUM(TowerType)

#define TOLVANE_BuildTowerDefine(F) \
    F(int, towerNum)                \
    F(AtlasStructure, towerBG)      \
    F(TowerType, towerType)
TOLVANE_RECORD(BuildTowerDefine)

#define TOLVANE_PackageConfigDefine(F) \
    F(int, time)                       \
    F(List<RewardItem>, rewards)       \
    F(int, diamondCost)
TOLVANE_RECORD(PackageConfigDefine)

}  // namespace TolvaneConfig
