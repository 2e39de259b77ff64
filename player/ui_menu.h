#pragma once
// The bottom menu: the home, business-hub, PVE, charm-city and island tabs. Every tab but home
// unlocks with the village's GDP, and only once its page is part of the game; the pressed tab
// stays down; the full-page tabs hide the village's normal and fixed layers. A guide hand points
// once at the PVE tab.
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
    // The pages the tabs open.
    static constexpr const char* kManoPage = "UIManoView";
    static constexpr const char* kPVEPage = "UIPVEView";
    static constexpr const char* kIslandPage = "UIIslandDevelopmentView";
    static constexpr const char* kCharmCityMask = "UICharmCityMask";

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
    bool PVEUnlocked() const;
    // Whether the tab's page is part of the game (listed in the window configuration).
    bool PageBuilt(Framework::MyButton* tab) const;
    // Allows the tab when its GDP is reached and its page exists; locks it otherwise.
    void LockTab(Framework::MyButton* tab, bool gdpReached);
    // A tab without its page: logged, and the press changes nothing.
    bool OpensNothing(Framework::MyButton* tab) const;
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
