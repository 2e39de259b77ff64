// The PVE map now and then: the current point's panel; a supervisor is dispatched once, and the
// point is challenged when the GDP (with the bonus) reaches its target, otherwise the player goes
// back to the village for a while. The duel, the form and the talk are answered as pop-ups.
#include "app/autoplay/rounds/rounds.h"
#include "competitions/pve/ui_pve_controller.h"
#include "engine/core/node.h"
#include "framework/ui/my_button.h"
#include "player/top_info_controller.h"

namespace Autoplay {
namespace {

constexpr double kPVEEvery = 120;  // seconds between two visits of the PVE map

class PVERound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        if (Game::UIPVEController::HasInstance())
            if (const auto& model = Game::UIPVEController::Instance().model) {
                const int back = model->pveData.BackPointID;
                if (pveBackPoint_ >= 0 && back != pveBackPoint_) h.observer.Used("pve/won");
                pveBackPoint_ = back;
            }
        const auto& windows = screen.Windows();
        const std::string top = windows.empty() ? std::string() : windows.back();
        if (!screen.Shows("UIPVEView")) {
            pveLeaving_ = false;
            if (h.awayFromVillage || !screen.Shows("UIBackGround") || GuideRunning()) return Outcome::Nothing;
            // The plot's target reached (the top bar says so): its challenge, once.
            if (!h.explored.count("UIPlotInfoView/pkButton") && !h.CoolingDown("plot") &&
                Game::TopInfoController::HasInstance() && Game::TopInfoController::Instance().plotResult)
                if (const ScreenButton* plot = screen.Find("plotsInfoBtn", "UITopInfoView")) {
                    h.CoolDown("plot", kPVEEvery);
                    h.Tap(*plot, "UITopInfoView/plotsInfoBtn");
                    return Outcome::Other;
                }
            if (h.CoolingDown("pve")) return Outcome::Nothing;
            const ScreenButton* tab = screen.Find("PVEBtn", "UIMenu");
            const auto* button = tab ? tab->node->GetComponent<Framework::MyButton>() : nullptr;
            if (!button || !button->IsClickable()) return Outcome::Nothing;
            h.CoolDown("pve", kPVEEvery);
            h.awayFromVillage = true;
            h.Tap(*tab, "UIMenu/PVEBtn");
            return Outcome::Other;
        }
        if (pveLeaving_ || (top != "UIPVEView" && top != "UIMenu")) return Outcome::Nothing;
        if (const ScreenButton* fight = screen.Find("plotBtn", "UIPVEView")) {
            if (!pveDispatched_) {
                if (const ScreenButton* dispatch = screen.Find("dispatchBtn", "UIPVEView")) {
                    pveDispatched_ = true;
                    h.Tap(*dispatch, "pve/dispatch");
                    return Outcome::Useful;
                }
            }
            const engine::Node* panel = fight->node->parent();
            const auto self = panel ? ReadAmount(TextAt(*panel, "selfGDP")) : std::nullopt;
            const auto bonus = panel ? ReadAmount(TextAt(*panel, "GDPAddition")) : std::nullopt;
            const auto target = panel ? ReadAmount(TextAt(*panel, "otherGDP")) : std::nullopt;
            if (self && target && *self + bonus.value_or(0) >= *target) {
                h.Tap(*fight, "pve/challenge");
                return Outcome::Useful;
            }
            pveLeaving_ = true;
            if (const ScreenButton* close = screen.Find("closeBtn", "UIPVEView")) h.Tap(*close, "UIPVEView/closeBtn");
            return Outcome::Other;
        }
        for (const auto* point : screen.FindAll("point", "UIPVEView")) {
            if (!Drawn(screen, point->node->Find("avater"))) continue;
            h.Tap(*point, "pve/point");
            return Outcome::Other;
        }
        pveLeaving_ = true;  // every point passed, or none to open
        return Outcome::Nothing;
    }

private:
    bool pveDispatched_ = false;
    bool pveLeaving_ = false;
    int pveBackPoint_ = -1;
};

}  // namespace

std::unique_ptr<Round> MakePVERound(Hands& h) { return std::make_unique<PVERound>(h); }

}  // namespace Autoplay
