/*
 * Connects a badge in a window to one node of the red-dot tree. Register teaches the template
 * reader to build the badge and to fill in txt and sign through links. Awake subscribes and draws
 * the current value, later changes arrive through RedDotCallback, and SetDisplay does the drawing
 * for both. OnDestroy unsubscribes with the path and the listener id used in Awake, so Path must
 * not change in between.
 */
#include "player/reddot/reddot_ui.h"

#include "engine/core/clock.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/my_log.h"
#include "player/reddot/red_dot_controller.h"

namespace Game {

void ReddotUI::Awake() {
    auto& controller = RedDotController::Instance();
    node = controller.AddListener(
        Path, [this](int value) { RedDotCallback(value); }, &listener_);
    // A listener hears changes only, so the present value is drawn here; without a node, 0 hides
    // the badge.
    SetDisplay(node ? node->Value() : 0);
}

void ReddotUI::OnDestroy() {
    if (node && RedDotController::HasInstance()) RedDotController::Instance().RemoveListener(Path, listener_);
    node = nullptr;
}

void ReddotUI::RedDotCallback(int value) {
    Framework::MyLog::Log("红点刷新，路径:" + Path + ",当前帧数:" + std::to_string(engine::Time::FrameCount()) +
                          ",值:" + std::to_string(value));
    SetDisplay(value);
}

void ReddotUI::SetDisplay(int value) {
    engine::Node* badge = txt ? txt->node()->parent() : nullptr;
    if (value <= 0) {
        // hasValue picks which of the two looks is switched; the other is left as the template has
        // it.
        if (hasValue) {
            if (badge) badge->SetActive(false);
        } else if (sign) {
            sign->node()->SetActive(false);
        }
        return;
    }
    if (hasValue) {
        if (txt) txt->text = std::to_string(value);
        if (badge) badge->SetActive(true);
    } else if (sign) {
        sign->node()->SetActive(true);
    }
}

void ReddotUI::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ComponentTypes::Register(
        "ReddotUI", [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks& links) -> engine::Component* {
            auto* badge = n.AddComponent<ReddotUI>();
            badge->Path = engine::tmpl::ReadString(j, "Path");
            badge->hasValue = engine::tmpl::ReadBool(j, "hasValue", true);
            // The link callbacks reach the badge through a handle, and their null check skips one
            // that is gone by then.
            engine::Handle<ReddotUI> self(badge);
            if (auto it = j.find("txt"); it != j.end() && it->is_string())
                links.Add(it->get<std::string>(), [self](engine::Node* t) {
                    if (auto* b = self.Get()) b->txt = t->GetComponent<engine::Text>();
                });
            if (auto it = j.find("sign"); it != j.end() && it->is_string())
                links.Add(it->get<std::string>(), [self](engine::Node* s) {
                    if (auto* b = self.Get()) b->sign = s->GetComponent<engine::Image>();
                });
            return badge;
        });
}

}  // namespace Game
