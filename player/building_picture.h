#pragma once
// A building's picture: its skeletal figure (the row's `buildingSpine` template) when that is
// drawn, otherwise a stand-in image in the stage's own colour, so that the village map and the
// reward pop-up show one building alike.
#include "config/records_village.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {
class Node;
}

namespace Game {

// The stand-in colour: one hue a building chain, lighter with each stage.
engine::Color BuildingPlaceholderColor(const TolvaneConfig::BuildingDefine& row);

// Makes the picture under `parent` (the figure's request goes to `request`; the stand-in, named
// "picture", of `size`, needs none). Never null.
engine::Node* InstantiateBuildingPicture(const TolvaneConfig::BuildingDefine& row, engine::Node* parent,
                                         engine::AssetRequestPtr* request, engine::Vec2 size);

}  // namespace Game
