/*
 * Reads unlock thresholds and red-dot rows from the config tables and answers lookups against
 * them, comparing with the wallet's GDP at each call. A missing row leaves its feature locked. The
 * controller owns the model and makes it at start-up or on the first Model call.
 */
#include "player/menu_controller.h"

#include "config/config_helper.h"
#include "player/ui_services.h"

namespace Game {

using TolvaneConfig::GeneralType;

UIMenuModel::UIMenuModel() { Init(); }

void UIMenuModel::LoadConfig() {
    // Cleared first so that a reload appends no duplicates and absent tables leave no old row
    // pointers. The rows stay owned by the tables.
    _dotCfgs.clear();
    _charmCityDefine = _friendCfg = nullptr;
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (!tables) return;
    for (auto& row : tables->RedDot) _dotCfgs.push_back(&row);
    _charmCityDefine = tables->GetGeneralByGeneral_Type(GeneralType::CharmCity);
    _friendCfg = tables->GetGeneralByGeneral_Type(GeneralType::BuildTower);
}

const TolvaneConfig::RedDotDefine* UIMenuModel::GetDotCfgByModuleType(TolvaneConfig::ModuleType type) const {
    for (auto* row : _dotCfgs)
        if (row->moduleType == type) return row;
    return nullptr;
}

bool UIMenuModel::GetCharmCityUnlock() const { return _charmCityDefine && Wallet::Gdp() >= _charmCityDefine->Int_Arg1; }

bool UIMenuModel::GetCharmCityClickUnlock() const {
    return _charmCityDefine && Wallet::Gdp() >= _charmCityDefine->Int_Arg0;
}

bool UIMenuModel::GetFriendBuildClickUnlock() const { return _friendCfg && Wallet::Gdp() >= _friendCfg->Int_Arg2; }

void MenuController::Init() { menuModel = std::make_unique<UIMenuModel>(); }

UIMenuModel& MenuController::Model() {
    if (!menuModel) Init();
    return *menuModel;
}

// Unlike Model, this makes nothing: before Init the answer is null.
const TolvaneConfig::RedDotDefine* MenuController::GetDotCfgByModuleType(TolvaneConfig::ModuleType type) const {
    return menuModel ? menuModel->GetDotCfgByModuleType(type) : nullptr;
}

}  // namespace Game
