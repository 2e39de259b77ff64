#pragma once
// The charm city's three reward pop-ups, shown in the shared reward window: a one-time integral
// reward, the season-end reward with the player's final stage and rank, and a duel's result with
// the player's fighter.
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "player/rewards/show_rewards_forms.h"

namespace Game {

class CharmCityIntegralShowRewards : public TwoButtonShowRewards {
public:
    CharmCityIntegralShowRewards(std::shared_ptr<Items> rewardItems, ShowRewardsItemType type, float ratio,
                                 std::string normalName, std::function<void()> normalAction, std::string doubleName,
                                 std::function<void()> doubleAction, std::function<void()> adsBeginAction = nullptr);
    void Show() override;
};

class CharmCityPKEndShowRewards : public TwoButtonShowRewards {
public:
    CharmCityPKEndShowRewards(std::string rankStr, int integralStr, const engine::Sprite* supervisorSprite,
                              std::shared_ptr<Items> rewardItems, ShowRewardsItemType type, float ratio,
                              std::string normalName, std::function<void()> normalAction, std::string doubleName,
                              std::function<void()> doubleAction, std::function<void()> adsBeginAction = nullptr);
    void Show() override;

    std::string rankStr;
    int integralStr = 0;
    const engine::Sprite* supervisorSprite = nullptr;
};

class CharmCityPKShowRewards : public OneCloseButtonShowRewards {
public:
    CharmCityPKShowRewards(std::shared_ptr<Items> rewardItems, bool isVictory, std::string name, std::string gdp,
                           int rank, int integral, int change, int fighter, std::function<void()> action);
    ~CharmCityPKShowRewards() override;
    void Show() override;

    std::string name, gdp;
    int rank = 0, integral = 0, change = 0;
    bool isVictory = false;
    int fighter = -1;                        // the supervisor whose picture and figure stand in the middle
    engine::Handle<engine::Node> aniPrefab;  // the figure, looping its win or its defeat
};

}  // namespace Game
