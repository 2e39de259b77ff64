#pragma once
// The debug panel of developer builds: a floating, draggable panel of the game scene that edits
// the player's state through the same services the game uses (mainly the wallet), with a
// show/hide button, an amount input, a supervisor-piece input and three cascading menus. It
// starts hidden. Builds without VILLAGE_DEBUG_PANEL leave it out entirely, since it edits the
// GDP that the game server ranks.
//
//   Framework::GM::GMTools::Create(Framework::UIRoot::Instance()->fixedRoot);
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "framework/ui/pointer_forwarders.h"
#include "player/gm/gm_forms.h"

namespace Framework::GM {

class GMTools : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Assets/GameAssets/UI/GMTools.json";

    bool isShowGMView = true;
    std::vector<engine::Handle<engine::Node>> viewRootList;
    engine::Button* activeBtn = nullptr;
    engine::InputField* spvsrID = nullptr;
    engine::InputField* inputField = nullptr;
    ::Framework::GM::FirstForm* FirstForm = nullptr;
    ::Framework::GM::SecondForm* SecondForm = nullptr;
    ::Framework::GM::ThirdForm* ThirdForm = nullptr;
    Framework::TouchMove* moveAction = nullptr;
    engine::Node* _rectTransform = nullptr;

    // The panel from its template under `parent`; null when the template does not load.
    static GMTools* Create(engine::Node* parent);

    void Awake() override;
    void Start() override;

    void GMViewVisible();
    void MoveEvent(engine::PointerEventData& data);
    int InputTextToInt();
    int SpvsrIDTextToInt();
    void ClearUserInputText();
    std::string GetInputFieldText() const;
    std::string SpvsrIDText() const;
};

}  // namespace Framework::GM
