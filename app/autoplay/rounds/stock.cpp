// Specialty stock is bought once the village has its e-commerce building: the building opens the
// business hub on its tab, the first offer the purchase window, a tap on the slider picks a count
// (half of what fits and is paid for, rounded up), and the purchase is made. A purchase the gold
// does not allow closes the window and waits.
#include "app/autoplay/rounds/rounds.h"
#include "engine/core/node.h"

namespace Autoplay {
namespace {

class StockRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        // The market description and other pop-ups over the panel are answered first.
        if (screen.Shows("UIMarketDes") || screen.Shows("UIDescription") || screen.Shows("UIShowRewardsView"))
            return Outcome::Nothing;
        const bool purchaseShown = screen.Shows("UISpecialtyPurchase");
        // A purchase made closes its window; one refused (too little gold, a full warehouse)
        // leaves it open, and it is closed below.
        if (bought_ && !purchaseShown) {
            h.stockBought = true;
            h.observer.Used("ecom/bought");
        }
        if (purchaseShown) {
            const ScreenButton* buy = screen.Find("purchaseBtn", "UISpecialtyPurchase");
            if (buy && !bought_) {
                bought_ = true;
                stockSlid_ = false;
                h.Tap(*buy, "UISpecialtyPurchase/purchaseBtn");
                return Outcome::Useful;
            }
            const ScreenButton* close = screen.Find("closeBtn", "UISpecialtyPurchase");
            if (!close) return Outcome::Nothing;
            const engine::Node* root = WindowRoot(*close->node);
            const engine::Node* slider = root ? root->Find("panel/purchaseSlider") : nullptr;
            if (!bought_ && !stockSlid_ && Drawn(screen, slider)) {
                stockSlid_ = true;
                h.finger.Tap(screen.CentreOf(*slider));
                h.observer.Used("ecom/slider");
                return Outcome::Other;
            }
            stockSlid_ = false;
            bought_ = false;
            h.CoolDown("stock", Hands::kRefusalPause);
            h.awayFromVillage = true;  // the gold is gathered at home (the guide may have opened the hub)
            h.Tap(*close, "UISpecialtyPurchase/closeBtn");
            return Outcome::Other;
        }
        bought_ = false;
        if (h.stockBought || h.CoolingDown("stock")) return Outcome::Nothing;
        if (screen.Shows("UIECom")) {
            const ScreenButton* offer = screen.Find("SpecBtn", "UIECom");
            if (!offer) return Outcome::Nothing;
            h.Tap(*offer, "ecom/offer");
            return Outcome::Other;
        }
        if (!screen.Shows("UIBackGround") || h.CoolingDown("ecomBuilding")) return Outcome::Nothing;
        const ScreenButton* building = screen.Find("ecomBuildingBtn", "UIEComBuilding");
        if (!building) return Outcome::Nothing;
        h.CoolDown("ecomBuilding", Hands::kRefusalPause);
        h.awayFromVillage = true;
        h.Tap(*building, "ecom/open");
        return Outcome::Other;
    }

private:
    bool stockSlid_ = false;
    bool bought_ = false;  // the purchase was tapped: the window's closing says it was made
};

}  // namespace

std::unique_ptr<Round> MakeStockRound(Hands& h) { return std::make_unique<StockRound>(h); }

}  // namespace Autoplay
