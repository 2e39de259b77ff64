#include "player/ui_services.h"

#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "framework/ui/ui_manager.h"

namespace Game {

UIServices& UIServices::Current() {
    static UIServices services;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::Resets::Register(&services, [] {
            services = UIServices{};
            registered = false;
        });
    }
    return services;
}

TokenNum UIServices::Gold() {
    auto& f = Current().GetGold;
    return f ? f() : TokenNum();
}

TokenNum UIServices::Gdp() {
    auto& f = Current().GetGdp;
    return f ? f() : TokenNum();
}

int UIServices::Diamond() {
    auto& f = Current().GetDiamond;
    return f ? f() : 0;
}

int UIServices::TutorialStep() {
    auto& f = Current().TutorialCurID;
    return f ? f() : -1;
}

void UIServices::SetStateMachine() {
    if (auto& f = Current().TutorialSetStateMachine) f();
}

void UIServices::Push(std::string_view text) {
    if (auto& f = Current().Toast) f(text);
}

bool ShowUIFormsIfBuilt(const std::string& name, std::any data) {
    auto& ui = Framework::UIManager::Instance();
    if (ui.PathOf(name).empty()) {
        engine::Log::Info(name + " is not part of the game yet; the button does nothing");
        return false;
    }
    ui.ShowUIForms(name, std::move(data));
    return true;
}

}  // namespace Game
