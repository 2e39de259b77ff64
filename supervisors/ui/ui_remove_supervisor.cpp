/*
 * Asks for confirmation before a supervisor is taken off a building or an enterprise. Refresh
 * turns the id and kind it was opened with into a supervisor, then shows the name and builds the
 * figure. The confirm button uses the same dataId and state to pick the removal call and the event
 * that tells the other views, then closes the window. While it is open, a skin change of the
 * supervisor shown dresses the figure anew.
 */
#include "supervisors/ui/ui_remove_supervisor.h"

#include "engine/core/log.h"
#include "framework/event_center.h"
#include "framework/event_msg_type.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/supervisor_figure.h"
#include "supervisors/supervisor_hooks.h"
#include "supervisors/supervisor_seats.h"
#include "village/building_controller.h"
#include "village/product_building_model.h"

namespace Game {

void UIRemoveSupervisor::BindMembers(Framework::UIBinder& b) {
    b.Bind(spvsrName, "spvsrName");
    b.Bind(spineRoot, "spineRoot");
    b.Bind(cancelBtn, "cancelBtn");
    b.Bind(confirmBtn, "confirmBtn");
}

void UIRemoveSupervisor::Awake() {
    UIBase::Awake();
    Framework::UIUtils::ButtonAddListener(cancelBtn, [this] { Close(); });
    Framework::UIUtils::ButtonAddListener(confirmBtn, [this] { OnConfirmButtonClicked(); });
    listeners_.Add(Framework::EventMsgType::SpvsrSkinChanged,
                   Framework::CallBack<int>(this, &UIRemoveSupervisor::OnSpvsrSkinChanged));
}

// Ends the subscription made in Awake, whose callback holds this window's pointer.
void UIRemoveSupervisor::OnDestroy() { listeners_.Clear(); }

void UIRemoveSupervisor::OnSpvsrSkinChanged(int id) {
    // The event is sent for whichever supervisor changed skin; others are ignored, and so is a
    // window without a figure.
    if (id != supervisorId_ || !_skeletonGraphic) return;
    if (const Supervisor* s = SupervisorController::Instance().GetSupervisor(id))
        DressSupervisorFigure(_skeletonGraphic->node(), *s);
}

void UIRemoveSupervisor::Refresh() {
    // std::any_cast by value throws on a type mismatch, so the held type is tested first. It must
    // be exactly int.
    if (data.has_value() && data.type() == typeid(int))
        dataId = std::any_cast<int>(data);
    else
        engine::Log::Error("打开卸下按钮时应传入ID");
    state = type.has_value() && type.type() == typeid(RemoveSupState) ? std::any_cast<RemoveSupState>(type)
                                                                      : RemoveSupState::Building;
    // Stays -1 when the building has no model, which then takes the same path as a place with
    // nobody in it.
    int id = -1;
    if (state == RemoveSupState::Enterprise) {
        id = SupervisorController::Instance().GetEnterpriseSupervisorID(dataId);
    } else if (auto* model = BuildingController::Instance().GetPbModelByTypeIdQuiet(dataId)) {
        id = model->supervisorId;
    }
    auto* s = id > 0 ? SupervisorController::Instance().GetSupervisor(id) : nullptr;
    supervisorId_ = s ? id : -1;
    // Dropped before the children are cleared, because the skeleton sits on a node under spineRoot
    // and the pointer would outlive it.
    _skeletonGraphic = nullptr;
    if (spineRoot) Framework::UIUtils::ClearAllChildren(spineRoot);
    if (!s) {
        engine::Log::Error("移除主管时，主管ID 为空！");
        // Otherwise the name from an earlier opening would stay on screen.
        if (spvsrName) spvsrName->text.clear();
        return;
    }
    if (spvsrName) spvsrName->text = s->Name;
    if (engine::Node* made = spineRoot ? MakeSupervisorFigure(*s, spineRoot) : nullptr)
        _skeletonGraphic = made->GetComponent<engine::Skeleton>();
}

void UIRemoveSupervisor::OnConfirmButtonClicked() {
    // Each place says its own change: the enterprises' idle-supervisor dots listen for theirs.
    if (state == RemoveSupState::Enterprise) {
        SupervisorHooks::Current().RemoveEnterpriseSupervisor(dataId);
        Framework::EventCenter::Broadcast(Framework::EventMsgType::SpvsrEnterpriseChanged);
    } else {
        // The seat is emptied before the broadcast, so listeners that read the seats find the new
        // state.
        SupervisorSeats::RemoveSupervisor(dataId);
        Framework::EventCenter::Broadcast(Framework::EventMsgType::SpvsrWorkChanged);
    }
    Close();
}

void UIRemoveSupervisor::Close() { Framework::UIManager::Instance().CloseUIForms(std::string(kUIName)); }

}  // namespace Game
