// Reading routines of tables 0 to 15.
#include "config/record_readers.h"

// Compiles ReadRecord for the record types named here, one explicit instantiation per line. The
// macro uses only the third argument; the number and table name do not affect the code. Other
// units see an extern template declaration, so removing a line leaves their calls without a
// definition at link time.
TOLVANE_READ_ROWS_(0, Building, BuildingDefine)
TOLVANE_READ_ROWS_(1, OfflineInfo, OfflineInfoDefine)
TOLVANE_READ_ROWS_(2, MerchantsBuilding, MerchantsBuildingDefine)
TOLVANE_READ_ROWS_(3, RedDot, RedDotDefine)
TOLVANE_READ_ROWS_(4, IslandBuildingInitInfo, IslandBuildingInitInfoDefine)
TOLVANE_READ_ROWS_(5, FXEffectConfig, FXEffectConfigDefine)
TOLVANE_READ_ROWS_(6, PVE, PVEDefine)
TOLVANE_READ_ROWS_(7, BuildingInitInfo, BuildingInitInfoDefine)
TOLVANE_READ_ROWS_(8, SupervisorLevel, SupervisorLevelDefine)
TOLVANE_READ_ROWS_(9, SDKAdsFunctionEvent, SDKAdsFunctionEventDefine)
TOLVANE_READ_ROWS_(10, IslandLevel, IslandLevelDefine)
TOLVANE_READ_ROWS_(11, AudioConfig, AudioConfigDefine)
TOLVANE_READ_ROWS_(12, SDKFunctionClicked, SDKFunctionClickedDefine)
TOLVANE_READ_ROWS_(13, ProductBuildingLevel, ProductBuildingLevelDefine)
TOLVANE_READ_ROWS_(14, ContestComboLevel, ContestComboLevelDefine)
TOLVANE_READ_ROWS_(15, PVEType, PVETypeDefine)
