#pragma once
// The description pop-up: a title and an explanatory text from the Description table. The
// window's type slot may carry a text that replaces the table text (not for EcomDes).
//
//   UIManager::Instance().ShowUIForms<UIDescription>(DescriptionType::Record, std::string("暂无记录"));
#include "config/records_services.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Framework {

class UIDescription : public UIBase {
public:
    static constexpr std::string_view kUIName = "UIDescription";
    std::string_view UIName() const override { return kUIName; }

    MyButton* confirmBtn = nullptr;
    engine::Text* contentTxt = nullptr;
    engine::Text* titleTxt = nullptr;
    TolvaneConfig::DescriptionType _curDescriptionType = TolvaneConfig::DescriptionType::EcomDes;
    const TolvaneConfig::DescriptionDefine* _curDescriptionDefine = nullptr;

    // The one way in: the description row as the window's data and, for the rows after the
    // first, the text that replaces the row's entry as its type.
    static void Show(TolvaneConfig::DescriptionType type);
    static void Show(TolvaneConfig::DescriptionType type, std::string replacement);

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override {}
    void GetDestDescription();

    // The table text as shown: every lowercase t becomes an ideographic space.
    static std::string ShownEntry(const std::string& entry);

protected:
    void BindMembers(UIBinder& b) override;
};

}  // namespace Framework
