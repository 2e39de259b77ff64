#pragma once
// The two views of a specialty on the e-commerce panel: an offer entry (icon, name, price, level,
// the hot and recommended marks of the market; a tap opens the purchase window on a copy of the
// offer) and a warehouse cell (icon, count, selling price, the market's label).
#include <optional>

#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "player/specialty.h"

namespace Game {

class UISpecialtyToggle {
public:
    engine::Node* root = nullptr;
    engine::Node* mask = nullptr;
    std::optional<Specialty> curSpecialty;
    engine::Image* specialtySprite = nullptr;
    engine::Text* specialtyName = nullptr;
    engine::Text* priceTxt = nullptr;
    engine::Text* Level = nullptr;
    engine::Image* discountImage = nullptr;
    Framework::MyButton* SpecBtn = nullptr;
    engine::Node* hot = nullptr;
    engine::Node* recommend = nullptr;

    // Binds the entry's parts under `node`; the tap opens the purchase window.
    void Bind(engine::Node* node);
    // An offer, or nothing: an empty entry is masked and cannot be tapped.
    void UpdateInfo(const Specialty* specialty);
    void SetMarketReminder(const Specialty& specialty);
    void SetRemindersHide();
    void OnSpecialtyToggleChanged();
};

class UISpecialty {
public:
    engine::Node* root = nullptr;
    engine::Image* specialtyImage = nullptr;
    engine::Text* specialtyPrice = nullptr;
    engine::Text* num = nullptr;
    engine::Image* discountImage = nullptr;
    Specialty _curSpecialty;

    void Bind(engine::Node* node);
    void UpdateInfo(const Specialty& specialty);
};

// The item's icon on an image (left as it is when the item has none).
void ShowSpecialtyIcon(engine::Image* image, int itemId);

}  // namespace Game
