/*
 * Fills a pop-up with one row of the Description table, or with a text given by the caller. Show
 * passes the row's type in the window's data slot and the optional text in its type slot; Refresh
 * reads both back, looks the row up and writes the title and content. The confirm button closes
 * the window.
 */
#include "framework/ui/ui_description.h"

#include "config/config_helper.h"
#include "framework/my_log.h"
#include "framework/ui/ui_manager.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/window_data.h"

namespace Framework {

using TolvaneConfig::DescriptionType;

void UIDescription::BindMembers(UIBinder& b) {
    b.Bind(confirmBtn, "confirmBtn");
    b.Bind(contentTxt, "contentTxt");
    b.Bind(titleTxt, "titleTxt");
}

void UIDescription::Awake() {
    UIBase::Awake();
    if (confirmBtn) UIUtils::ButtonAddListener(confirmBtn, std::function<void()>([this] { CloseUIBase(); }));
}

void UIDescription::GetDestDescription() {
    auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    // Null both when the tables are not loaded and when the lookup yields no row; Refresh checks
    // for it before using the row.
    _curDescriptionDefine = tables ? tables->GetDescriptionByDescriptionType(_curDescriptionType) : nullptr;
}

std::string UIDescription::ShownEntry(const std::string& entry) {
    std::string out;
    out.reserve(entry.size());
    // Works byte by byte, which is sound for UTF-8: the byte of an ASCII t does not occur inside a
    // multi-byte character. "tab" becomes one ideographic space and "ab", 5 bytes in all.
    for (char c : entry) {
        if (c == 't')
            out += "\xE3\x80\x80";  // U+3000
        else
            out += c;
    }
    return out;
}

void UIDescription::Show(DescriptionType type) { UIManager::Instance().ShowUIForms<UIDescription>(type); }

void UIDescription::Show(DescriptionType type, std::string replacement) {
    UIManager::Instance().ShowUIForms<UIDescription>(type, std::move(replacement));
}

void UIDescription::Refresh() {
    const auto* type = WindowArg<DescriptionType>(data, kUIName, "data");
    if (!type) {
        MyLog::LogError("UIDescription opened without a DescriptionType");
        // Without a type there is no row to show, so text from an earlier opening is wiped.
        if (titleTxt) titleTxt->text.clear();
        if (contentTxt) contentTxt->text.clear();
        return;
    }
    _curDescriptionType = *type;
    GetDestDescription();
    const int value = static_cast<int>(_curDescriptionType);
    if (value < 0 || value > 4) {
        MyLog::LogError("无此类型");
        return;
    }
    if (!_curDescriptionDefine) {
        MyLog::LogError("Description row missing: " + std::to_string(value));
        return;
    }
    if (titleTxt) titleTxt->text = _curDescriptionDefine->DescriptionTitle;
    std::string text = ShownEntry(_curDescriptionDefine->DescriptionEntry);
    // The local type hides the window's type slot, hence this->type. The replacement is shown as
    // given, without the change of t that ShownEntry makes.
    if (value != 0)
        if (const auto* replacement = WindowArg<std::string>(this->type, kUIName, "type")) text = *replacement;
    if (contentTxt) contentTxt->text = text;
}

}  // namespace Framework
