#pragma once
// The confirmation that takes a supervisor off its product building: its name and figure, the
// confirm and cancel buttons. Opened with the building's type id as data, or with an enterprise id
// and RemoveSupState::Enterprise as type.
#include <string_view>

#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "supervisors/roster_card_state.h"

namespace Game {

class UIRemoveSupervisor : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIRemoveSupervisor";
    std::string_view UIName() const override { return kUIName; }

    engine::Text* spvsrName = nullptr;
    engine::Node* spineRoot = nullptr;  // holds the figure in the worn skin
    engine::Skeleton* _skeletonGraphic = nullptr;
    Framework::MyButton* cancelBtn = nullptr;
    Framework::MyButton* confirmBtn = nullptr;
    int dataId = 0;  // the building's type id, or the enterprise id
    RemoveSupState state = RemoveSupState::Building;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override {}
    void OnConfirmButtonClicked();
    void OnSpvsrSkinChanged(int id);

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void Close();
    int supervisorId_ = -1;
    Framework::ListenerScope listeners_;
};

}  // namespace Game
