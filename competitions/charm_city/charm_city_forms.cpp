/*
 * Fills the shared reward window for the charm city. The constructors store what is to be shown
 * and set the base class's flags; no node is touched until Show. Each Show calls its base class
 * first, gives up if View is still null after that, and then switches on the title and middle
 * nodes it needs and writes texts and pictures into them. The helpers above the classes let a
 * missing node, component, table row or sprite pass silently, so one absent part does not stop the
 * rest of the pop-up.
 */
#include "competitions/charm_city/charm_city_forms.h"

#include "competitions/charm_city/charm_city_controller.h"
#include "competitions/charm_city/charm_city_stages.h"
#include "config/config_helper.h"
#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"
#include "framework/media/atlas_mgr.h"
#include "player/rewards/ui_show_rewards_view.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_figure.h"

namespace Game {
namespace {

void Reveal(engine::Node* n, bool on = true) {
    if (n) n->SetActive(on);
}

// Finds a component by its path below the charm-city root, so "charmCityRewards/rankText" is
// looked up as "Panel/middleElementRoot/charmCityRoot/charmCityRewards/rankText". Null when the
// view, the node or the component is absent; SetText and SetSprite then do nothing. Renaming a
// node in the window therefore gives no error, just a text or picture that stays as it was.
template <class T>
T* Part(UIShowRewardsView* view, const char* path) {
    engine::Node* n = view ? view->node()->Find(std::string("Panel/middleElementRoot/charmCityRoot/") + path) : nullptr;
    return n ? n->GetComponent<T>() : nullptr;
}

void SetText(UIShowRewardsView* view, const char* path, const std::string& text) {
    if (auto* t = Part<engine::Text>(view, path)) t->text = text;
}

// A null sprite leaves the image's present picture in place rather than clearing it.
void SetSprite(UIShowRewardsView* view, const char* path, const engine::Sprite* sprite) {
    if (auto* img = Part<engine::Image>(view, path); img && sprite) img->sprite = *sprite;
}

// Null when the tables are not there or hold no row with this id, which SetSprite accepts.
const engine::Sprite* SupervisorPicture(int id) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = tables ? tables->GetSupervisorByid(id) : nullptr;
    return row ? Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->resultImg) : nullptr;
}

}  // namespace

CharmCityIntegralShowRewards::CharmCityIntegralShowRewards(std::shared_ptr<Items> rewardItems, ShowRewardsItemType type,
                                                           float ratio, std::string normalName,
                                                           std::function<void()> normalAction, std::string doubleName,
                                                           std::function<void()> doubleAction,
                                                           std::function<void()> adsBeginAction)
    : TwoButtonShowRewards(std::move(rewardItems), type, ratio, std::move(normalName), std::move(normalAction),
                           std::move(doubleName), std::move(doubleAction), std::move(adsBeginAction)) {
    // Set in the body because these are members of a base class, which the initializer list of a
    // derived class cannot name.
    adsType = AdsType::CharmCityIntegral;
    isNormalRewards = true;
}

void CharmCityIntegralShowRewards::Show() {
    TwoButtonShowRewards::Show();
    if (!View) return;
    View->effects.ShowWinEffect();
    View->effects.ShowCommitteeEffect();
}

// The rank arrives as finished text, but the integral stays a number because Show looks up the
// stage from it. The sprite is a borrowed pointer that Show dereferences, so it must stay valid
// until then.
CharmCityPKEndShowRewards::CharmCityPKEndShowRewards(std::string rank, int integral, const engine::Sprite* sprite,
                                                     std::shared_ptr<Items> rewardItems, ShowRewardsItemType type,
                                                     float ratio, std::string normalName,
                                                     std::function<void()> normalAction, std::string doubleName,
                                                     std::function<void()> doubleAction,
                                                     std::function<void()> adsBeginAction)
    : TwoButtonShowRewards(std::move(rewardItems), type, ratio, std::move(normalName), std::move(normalAction),
                           std::move(doubleName), std::move(doubleAction), std::move(adsBeginAction)),
      rankStr(std::move(rank)),
      integralStr(integral),
      supervisorSprite(sprite) {
    isNormalRewards = true;
    adsType = AdsType::CharmCityRewards;
}

