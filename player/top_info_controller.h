#pragma once
// The top bar's controller: keeps the counters, the village name and picture, and the plot-goal
// tip of the top bar up to date from the wallet's change events.
#include <optional>

#include "config/records_competitions.h"
#include "engine/render/sprite.h"
#include "framework/base_controller.h"
#include "framework/event_center.h"

namespace Game {

class UITopInfoView;

enum class RefreshItem { Gold = 0, Gdp = 1, Diamond = 2 };

class TopInfoController : public Framework::BaseController<TopInfoController> {
public:
    static constexpr const char* kMetColor = "#00ff1e";
    static constexpr const char* kUnmetColor = "#ff5a5a";

    Game::UITopInfoView* UITopInfoView = nullptr;  // the window, stored by it when made
    // The goal of the current plot is met (as last computed by UpdateTipsText).
    bool plotResult = false;

    // Start-up: listens to the wallet and title events for the rest of the run.
    void Init();
    void AddListener();

    void TopInfoFormRefresh();
    void GoldChange();
    void GdpChange();
    void DiamondChange();
    void TitleChange();
    // The village picture: the given sprite, or the committee's current head picture.
    void UpdateCommitteeHead(std::optional<engine::Sprite> buildingSprite);
    void UpdateTipsText(const TolvaneConfig::PlotDefine* plot, bool isReward);
    void ShowTitleImage(bool isShow);

private:
    Framework::ListenerScope listeners_;
};

}  // namespace Game
