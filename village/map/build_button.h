#pragma once
// The build sign in an empty slot of the map: building name, level-1 price and, when the
// template asks for it, the level-1 GDP requirement. Its button starts the founding.
#include <functional>

#include "config/records_village.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"

namespace Game {

class BuildButton : public engine::Component {
public:
    int buildId = 0;
    TolvaneConfig::BuildingType buildingType = TolvaneConfig::BuildingType::Product;
    Framework::MyButton* buildBtn = nullptr;
    engine::Text* buildNameTxt = nullptr;
    engine::Text* costTxt = nullptr;
    engine::Text* limitGdpTxt = nullptr;
    bool isViewGdp = false;

    void Awake() override;
    void SetInfo(int id, std::function<void()> click);
    void SetInteractable(bool on);

private:
    void Bind();
};

}  // namespace Game
