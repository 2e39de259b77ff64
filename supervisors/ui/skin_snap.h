#pragma once
// The wardrobe carousel's arithmetic: item i shows skin i - offsetLeft, with one empty filler at
// each end, and the skin a released drag settles on.
#include <algorithm>
#include <optional>

namespace Game {

struct SkinRelease {
    int item;                 // the carousel item to centre
    std::optional<int> skin;  // the skin now selected; none when the selection stays
};

// `nearest`: the item nearest the carousel's centre; `itemX`: where that item stands from the
// centre slot (positive: right of it); `velocity`: the release speed, positive when dragged
// towards earlier items. A slow release snaps to the nearest card; a flick goes on to the next
// card in the drag's direction unless the nearest card still lies ahead of the slot.
inline SkinRelease SkinSnapTarget(int nearest, float itemX, float velocity, int current, int offsetLeft, int skins) {
    int target = nearest, skin = 0;
    if (velocity > -50 && velocity < 50) {
        if (nearest - 1 == current) return {nearest, std::nullopt};
        skin = std::max(nearest - 1, 0);
    } else {
        if (itemX < 0 && velocity < 0) target = nearest + 1;
        skin = std::max(target - offsetLeft, 0);
    }
    skin = std::min(skin, skins - 1);
    return {std::clamp(target, offsetLeft, offsetLeft + skins - 1), skin};
}

}  // namespace Game
