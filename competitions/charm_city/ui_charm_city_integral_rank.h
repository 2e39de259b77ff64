#pragma once
// The season's leaderboard: the ranking as the server sends it (rank, picture, name, GDP,
// integral), the player's own rank and integral, and a second tab with the season's rules. It
// asks the server once each time it is shown and never polls.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "competitions/charm_city/charm_city_data.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/loop_list.h"
#include "framework/base_controller.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class UICharmCityIntegralRank;

class CharmCityIntegralRankModel {
public:
    std::vector<CharmCityPlayerData> playerData;
    bool isFirst = true;

    void GetRankRespond(const std::optional<std::string>& webRequestData);
    void SetRankData();
};

class CharmCityIntegralRankController : public Framework::BaseController<CharmCityIntegralRankController> {
public:
    void Init();
    void GetRankRequest();

    engine::Handle<UICharmCityIntegralRank> integralRank;
    std::unique_ptr<CharmCityIntegralRankModel> rankModel;
};

// One row: rank and badge, picture, name (the id when there is none), GDP and integral.
struct CharmCityRankPlayer {
    static constexpr int kGenericBadgeSize = 44;
    static void InitData(engine::Node* row, int rankLevel, const std::string& gdp, int avatar, int id,
                         const std::string& name, int integral);
};

class UICharmCityIntegralRank : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UICharmCityIntegralRank";
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton *btnRank = nullptr, *btnRecord = nullptr, *btnClose = nullptr;
    engine::Text *mySelfRankTxt = nullptr, *mySelfIntegralTxt = nullptr, *explainTxt = nullptr;
    engine::Node *content = nullptr, *rankGo = nullptr, *explainGo = nullptr;
    engine::LoopList* mLoopListView = nullptr;
    std::vector<CharmCityPlayerData> _cachePlayerData;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;

    void InitLoopListView();
    void SetLoopListView(int playerCount);
    void RefreshRankView(int rank);
    void RefreshIntegralView(int integral);
    void ClickRankBtn();
    void ClickRecordBtn();
    void ClickCloseBtn();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void OnGetItemByIndex(engine::Node* row, int index);
    Framework::ListenerScope listeners_;
};

}  // namespace Game
