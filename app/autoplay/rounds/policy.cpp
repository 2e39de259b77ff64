// One policy is bought once the top bar shows diamonds enough: open "政策", buy the selected
// policy, confirm, close. A refusal cancels, closes and tries again after a pause. Once a policy
// is bought, the window is opened now and then for the secret shop behind its button.
#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {
namespace {

constexpr double kCheapestPolicy = 100;  // diamonds: the policy the window selects first
constexpr double kShopEvery = 600;       // seconds between two visits of the secret shop

class PolicyRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        if (!screen.Shows("UIPolicyView")) {
            policyStep_ = PolicyStep::Closed;
            shopAsked_ = false;
            if (h.CoolingDown("policy") || GuideRunning() || h.awayFromVillage) return Outcome::Nothing;
            const ScreenButton* open = screen.Find("policyBtn", "UITopInfoView");
            if (!open) return Outcome::Nothing;
            if (policyBought_) {
                if (!h.TryNow("secretShop", kShopEvery)) return Outcome::Nothing;
            } else {
                const auto diamonds = TopBarAmount(screen, "TopBar/tokenObj/diamondText");
                if (!diamonds || *diamonds < kCheapestPolicy) return Outcome::Nothing;
            }
            h.CoolDown("policy", Hands::kRefusalPause);
            h.Tap(*open, "UITopInfoView/policyBtn");
            return Outcome::Other;
        }
        const ScreenButton* confirm = screen.Find("Confirm", "UIPolicyView");
        const ScreenButton* cancel = screen.Find("Cancel", "UIPolicyView");
        const ScreenButton* buy = screen.Find("buyBtn", "UIPolicyView");
        const ScreenButton* back = screen.Find("backBtn", "UIPolicyView");
        if (confirm && policyStep_ == PolicyStep::Buying) {
            policyStep_ = PolicyStep::Confirmed;
            h.Tap(*confirm, "UIPolicyView/Confirm");
            return Outcome::Other;
        }
        if (cancel) {
            // The panel stayed open after the confirm: too few diamonds.
            policyStep_ = PolicyStep::Refused;
            h.Tap(*cancel, "UIPolicyView/Cancel");
            return Outcome::Other;
        }
        if (policyStep_ == PolicyStep::Confirmed) {
            policyBought_ = true;
            h.observer.Used("policy/bought");
        }
        if (buy && !policyBought_ && policyStep_ == PolicyStep::Closed) {
            policyStep_ = PolicyStep::Buying;
            h.Tap(*buy, "UIPolicyView/buyBtn");
            return Outcome::Other;
        }
        // Once a policy is bought, a look at the secret shop behind its button.
        if (const ScreenButton* secret = screen.Find("secretBtn", "UIPolicyView");
            secret && policyBought_ && !shopAsked_) {
            shopAsked_ = true;
            h.explored["secretShop"] = h.Now();
            h.Tap(*secret, "UIPolicyView/secretBtn");
            return Outcome::Other;
        }
        if (!back) return Outcome::Nothing;
        h.Tap(*back, "UIPolicyView/backBtn");
        return policyBought_ ? Outcome::Useful : Outcome::Other;
    }

private:
    // The policy window's round: opened, buy tapped, confirm tapped, refused; one policy is bought.
    enum class PolicyStep { Closed, Buying, Confirmed, Refused } policyStep_ = PolicyStep::Closed;
    bool policyBought_ = false;
    bool shopAsked_ = false;  // the secret shop was opened in this showing of the window
};

}  // namespace

std::unique_ptr<Round> MakePolicyRound(Hands& h) { return std::make_unique<PolicyRound>(h); }

}  // namespace Autoplay
