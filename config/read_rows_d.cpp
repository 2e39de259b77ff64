// Reading routines of tables 48 to 63.
#include "config/record_readers.h"

// Provides the ReadRecord definitions that other units link to for these row types. The record
// must be a complete type with VisitFields at this point, because the instantiation builds its
// field tables from it. Nested records are instantiated along with the rows that hold them.
TOLVANE_READ_ROWS_(48, Plot, PlotDefine)
TOLVANE_READ_ROWS_(49, ContestReward, ContestRewardDefine)
TOLVANE_READ_ROWS_(50, General, GeneralDefine)
TOLVANE_READ_ROWS_(51, SceneUnlockTalk, SceneUnlockTalkDefine)
TOLVANE_READ_ROWS_(52, HttpRequestCfg, HttpRequestCfgDefine)
TOLVANE_READ_ROWS_(53, EComBuilding, EComBuildingDefine)
TOLVANE_READ_ROWS_(54, HideTask, HideTaskDefine)
TOLVANE_READ_ROWS_(55, Rune, RuneDefine)
TOLVANE_READ_ROWS_(56, LiveProps, LivePropsDefine)
TOLVANE_READ_ROWS_(57, SignInConfig, SignInConfigDefine)
TOLVANE_READ_ROWS_(58, BeautyContest, BeautyContestDefine)
TOLVANE_READ_ROWS_(59, TaskConfig, TaskConfigDefine)
TOLVANE_READ_ROWS_(60, Item, ItemDefine)
TOLVANE_READ_ROWS_(61, TutorialConfig, TutorialConfigDefine)
TOLVANE_READ_ROWS_(62, Policy, PolicyDefine)
TOLVANE_READ_ROWS_(63, Advertise, AdvertiseDefine)
