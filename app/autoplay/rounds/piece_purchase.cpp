// Supervisor pieces bought for diamonds: now and then the detail window's purchase is opened, a
// touch on the slider's middle asks half of what the diamonds pay for, and the pieces are bought
// (or the window closed when the diamonds pay for none).
#include "app/autoplay/rounds/rounds.h"
#include "engine/core/node.h"

namespace Autoplay {
namespace {

constexpr double kPurchaseEvery = 1200;  // seconds between two purchases

class PiecePurchaseRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        constexpr const char* kWindow = "UISpvsrBuyPieceView";
        if (TopPage(screen) == kWindow) {
            if (const auto* buy = screen.Find("purchaseBtn", kWindow); buy && slid_ && Clickable(*buy)) {
                slid_ = false;
                h.Tap(*buy, "supervisor/buyPieces");
                return Outcome::Useful;
            }
            const auto* close = screen.Find("closeBtn", kWindow);
            const engine::Node* root = close ? WindowRoot(*close->node) : nullptr;
            const engine::Node* slider = root ? FindNamed(*root, "purchaseSlider") : nullptr;
            if (!slid_ && Drawn(screen, slider)) {
                slid_ = true;
                h.finger.Tap(screen.CentreOf(*slider));
                return Outcome::Other;
            }
            slid_ = false;
            if (close) {
                h.Tap(*close, std::string(kWindow) + "/closeBtn");
                return Outcome::Other;
            }
            return Outcome::Nothing;
        }
        slid_ = false;
        if (TopPage(screen) != "UISpvsrDetailView") return Outcome::Nothing;
        const auto* open = screen.Find("buyPieceBtn", "UISpvsrDetailView");
        if (!open || !h.TryNow("supervisor/buyPieces", kPurchaseEvery)) return Outcome::Nothing;
        h.Tap(*open, "UISpvsrDetailView/buyPieceBtn");
        return Outcome::Other;
    }

private:
    bool slid_ = false;  // the count was picked in this showing of the purchase
};

}  // namespace

std::unique_ptr<Round> MakePiecePurchaseRound(Hands& h) { return std::make_unique<PiecePurchaseRound>(h); }

}  // namespace Autoplay
