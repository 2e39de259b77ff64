// The secret shop, once its scene is unlocked: the first goods cell is chosen, bought through the
// purchase window when the diamonds allow it, and the shop closed.
#include "app/autoplay/rounds/rounds.h"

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
            if (const auto* close = screen.Find("closeBtn", "UIShopItemPurchase")) {
                h.Tap(*close, "UIShopItemPurchase/closeBtn");
                return Outcome::Other;
            }
            return Outcome::Nothing;
        }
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
    bool bought_ = false;                  // one purchase a session
};

}  // namespace

std::unique_ptr<Round> MakeSecretShopRound(Hands& h) { return std::make_unique<SecretShopRound>(h); }

}  // namespace Autoplay
