/*
 * Looks up a tip's row by type, opens the window and fills it in. The order matters: showing the
 * window refreshes it, and that refresh blanks and hides the text, so Show has to follow with the
 * row's content. SetToolTip then sets the picture at once and leaves the text hidden until a
 * delayed task reveals it.
 */
#include "framework/ui/ui_tool_tip_view.h"

#include <stdexcept>

#include "config/config_helper.h"
#include "engine/core/node.h"
#include "framework/media/atlas_mgr.h"
#include "framework/my_log.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"

namespace Framework {

void UIToolTipController::GetToolTipDefineByTypeID(TolvaneConfig::ToolTipType typeID) {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const TolvaneConfig::ToolTipDefine* row = tables ? tables->GetToolTipBytypeID(typeID) : nullptr;
    if (!row) {
        MyLog::LogError("ToolTip row missing: " + TolvaneConfig::EnumText(typeID));
        return;
    }
    if (row->isOpen) return;
    UIManager::Instance().ShowUIForms<UIToolTipView>();
    if (auto* view = toolTipView.Get()) view->Show(*row);
}

void UIToolTipView::BindMembers(UIBinder& b) {
    b.Bind(txtMsg, "txtMsg");
    b.Bind(imgMan, "imgMan");
    b.Bind(btnClose, "btnClose");
    b.Bind(toolTipAnim, "toolTipAnim");
}

void UIToolTipView::Awake() {
    UIBase::Awake();
    if (btnClose) UIUtils::ButtonAddListener(btnClose, std::function<void()>([this] { CloseView(); }));
}

void UIToolTipView::SetViewToControl() { UIToolTipController::Instance().toolTipView = this; }

void UIToolTipView::Show(const TolvaneConfig::ToolTipDefine& row) {
    // The four types share one layout; a new type needs a case here before its rows can be shown.
    switch (row.typeID) {
        case TolvaneConfig::ToolTipType::PVP:
        case TolvaneConfig::ToolTipType::Achievement:
        case TolvaneConfig::ToolTipType::Investment:
        case TolvaneConfig::ToolTipType::BeautyContest:
            SetToolTip(row);
            return;
    }
    throw std::out_of_range("ToolTipType " + std::to_string(static_cast<int>(row.typeID)));
}

void UIToolTipView::SetToolTip(const TolvaneConfig::ToolTipDefine& row) {
    if (toolTipAnim && toolTipAnim->HasController()) toolTipAnim->Play(toolTipAnim->controller.defaultState);
    if (txtMsg) txtMsg->text = row.desc;
    if (imgMan)
        if (const engine::Sprite* sprite = AtlasMgr::Instance().LoadSpriteByAtlas(&row.icon)) {
            imgMan->sprite = *sprite;
            imgMan->SetNativeSize();
        }
    // Stops a pending reveal: with tips at 0 s and 0.3 s, the first timer would show the second
    // text at 0.5 s instead of 0.8 s.
    showText_.Stop();
    if (!IsActiveAndEnabled()) return;
    // The handle is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while the lambda object is gone before the wait ends. The view may be destroyed meanwhile,
    // so Get is checked.
    showText_ = StartTask([](engine::Handle<UIToolTipView> self) -> engine::Task {
        co_await engine::WaitSeconds{kTextDelay};
        if (auto* view = self.Get(); view && view->txtMsg) view->txtMsg->node()->SetActive(true);
    }(this));
}

void UIToolTipView::ResetView() {
    showText_.Stop();
    if (!txtMsg) return;
    txtMsg->text.clear();
    txtMsg->node()->SetActive(false);
}

void UIToolTipView::CloseView() { UIManager::Instance().CloseUIForms<UIToolTipView>(); }

}  // namespace Framework
