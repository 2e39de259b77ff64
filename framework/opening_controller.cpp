/*
 * Connects the opening movie's templates to its controls. RegisterTypes registers the two tracks
 * and the factories that build the components from JSON. Start turns a click on the skip button
 * into the flag that NeedSkip returns, and OnDisable of the last segment reports the end of the
 * movie to GameEnterController.
 */
#include "framework/opening_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/node.h"
#include "engine/media/timeline.h"
#include "engine/templates/builtin_components.h"
#include "engine/templates/template.h"
#include "engine/ui/selectable.h"
#include "framework/game_enter_controller.h"
#include "framework/media/tween_track.h"

namespace Framework {

void OpeningController::PauseTimeline(engine::TimelinePlayer* director) {
    // Remembered for ResumeTimeline; a null director replaces the earlier one, and then there is
    // nothing to resume.
    activeDirector = director;
    if (director) director->SetSpeed(0);
}

void OpeningController::ResumeTimeline() {
    // Always returns to speed 1, whatever the speed was before the pause.
    if (auto* director = activeDirector.Get()) director->SetSpeed(1);
}

void OpeningController::Start() {
    engine::Node* skip = skipBtn.Get();
    auto* button = skip ? skip->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // The button keeps this listener and may outlive the controller, so it holds a handle and
    // checks it on each click.
    button->onClick.AddListener([self = engine::Handle<OpeningController>(this)] {
        if (auto* c = self.Get()) c->SetNeedSkip(true);
    });
}

void OpeningController::OnDisable() {
    // Still active in the hierarchy: the object is being destroyed (a quit), not disabled.
    if (node()->name() != kLastSegment || node()->ActiveInHierarchy()) return;
    if (auto* entry = GameEnterController::Existing()) entry->MovieEndCallBack();
}

void OpeningController::RegisterTypes() {
    engine::RegisterEngineComponents();
    TimeMachineTrack::Register();
    TweenTrack::Register();
    using json = nlohmann::json;
    engine::ComponentTypes::Register(
        "OpeningController", [](engine::Node& n, const json& j, engine::TemplateLinks& links) -> engine::Component* {
            auto* c = n.AddComponent<OpeningController>();
            const std::string path = engine::tmpl::ReadString(j, "skipBtn");
            // The button is another node, named by path, so it is set through a link callback
            // instead of here. Without a path skipBtn stays empty and Start adds no listener.
            if (!path.empty())
                links.Add(path, [self = engine::Handle<OpeningController>(c)](engine::Node* target) {
                    if (auto* controller = self.Get()) controller->skipBtn = target;
                });
            return c;
        });
    engine::ComponentTypes::Register("TimelinePlayer",
                                     [](engine::Node& n, const json& j, engine::TemplateLinks&) -> engine::Component* {
                                         auto* player = n.AddComponent<engine::TimelinePlayer>();
                                         // A template that leaves the field out gets a player that
                                         // starts when enabled.
                                         player->playOnEnable = engine::tmpl::ReadBool(j, "playOnEnable", true);
                                         const std::string asset = engine::tmpl::ReadString(j, "asset");
                                         if (!asset.empty()) player->LoadAsset(asset);
                                         return player;
                                     });
}

}  // namespace Framework
