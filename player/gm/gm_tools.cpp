/*
 * Binds the panel's widgets from its template by name, wires them up, and turns typed text into
 * numbers for the commands. Awake only finds the parts and logs the absent ones; Start then draws
 * the first menu, hides the other two and closes the panel. Since a part may be absent, later uses
 * test their pointer first. Both number readers go through ParseLogged, which writes the error
 * line, and differ in what they answer on failure.
 */
#include "player/gm/gm_tools.h"

#include <charconv>
#include <climits>

#include "config/config_tool.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "framework/message.h"
#include "framework/ui/ui_binder.h"

namespace Framework::GM {
namespace {

enum class Parse { Ok, OutOfRange, NotANumber };

// A whole 32-bit number, as the inputs take it: surrounding spaces and one sign allowed.
Parse ParseInt(std::string text, int& value) {
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return Parse::NotANumber;
    text = text.substr(first, last - first + 1);
    // from_chars takes a minus but no plus, so one plus is dropped: "+5" reads as 5. "+-5" keeps
    // its plus and fails as not a number.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.erase(0, 1);
    long long wide = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), wide);
    // Tested before the range: from_chars consumes all the digits even when they overflow, so
    // 3000000000 is out of range while 3000000000x is not a number.
    if (end != text.data() + text.size() || text.empty()) return Parse::NotANumber;
    if (err == std::errc::result_out_of_range || wide > INT_MAX || wide < INT_MIN) return Parse::OutOfRange;
    if (err != std::errc()) return Parse::NotANumber;
    value = static_cast<int>(wide);
    return Parse::Ok;
}

// Logs the two input errors; true when the text was a number in range.
bool ParseLogged(const std::string& text, int& value) {
    switch (ParseInt(text, value)) {
        case Parse::Ok:
            return true;
        case Parse::OutOfRange:
            GMBaseForm::GMLogError("增加超出数字最大值限制");
            return false;
        case Parse::NotANumber:
            GMBaseForm::GMLogError("格式转换失败,检查输入格式是否是数字");
            return false;
    }
    return false;
}

template <class T>
void BindByName(engine::Node* root, T*& member, const char* name) {
    engine::Node* n = UIBinder::FindNode(root, name);
    member = n ? n->GetComponent<T>() : nullptr;
    if (!member) GMBaseForm::GMLogError(std::string("缺少") + name);
}

}  // namespace

GMTools* GMTools::Create(engine::Node* parent) {
    engine::Node* made = engine::AssetManager::Instantiate(kTemplatePath, parent);
    return made ? made->GetComponent<GMTools>() : nullptr;
}

void GMTools::Awake() {
    _rectTransform = node();
    engine::Node* root = node();
    BindByName(root, activeBtn, "activeBtn");
    BindByName(root, spvsrID, "spvsrID");
    BindByName(root, inputField, "inputField");
    BindByName(root, FirstForm, "FirstForm");
    BindByName(root, SecondForm, "SecondForm");
    BindByName(root, ThirdForm, "ThirdForm");
    BindByName(root, moveAction, "moveAction");
    if (activeBtn) activeBtn->onClick.AddListener([this] { GMViewVisible(); });
}

void GMTools::Start() {
    // Before the first frame, once every part has woken: the groups are drawn, the lists hidden.
    if (FirstForm) FirstForm->ShowFormInitButtons(FirstForm->_buttons);
    if (SecondForm) SecondForm->HideForm();
    if (ThirdForm) ThirdForm->HideForm();
    if (moveAction) moveAction->eventFunction = [this](engine::PointerEventData& e) { MoveEvent(e); };
    GMViewVisible();
}

void GMTools::GMViewVisible() {
    // The flag flips after the loop so that all roots get the same state. Start's call finds it
    // true, switches the roots off and leaves it false.
    for (auto& h : viewRootList)
        if (engine::Node* n = h.Get()) n->SetActive(!isShowGMView);
    isShowGMView = !isShowGMView;
}

void GMTools::MoveEvent(engine::PointerEventData& data) {
    if (_rectTransform) _rectTransform->rect().SetWorldPosition(data.position);
}

std::string GMTools::GetInputFieldText() const { return inputField ? inputField->text() : std::string(); }
std::string GMTools::SpvsrIDText() const { return spvsrID ? spvsrID->text() : std::string(); }

// Failure answers 0, which a caller cannot tell from a typed 0.
int GMTools::InputTextToInt() {
    int value = 0;
    return ParseLogged(GetInputFieldText(), value) ? value : 0;
}

// Text that is no number in range, empty included, answers 2001 with no table lookup; a number
// must name a Supervisor item, or the answer is -1.
int GMTools::SpvsrIDTextToInt() {
    int id = 0;
    if (!ParseLogged(SpvsrIDText(), id)) return 2001;
    const auto* row = TolvaneConfig::ConfigTool::Instance().ItemTools.GetItemDefineByItemID(id);
    if (!row) {
        GMBaseForm::GMLogError("道具不存在：" + std::to_string(id));
        return -1;
    }
    if (row->itemTypeID != TolvaneConfig::ItemType::Supervisor) {
        Message::Push("道具不属于主管碎片!");
        return -1;
    }
    return id;
}

void GMTools::ClearUserInputText() {
    if (inputField) inputField->SetText("");
    if (spvsrID) spvsrID->SetText("");
}

}  // namespace Framework::GM
