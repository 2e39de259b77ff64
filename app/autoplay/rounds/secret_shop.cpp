// The secret shop, once its scene is unlocked: the first goods cell is chosen and bought through
// the purchase window (half of what the diamonds pay for) when the diamonds allow it, once a
// session, and the shop closed.
#include "app/autoplay/rounds/rounds.h"
#include "engine/core/node.h"

namespace Autoplay {
namespace {

class SecretShopRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        const std::string top = TopPage(screen);
        if (top == "UIShopItemPurchase") {
            const auto* buy = screen.Find("purchaseBtn", "UIShopItemPurchase");
            if (buy && !bought_ && Clickable(*buy)) {
                bought_ = true;
                h.Tap(*buy, "secretShop/bought");
                return Outcome::Useful;
            }
            // The count starts at none: a touch on the slider's middle asks half of what the
            // diamonds pay for.
            const auto* close = screen.Find("closeBtn", "UIShopItemPurchase");
            const engine::Node* root = close ? WindowRoot(*close->node) : nullptr;
            const engine::Node* slider = root ? FindNamed(*root, "purchaseSlider") : nullptr;
            if (!bought_ && !slid_ && Drawn(screen, slider)) {
                slid_ = true;
                h.finger.Tap(screen.CentreOf(*slider));
                return Outcome::Other;
            }
            if (const auto* close = screen.Find("closeBtn", "UIShopItemPurchase")) {
                h.Tap(*close, "UIShopItemPurchase/closeBtn");
                return Outcome::Other;
            }
            return Outcome::Nothing;
        }
        slid_ = false;
        if (top != "UISecretShopView") {
            chosen_ = asked_ = false;
            return Outcome::Nothing;
        }
        if (!bought_ && !asked_) {
            if (!chosen_)
                for (const auto* cell : Prefixed(screen, "cell", "UISecretShopView")) {
                    chosen_ = true;
                    h.Tap(*cell, "secretShop/chosen");
                    return Outcome::Other;
                }
            if (const auto* buy = screen.Find("buyBtn", "UISecretShopView"); buy && chosen_) {
                asked_ = true;
                h.Tap(*buy, "UISecretShopView/buyBtn");
                return Outcome::Other;
            }
        }
        if (const auto* close = screen.Find("closeBtn", "UISecretShopView")) {
            h.Tap(*close, "UISecretShopView/closeBtn");
            return Outcome::Other;
        }
        return Outcome::Nothing;
    }

private:
    bool chosen_ = false, asked_ = false;  // in this showing of the shop
    bool slid_ = false;                    // the count was picked in this showing of the purchase
    bool bought_ = false;                  // one purchase a session
};

}  // namespace

std::unique_ptr<Round> MakeSecretShopRound(Hands& h) { return std::make_unique<SecretShopRound>(h); }

}  // namespace Autoplay
