#pragma once
// Value records carried inside rows of many tables, the items and the general settings.
#include "config/record_schema.h"

namespace TolvaneConfig {

// The reward and cost unit of every table: an Item id and a number of it.
#define TOLVANE_RewardItem(F) \
    F(int, ItemID)            \
    F(int, ItemNumber)
TOLVANE_RECORD(RewardItem)

// One sprite: the atlas it lives in and its name there.
#define TOLVANE_AtlasStructure(F) \
    F(std::string, AtlasPath)     \
    F(std::string, SpriteName)
TOLVANE_RECORD(AtlasStructure)

#define TOLVANE_RangeIntValue(F) \
    F(int, Min)                  \
    F(int, Max)
TOLVANE_RECORD(RangeIntValue)

#define TOLVANE_RangeFloatValue(F) \
    F(float, Min)                  \
    F(float, Max)
TOLVANE_RECORD(RangeFloatValue)

#define TOLVANE_GlobalsVector3(F) \
    F(float, x)                   \
    F(float, y)                   \
    F(float, z)
TOLVANE_RECORD(GlobalsVector3)

// One dialogue line: the state id of the line and its text.
#define TOLVANE_KeyInt_ValueString(F) \
    F(int, Int_Key)                   \
    F(std::string, String_Value)
TOLVANE_RECORD(KeyInt_ValueString)

#define TOLVANE_KeyInt_ValueInt(F) \
    F(int, Int_Key)                \
    F(int, Int_Value)
TOLVANE_RECORD(KeyInt_ValueInt)

// Item kinds; an item's mapID is the row id in the table of its kind.
#define TOLVANE_ItemType(V)     \
    V(Property, 0)              \
    V(Supervisor, 1)            \
    V(Specialty, 2)             \
    V(Popularity, 3)            \
    V(Stock, 4)                 \
    V(Title, 5)                 \
    V(LiveProp, 6)              \
    V(RaffleProp, 7)            \
    V(Ratio, 8)                 \
    V(Income, 9)                \
    V(IslandProp, 10)           \
    V(ClothingPieces, 11)       \
    V(KickCard, 12)             \
    V(CharmCityIntegralBox, 13) \
    V(Rune, 14)                 \
    V(SupervisorSkin, 15)
TOLVANE_ENUM(ItemType)

// The item ids of the three currencies.
#define TOLVANE_PropertyDefine(V) V(Other, 0) V(Gold, 1001) V(Diamond, 1002) V(GDP, 1003)
TOLVANE_ENUM(PropertyDefine)

#define TOLVANE_ItemDefine(F)   \
    F(int, id)                  \
    F(std::string, description) \
    F(int, mapID)               \
    F(ItemType, itemTypeID)     \
    F(AtlasStructure, icon)
TOLVANE_RECORD(ItemDefine)

// Which feature a General row configures.
#define TOLVANE_GeneralType(V)   \
    V(ECom, 0)                   \
    V(SignIn, 1)                 \
    V(Live, 2)                   \
    V(TaskChest, 3)              \
    V(TaskButton, 4)             \
    V(UIButton_Gray, 5)          \
    V(BeautyContest, 6)          \
    V(BackGroundMove, 7)         \
    V(ProductBuildingRefresh, 8) \
    V(RandomTime, 9)             \
    V(TyphonTime, 10)            \
    V(TyphonPosition, 11)        \
    V(LightBGPosition, 12)       \
    V(CharmCity, 13)             \
    V(ShieldBuildTypeID, 14)     \
    V(LuckDraw, 15)              \
    V(TutorialSlider, 16)        \
    V(Village, 17)               \
    V(ChangeNameView, 18)        \
    V(BuildTower, 19)            \
    V(IslandUnlock, 20)          \
    V(SecretShopUnlock, 21)      \
    V(Egg, 22)                   \
    V(HideTask, 23)              \
    V(HiddenSupervisor, 24)      \
    V(MerchantBuilding, 25)      \
    V(UnlockPVE, 26)             \
    V(UIGiftPacks, 27)           \
    V(ConnectingClick, 28)       \
    V(AdsRewards, 29)            \
    V(ReduceProbability, 30)
TOLVANE_ENUM(GeneralType)

// One block of generic slots; each feature gives the slots of its own row their meaning.
#define TOLVANE_GeneralDefine(F)         \
    F(GeneralType, General_Type)         \
    F(std::string, String_Arg0)          \
    F(std::string, String_Arg1)          \
    F(std::string, String_Arg2)          \
    F(std::string, String_Arg3)          \
    F(int, Int_Arg0)                     \
    F(int, Int_Arg1)                     \
    F(int, Int_Arg2)                     \
    F(int, Int_Arg3)                     \
    F(int, Int_Arg4)                     \
    F(float, Float_Arg0)                 \
    F(float, Float_Arg1)                 \
    F(float, Float_Arg2)                 \
    F(RangeFloatValue, RangeFloat_Arg0)  \
    F(RangeFloatValue, RangeFloat_Arg1)  \
    F(RangeIntValue, RangeInt_Arg0)      \
    F(RangeIntValue, RangeInt_Arg1)      \
    F(RangeIntValue, RangeInt_Arg2)      \
    F(RangeIntValue, RangeInt_Arg3)      \
    F(RangeIntValue, RangeInt_Arg4)      \
    F(List<RewardItem>, rewardList_Arg0) \
    F(List<RewardItem>, rewardList_Arg1) \
    F(AtlasStructure, sprite_Arg0)       \
    F(AtlasStructure, sprite_Arg1)       \
    F(AtlasStructure, sprite_Arg2)       \
    F(List<float>, floatList_Arg0)       \
    F(List<float>, floatList_Arg1)       \
    F(List<float>, floatList_Arg2)       \
    F(List<float>, floatList_Arg3)       \
    F(List<float>, floatList_Arg4)       \
    F(List<GlobalsVector3>, myVectory3)  \
    F(List<int>, intList_Arg0)           \
    F(List<std::string>, stringList_Arg0)
TOLVANE_RECORD(GeneralDefine)

}  // namespace TolvaneConfig
