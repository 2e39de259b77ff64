#pragma once
// The tool tip: a character picture and a text from the ToolTip table; the text appears half a
// second after the picture. Rows marked open show nothing.
#include "config/records_services.h"
#include "engine/anim/animator.h"
#include "engine/core/task.h"
#include "engine/ui/graphic.h"
#include "framework/base_controller.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Framework {

class UIToolTipView;

class UIToolTipController : public BaseController<UIToolTipController> {
public:
    engine::Handle<UIToolTipView> toolTipView;

    void GetToolTipDefineByTypeID(TolvaneConfig::ToolTipType typeID);
};

class UIToolTipView : public UIBase {
public:
    static constexpr std::string_view kUIName = "UIToolTipView";
    static constexpr float kTextDelay = 0.5f;
    std::string_view UIName() const override { return kUIName; }

    engine::Text* txtMsg = nullptr;
    engine::Image* imgMan = nullptr;
    MyButton* btnClose = nullptr;
    engine::Animator* toolTipAnim = nullptr;

    void Awake() override;
    void Refresh() override { ResetView(); }
    void SetViewToControl() override;

    // Throws std::out_of_range for a type id outside the four tips.
    void Show(const TolvaneConfig::ToolTipDefine& row);
    void SetToolTip(const TolvaneConfig::ToolTipDefine& row);
    void ResetView();
    void CloseView();

protected:
    void BindMembers(UIBinder& b) override;

private:
    engine::TaskRef showText_;
};

}  // namespace Framework
