/*
 * Gives the save code its keys as compile-time constants, with no logic of its own. Each text
 * repeats its constant's identifier, but only the text decides the file: changing "Egg" here would
 * leave an existing Egg.dat unread, while renaming the constant alone changes nothing on disk.
 */
#pragma once
// The save keys: each is the name of one saved document ("<key>.dat" in the save folder).
namespace Framework::DS_Identifier {

// These are plain pointers, so == between two of them compares addresses; compare the text through
// std::string or std::string_view. Two constants with equal text would name the same document, so
// each text must stay unique.
inline constexpr const char* PlayerData = "PlayerData";
inline constexpr const char* TitleData = "TitleData";
inline constexpr const char* CounterData = "CounterData";
inline constexpr const char* PlayerTimeData = "PlayerTimeData";
inline constexpr const char* GiftPacksData = "GiftPacksData";
inline constexpr const char* BuffTimeData = "BuffTimeData";
inline constexpr const char* SpvsrCountDownTime = "SpvsrCountDownTime";
inline constexpr const char* UUID = "UUID";
inline constexpr const char* TutorialData = "TutorialData";
inline constexpr const char* StepData = "StepData";
inline constexpr const char* BuildingData = "BuildingData";
inline constexpr const char* IslandDevelop = "IslandDevelop";
inline constexpr const char* SceneUnlockData = "SceneUnlockData";
inline constexpr const char* SupervisorsData = "SupervisorsData";
inline constexpr const char* Rune = "Rune";
inline constexpr const char* MerchantsModel = "MerchantsModel";
inline constexpr const char* LiveSupervisor = "LiveSupervisor";
inline constexpr const char* PVE = "PVE";
inline constexpr const char* PlotsData = "PlotsData";
inline constexpr const char* TaskData = "TaskData";
inline constexpr const char* HideTaskData = "HideTaskData";
inline constexpr const char* SignInData = "SignInData";
inline constexpr const char* Egg = "Egg";
// Reserved names; nothing is saved under them.
inline constexpr const char* EComData = "EComData";
inline constexpr const char* UnLockModule = "UnLockModule";
inline constexpr const char* TowerInfo = "TowerInfo";

}  // namespace Framework::DS_Identifier
