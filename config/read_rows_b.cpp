// Reading routines of tables 16 to 31.
#include "config/record_readers.h"

// Holds the compiled ReadRecord bodies for this group of row records. Each line must name its
// record exactly once in the whole program: a second instantiation definition breaks the language
// rule, and none at all leaves callers that rely on the extern declaration unresolved when
// linking.
TOLVANE_READ_ROWS_(16, Modules, ModulesDefine)
TOLVANE_READ_ROWS_(17, SecretShopUnlock, SecretShopUnlockDefine)
TOLVANE_READ_ROWS_(18, Lines, LinesDefine)
TOLVANE_READ_ROWS_(19, GiftPacks, GiftPacksDefine)
TOLVANE_READ_ROWS_(20, IslandBuildingLevel, IslandBuildingLevelDefine)
TOLVANE_READ_ROWS_(21, SecretShopItem, SecretShopItemDefine)
TOLVANE_READ_ROWS_(22, TitleConfig, TitleConfigDefine)
TOLVANE_READ_ROWS_(23, MerchantEnterprise, MerchantEnterpriseDefine)
TOLVANE_READ_ROWS_(24, PackageConfig, PackageConfigDefine)
TOLVANE_READ_ROWS_(25, ProductBuilding, ProductBuildingDefine)
TOLVANE_READ_ROWS_(26, Typhon, TyphonDefine)
TOLVANE_READ_ROWS_(27, Description, DescriptionDefine)
TOLVANE_READ_ROWS_(28, BeautyStage, BeautyStageDefine)
TOLVANE_READ_ROWS_(29, BuildTower, BuildTowerDefine)
TOLVANE_READ_ROWS_(30, RandomName, RandomNameDefine)
TOLVANE_READ_ROWS_(31, PieceCollection, PieceCollectionDefine)
