#pragma once
// The bottom menu's controller and model. The model holds the RedDot table, where every feature
// finds the red-dot path of its module type, and the GDP thresholds of the charm city and of the
// friends' tower button.
#include <memory>
#include <vector>

#include "config/records_services.h"
#include "config/records_shared.h"
#include "framework/base_controller.h"
#include "framework/base_model.h"

namespace Framework {
class UIBase;
}

namespace Game {

class UIMenu;

// Which page of the business hub opens.
enum class ManoType { ecomBuild = 0, beautyBuild = 1, merchantBuild = 2 };

class UIMenuModel : public Framework::BaseModel {
public:
    UIMenuModel();
    void Init() { LoadConfig(); }
    void LoadConfig();
    void SetModelToControl() override {}

    const std::vector<const TolvaneConfig::RedDotDefine*>& DotCfgs() const { return _dotCfgs; }
    // The first row of that module type, or none.
    const TolvaneConfig::RedDotDefine* GetDotCfgByModuleType(TolvaneConfig::ModuleType type) const;

    // GDP reaches the charm city's opening; the charm-city and island tabs can be pressed; the
    // top bar's tower button can be pressed.
    bool GetCharmCityUnlock() const;
    bool GetCharmCityClickUnlock() const;
    bool GetFriendBuildClickUnlock() const;

private:
    const TolvaneConfig::GeneralDefine* _charmCityDefine = nullptr;
    const TolvaneConfig::GeneralDefine* _friendCfg = nullptr;
    std::vector<const TolvaneConfig::RedDotDefine*> _dotCfgs;
};

class MenuController : public Framework::BaseController<MenuController> {
public:
    UIMenu* menuView = nullptr;
    std::unique_ptr<UIMenuModel> menuModel;
    // The business-hub window, stored by that window when it is made.
    Framework::UIBase* manoView = nullptr;

    // Start-up: makes the model.
    void Init();
    const TolvaneConfig::RedDotDefine* GetDotCfgByModuleType(TolvaneConfig::ModuleType type) const;
    // The model, made when a window asks before start-up has run.
    UIMenuModel& Model();
};

}  // namespace Game
