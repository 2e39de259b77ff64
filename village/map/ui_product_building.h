#pragma once
// The map view of a product building: a tap collects the stored gold (the collect icon then
// hides for a moment, and a tap meanwhile shows the next level's conditions), the upgrade button,
// the star bar towards the next transformation, the production bar and the gold output text.
#include <memory>

#include "framework/timer.h"
#include "village/map/ui_base_building.h"

namespace Game {

class ProgressUpdate;

class UIProductBuilding : public UIBaseBuilding {
public:
    static constexpr std::string_view kUIName = "UIProductBuilding";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* recycleGoldButton = nullptr;
    Framework::MyButton* setSupervisorBtn = nullptr;    // the empty supervisor seat
    Framework::MyButton* supervisorImageBtn = nullptr;  // the working supervisor
    engine::Image* recycleGoldImage = nullptr;
    ProgressUpdate* progressUpdate = nullptr;
    engine::Image* progressBar = nullptr;
    engine::Text* progressBarNumber = nullptr;
    engine::Text* tipsExtensionCount = nullptr;
    engine::Text* goldDisTxt = nullptr;
    engine::Text* profitCoinText = nullptr;
    engine::Text* profitGDPText = nullptr;
    engine::Text* profitUpgradeText = nullptr;

    int goldBtnRefreshTime = 1;
    bool isRecycleGold = true;
    std::shared_ptr<Framework::Timer> recycleBtnTimer;
    float FlyGoldlimitTime = 0.4f;
    float NextFlyTime = 0;
    bool isFirstGame = false;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;

    void OnReceivingGoldClicked();
    void UpgradeView() override;
    void UpgradeBuilding() { UpgradeView(); }
    void BuildTransfomistion(int id) override;
    void BuildTransfomistionUpdateUI() override;

    void SetBuildingUpgradeProgress(float progress, float step);
    void SetProgressUpdateSpeed(float speed);
    void GoldViewRefreh();
    // The empty seat without a supervisor, the supervisor's button with one; neither while the
    // game has no supervisors.
    void SetSupervisorView();
    // GDP icons that flew so far (one per 0.4 s at most).
    int GdpFlights() const { return gdpFlights_; }

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    // Shows a short gain text for 1.1 s; a request while that text shows is dropped.
    void ShowGainText(engine::Text* text, const std::string& value);
    void OnProductUpgradeEvent() { RefreshUpGradeBtnView(); }
    int gdpFlights_ = 0;
};

}  // namespace Game
