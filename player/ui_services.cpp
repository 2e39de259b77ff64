/*
 * Gives the windows one plain entry to player data, hooks and conditional window opening. Wallet
 * looks its system up on each call and answers with a neutral value when that system is absent, so
 * callers need no null checks.
 */
#include "player/ui_services.h"

#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "framework/startup_steps.h"
#include "framework/system_control.h"
#include "framework/ui/ui_manager.h"
#include "player/player_system.h"
#include "player/service_hooks.h"
#include "player/stage_property_system.h"
#include "player/title_system.h"
#include "player/tutorial/tutorial_reports.h"

namespace Game {

UIServices& UIServices::Current() { return Framework::HookTable<UIServices>(); }

namespace {
// Looked up afresh each time rather than stored, so the result follows whatever SystemControl
// holds at that moment; it may be null.
PlayerSystem* Player() { return Framework::SystemControl::Get<PlayerSystem>(); }
StagePropertySystem* Stage() { return Framework::SystemControl::Get<StagePropertySystem>(); }
}  // namespace

TokenNum Wallet::Gold() { return Player() ? Player()->GetGold() : TokenNum(); }
TokenNum Wallet::Gdp() { return Player() ? Player()->GetGdp() : TokenNum(); }
int Wallet::Diamond() { return Player() ? Player()->GetDiamond() : 0; }
// Both a missing player system and an unset name give an empty string.
std::string Wallet::PlayerName() { return Player() ? Player()->Player().PlayerName.value_or("") : ""; }
float Wallet::BaseIncome() { return Player() ? Player()->GetCurrentBaseIncome() : 0; }
int Wallet::TitleId() {
    auto* titles = Framework::SystemControl::Get<TitleSystem>();
    return titles ? titles->Data().titleId : 0;
}
// Without the stage system the answer is false, so a caller sees the diamonds as not available.
// The same holds for ConsumeDiamond below.
bool Wallet::CheckConsumeDiamond(int price) { return Stage() && Stage()->CheckConsumeDiamond(price); }
bool Wallet::ConsumeDiamond(int price) { return Stage() && Stage()->ConsumeDiamond(price); }
void Wallet::ChangeName(const std::string& name) {
    if (Player()) Player()->ChangeName(name);
}

int UIServices::TutorialStep() { return TutorialReports::CurID(); }

void UIServices::UnloadUnusedAssets() { Framework::StartupHooks::Get().unloadUnusedAssets(); }

void UIServices::SetStateMachine() { ServiceHooks::Current().TutorialSetStateMachine(); }

// The name is checked first, so an unknown window gives a logged error and false. True means that
// the window was requested, and data has then been moved into the call.
bool ShowUIFormsIfBuilt(const std::string& name, std::any data) {
    auto& ui = Framework::UIManager::Instance();
    if (ui.PathOf(name).empty()) {
        engine::Log::Error(name + " is not in the window list; the button does nothing");
        return false;
    }
    ui.ShowUIForms(name, std::move(data));
    return true;
}

}  // namespace Game
