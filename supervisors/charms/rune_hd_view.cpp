/*
 * Shows one picture in a window of its own. Awake keeps the template's sprite, Refresh shows the
 * given one instead, and OnClosed restores the template's and tells the charm panel.
 */
#include "supervisors/charms/rune_hd_view.h"

#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "supervisors/charms/ui_rune_controller.h"
#include "supervisors/charms/ui_rune_view.h"

namespace Game {

void Rune_HDView::BindMembers(Framework::UIBinder& b) {
    b.Bind(image, "image");
    b.Bind(button, "button");
}

void Rune_HDView::Awake() {
    UIBase::Awake();
    if (image) normalSprite = image->sprite;
    Framework::UIUtils::ButtonAddListener(button, [] { Framework::UIManager::Instance().CloseUIForms<Rune_HDView>(); });
}

void Rune_HDView::Refresh() {
    if (!image) return;
    // The pointer form of any_cast gives null instead of throwing when data is empty or holds
    // another type.
    const auto* given = std::any_cast<engine::Sprite>(&data);
    image->sprite = given ? *given : normalSprite;
}

void Rune_HDView::OnClosed() {
    UIBase::OnClosed();
    if (image) image->sprite = normalSprite;
    // Instance() is asked only when a controller already exists, so closing the window never needs
    // to make one.
    if (!UIRuneController::HasInstance()) return;
    if (auto* view = UIRuneController::Instance().view.Get()) view->CloseHDRune();
}

}  // namespace Game
