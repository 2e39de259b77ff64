#pragma once
// Holds the market description window for the e-commerce model, which counts its countdown down.
#include "engine/core/object.h"
#include "framework/base_controller.h"

namespace Game {

class UIMarketDes;

class MarketDesController : public Framework::BaseController<MarketDesController> {
public:
    engine::Handle<UIMarketDes> _uiMarketDes;
    // The window's countdown, shown or not.
    void RefreshTime(int time);

private:
    friend class Framework::Singleton<MarketDesController>;
    MarketDesController() = default;
};

}  // namespace Game