void CharmCityPKEndShowRewards::Show() {
    // Must precede the base call, so that the base's Show already finds the flag set. The lines
    // after it have to wait, since they need the View.
    isCharmCity = true;
    TwoButtonShowRewards::Show();
    if (!View) return;
    View->effects.ShowWinEffect();
    Reveal(View->titles.titleRoot);
    Reveal(View->titles.charmCityTitle);
    Reveal(View->titles.charmCityRewardsTitle);
    // The final stage's trophy and name, the supervisor's head, the rank and integral.
    Reveal(View->middleElement.middleElementRoot);
    Reveal(View->middleElement.charmCityRoot);
    Reveal(View->middleElement.charmCityRewards);
    const auto& stages = CharmCityController::Instance().charmCityModel->stages;
    // The stage is worked out from the final integral, not passed in. Without a row for it the
    // trophy and stage name are skipped, while the head, rank and integral below are still
    // written.
    const int stage = stages.GetStageIDByIntegral(integralStr);
    if (const auto* row = stages.Row(stage)) {
        SetSprite(View, "charmCityRewards/trophyImg",
                  Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->iconTrophy));
        // With a title of "A" and stage 3 this reads "A，3阶".
        SetText(View, "charmCityRewards/stageText", row->stageTitleName + "，" + std::to_string(stage) + "阶");
    }
    SetSprite(View, "charmCityRewards/headImg", supervisorSprite);
    SetText(View, "charmCityRewards/rankText", "本期排名：" + rankStr);
    SetText(View, "charmCityRewards/integralText", "本期积分：" + std::to_string(integralStr));
}

CharmCityPKShowRewards::CharmCityPKShowRewards(std::shared_ptr<Items> rewardItems, bool victory, std::string name_,
                                               std::string gdp_, int rank_, int integral_, int change_, int fighter_,
                                               std::function<void()> action)
    : OneCloseButtonShowRewards(std::move(rewardItems)),
      name(std::move(name_)),
      gdp(std::move(gdp_)),
      rank(rank_),
      integral(integral_),
      change(change_),
      isVictory(victory),
      fighter(fighter_) {
    normalAction = std::move(action);
    isSureBtn = true;
}

// Destroys the figure that Show made. The handle is tested first because there is none when Show
// never ran, found no View or got no supervisor.
CharmCityPKShowRewards::~CharmCityPKShowRewards() {
    if (engine::Node* left = aniPrefab.Get()) engine::Node::Destroy(left);
}

void CharmCityPKShowRewards::Show() {
    OneCloseButtonShowRewards::Show();
    if (!View) return;
    Reveal(View->titles.titleRoot);
    Reveal(View->titles.charmCityTitle);
    if (isVictory) {
        View->effects.ShowWinEffect();
        Reveal(View->titles.charmCitySuccessTitle);
    } else {
        View->effects.ShowFailureEffect();
        Reveal(View->titles.charmCityFailureTitle);
    }
    Reveal(View->middleElement.middleElementRoot);
    Reveal(View->middleElement.charmCityRoot);
    Reveal(View->middleElement.charmCityPKMsg);
    // The icon follows the duel's result, not the sign of the change.
    Reveal(isVictory ? View->middleElement.imgAddIcon : View->middleElement.imgReduceIcon);
    // Only the plus has to be added, as std::to_string writes the minus itself: 12 gives "(+12)",
    // 0 gives "(+0)" and -8 gives "(-8)".
    const std::string sign = change >= 0 ? "+" : "";
    SetText(View, "charmCityPKMsg/msgText",
            PlainText(name) + "  GDP " + gdp + "\n排名 " + std::to_string(rank) + "   积分 " +
                std::to_string(integral) + " (" + sign + std::to_string(change) + ")");
    // CharmCityHooks::FighterId gives -1 when nobody fights for the player; any id below 1 falls
    // back to supervisor 1, here and for the figure below.
    SetSprite(View, "charmCityPKMsg/fighterImg", SupervisorPicture(fighter < 1 ? 1 : fighter));
    // Made once for each form: a second Show finds the handle filled and uses the same figure
    // again. If the supervisor is unknown no figure is made, and the pop-up goes on without one.
    if (!aniPrefab.Get())
        if (const Supervisor* s = SupervisorController::Instance().GetSupervisor(fighter < 1 ? 1 : fighter))
            aniPrefab = engine::Handle<engine::Node>(MakeSupervisorFigure(*s));
    if (engine::Node* figure = aniPrefab.Get()) {
        View->middleElement.SetRoleSpine(figure);
        if (auto* skeleton = figure->GetComponent<engine::Skeleton>())
            skeleton->SetAnimation(0, isVictory ? "win" : "lose", true);
    }
    View->buttons.ShowSureButton();
}

}  // namespace Game
