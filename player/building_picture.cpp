/*
 * Gives a building row a node to show: its figure when the template resolves and instantiates,
 * otherwise a plain coloured image whose colour is computed from the row's ids.
 */
#include "player/building_picture.h"

#include "engine/assets/text_asset.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"

namespace Game {

// The last digit of id is the stage and the thousands digit of typeID the kind. Id 12 with typeID
// 3000 gives stage 2 and kind 3, hence red 165, green 170, blue 90. Only green depends on the
// stage.
engine::Color BuildingPlaceholderColor(const TolvaneConfig::BuildingDefine& row) {
    const int stage = row.id % 10;
    const int kind = (row.typeID / 1000) % 10;
    return engine::Color{static_cast<std::uint8_t>(120 + kind * 15), static_cast<std::uint8_t>(90 + stage * 40),
                         static_cast<std::uint8_t>(60 + kind * 10), 255};
}

engine::Node* InstantiateBuildingPicture(const TolvaneConfig::BuildingDefine& row, engine::Node* parent,
                                         engine::AssetRequestPtr* request, engine::Vec2 size) {
    // The figures are drawn building by building; a row without one shows its stand-in.
    if (!row.buildingSpine.empty() && engine::assets::Resolve(row.buildingSpine))
        if (engine::Node* figure = engine::AssetManager::Instantiate(row.buildingSpine, parent, request)) return figure;
    // Also reached when a template resolves but yields no node, so the caller still gets a
    // picture.
    engine::Node* picture = engine::Node::Create("picture", parent);
    picture->rect().sizeDelta = size;
    picture->AddComponent<engine::Image>()->color = BuildingPlaceholderColor(row);
    return picture;
}

}  // namespace Game
