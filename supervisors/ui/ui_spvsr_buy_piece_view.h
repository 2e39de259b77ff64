#pragma once
// Buys a supervisor's pieces with diamonds on the shared purchase parts: the slider picks a count
// up to the pieces still needed for the top level and what the diamonds pay for; buying spends the
// diamonds and adds the pieces (with their pop-ups). Opened with the supervisor's id as data (an
// int or its text) and, as type, an optional action to run after a purchase.
#include <any>
#include <functional>
#include <optional>
#include <string_view>

#include "player/ui_purchase.h"
#include "supervisors/supervisor.h"

namespace Game {

class UISpvsrBuyPieceView : public UIPurchase {
public:
    static constexpr std::string_view kUIName = "UISpvsrBuyPieceView";
    std::string_view UIName() const override { return kUIName; }

    Supervisor* supervisorData = nullptr;
    engine::Text* Level = nullptr;
    engine::Image* buyShowImage = nullptr;
    engine::Image* spvsrImage = nullptr;
    engine::Text* pieceNumber = nullptr;
    engine::Image* progress = nullptr;
    int cost = 0;  // diamonds per piece
    int buyNumber = 0;
    int buyCost = 0;
    std::function<void()> action;

    void Refresh() override;
    void OnSliderChanged(float value) override;
    void OnPurchaseBtnClicked() override;
    void Close() override;

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

// The supervisor id a window was given: an int, or its decimal text; nothing otherwise.
std::optional<int> SupervisorIdOf(const std::any& data);

}  // namespace Game
