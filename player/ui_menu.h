#pragma once
// The bottom menu: the home, business-hub, PVE, charm-city and island tabs. Every tab but home
// unlocks with the village's GDP; the pressed tab stays down; the full-page tabs hide the
// village's normal and fixed layers. A guide hand points once at the PVE tab.
#include <memory>
#include <string_view>

#include "engine/core/node.h"
#include "framework/event_center.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/menu_controller.h"
#include "player/reddot/reddot_ui.h"
#include "player/token_num.h"

namespace Game {

class UIMenu : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIMenu";
    static constexpr const char* kPVEGuideDone = "PVEGuideDone";
    // The GDP at which the guide hand points at the PVE tab.
    static constexpr int kPVEGuideGdp = 8570;
    static constexpr float kUnloadInterval = 120;

    Framework::MyButton* cacheBtn = nullptr;
    Framework::MyButton* ManoBtn = nullptr;
    Framework::MyButton* PVEBtn = nullptr;
    Framework::MyButton* BuildingBtn = nullptr;
    Framework::MyButton* PVPBtn = nullptr;
    Framework::MyButton* IslandBtn = nullptr;
    ReddotUI* activityDotUI = nullptr;
    engine::Node* GuideHand = nullptr;
    TokenNum GDP;
    std::shared_ptr<Framework::Timer> _unLoadTimer;
    bool isClean = false;

    std::string_view UIName() const override { return kUIName; }
    void Refresh() override;
    void SetViewToControl() override;
    void Awake() override;
    void Start() override;

    void AddListener();
    void ChangeManoBtnState();
    void UnlockPVE();
    void SetIsLandAndCharmCityBtnActive();
    void GuidePVE();
    void ChangeBtnInteractable(Framework::MyButton* tmpBtn);
    void OnBuildingClicked();
    void OnManoClicked(ManoType manoBuilding);
    void OnPVEClicked();
    void OnIslandBtnClicked();
    void OnCharmCityBtnClicked();
    void DelayUnLoadAssets();
    void UnloadAssets();
    void ResetCleanMark() { isClean = false; }

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    Framework::ListenerScope listeners_;
};

// The empty window that blocks input while a feature waits for a server reply; its template
// alone gives its look.
class UILoadingView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UILoadingView";
    std::string_view UIName() const override { return kUIName; }
    void Refresh() override {}
    void SetViewToControl() override {}
};

}  // namespace Game
