/*
 * Fills the shared reward window for a supervisor's unlock or level-up. Each Show first runs its
 * base class's Show, then adds its own parts to the window's View, so the level-up builds on the
 * unlock's figure, name and win effect. Without a View, these additions are skipped.
 */
#include "supervisors/supervisor_reward_forms.h"

#include <utility>

#include "player/rewards/ui_show_rewards_view.h"

namespace Game {

UISpvsrUnlockRewards::UISpvsrUnlockRewards(engine::Node* figureInstance, std::string name,
                                           std::shared_ptr<Items> rewardItems, ShowRewardsItemType showRewardsItemType,
                                           float ratio, std::string normalName, std::function<void()> normalAction,
                                           std::string doubleName, std::function<void()> doubleAction)
    : TwoButtonShowRewards(std::move(rewardItems), showRewardsItemType, ratio, std::move(normalName),
                           std::move(normalAction), std::move(doubleName), std::move(doubleAction)),
      spvsrName(std::move(name)),
      figure(figureInstance) {
    isNormalRewards = true;
}

// The handle yields null once the node is gone, so a figure the normal action has already
// destroyed is not destroyed twice.
UISpvsrUnlockRewards::~UISpvsrUnlockRewards() {
    if (engine::Node* left = figure.Get()) engine::Node::Destroy(left);
}

// The receive button and the items, then the figure in the middle, the supervisor's name and the
// unlock title over the win effect.
void UISpvsrUnlockRewards::Show() {
    // The base call comes first because the lines below write into the View it is expected to have
    // opened.
    TwoButtonShowRewards::Show();
    if (!View) return;
    View->middleElement.SetRoleSpine(figure.Get());
    View->titles.SetRoleName(spvsrName);
    // Both titles are set, not just the wanted one, because the window is shared and may still
    // show the other from an earlier pop-up.
    if (View->titles.roleUpgradeImage) View->titles.roleUpgradeImage->SetActive(false);
    if (View->titles.unlockRoleImage) View->titles.unlockRoleImage->SetActive(true);
    View->effects.ShowWinEffect();
}

UISpvsrUpgradeRewards::UISpvsrUpgradeRewards(engine::Node* figureInstance, std::string level, std::string add,
                                             std::string riskText, std::string name, std::shared_ptr<Items> rewardItems,
                                             ShowRewardsItemType showRewardsItemType, float ratio,
                                             std::string normalName, std::function<void()> normalAction,
                                             std::string doubleName, std::function<void()> doubleAction)
    : UISpvsrUnlockRewards(figureInstance, std::move(name), std::move(rewardItems), showRewardsItemType, ratio,
                           std::move(normalName), std::move(normalAction), std::move(doubleName),
                           std::move(doubleAction)),
      roleLevel(std::move(level)),
      addition(std::move(add)),
      risk(std::move(riskText)) {}

// As the unlock, with the role-upgrade title and the new level's lines.
void UISpvsrUpgradeRewards::Show() {
    // The unlock's Show has just switched its own title on, so the two titles must be swapped
    // after this call; swapping them before it would be undone.
    UISpvsrUnlockRewards::Show();
    if (!View) return;
    if (View->titles.unlockRoleImage) View->titles.unlockRoleImage->SetActive(false);
    if (View->titles.roleUpgradeImage) View->titles.roleUpgradeImage->SetActive(true);
    // Level, addition and risk arrive as finished text and are passed on unchanged.
    View->middleElement.SetPropertyInfo(roleLevel, addition, risk);
}

}  // namespace Game
