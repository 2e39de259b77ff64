#include "framework/opening_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/game_enter_controller.h"

namespace Framework {

void OpeningController::PauseTimeline(OpeningDirector* director) {
    activeDirector = director;
    if (director) director->speed = 0;
}

void OpeningController::ResumeTimeline() {
    if (auto* director = activeDirector.Get()) director->speed = 1;
}

void OpeningController::OnDisable() {
    // Still active in the hierarchy: the object is being destroyed (a quit), not disabled.
    if (node()->name() != kLastSegment || node()->ActiveInHierarchy()) return;
    if (auto* entry = GameEnterController::Existing()) entry->MovieEndCallBack();
}

float OpeningDirector::Duration() const {
    return segments_.empty() ? 0 : segments_.back().start + segments_.back().duration;
}

void OpeningDirector::Update() {
    if (!skipped_ && !segments_.empty()) {
        // The skip button's press is read by the segments' controllers.
        for (auto& segment : segments_) {
            auto* n = segment.node.Get();
            auto* controller = n ? n->GetComponent<OpeningController>() : nullptr;
            if (controller && controller->NeedSkip()) {
                controller->SetNeedSkip(false);
                skipped_ = true;
                time_ = std::max(time_, segments_.back().start);
                if (auto* skip = controller->skipBtn.Get()) skip->SetActive(false);
                break;
            }
        }
    }
    time_ += engine::Time::DeltaTime() * speed;
    Apply();
}

void OpeningDirector::Apply() {
    for (auto& segment : segments_) {
        auto* n = segment.node.Get();
        if (!n) continue;
        const bool playing = time_ >= segment.start && time_ < segment.start + segment.duration;
        if (n->ActiveSelf() != playing) n->SetActive(playing);
    }
}

engine::Node* OpeningDirector::Instantiate(std::string_view json, engine::Node* parent) {
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("segments") || !doc["segments"].is_array())
        return nullptr;
    engine::Node* root = engine::Node::Create(doc.value("name", std::string("TimeLine")), parent);
    root->rect().sizeDelta = {720, 1280};
    engine::Node* skip = engine::Node::Create(doc.value("skipButton", std::string("SkipBtn")), root);
    skip->rect().anchorMin = skip->rect().anchorMax = {1, 1};
    skip->rect().pivot = {1, 1};
    skip->rect().anchoredPosition = {-24, -24};
    skip->rect().sizeDelta = {140, 56};
    skip->AddComponent<engine::Image>()->color = {0, 0, 0, 120};
    auto* skipButton = skip->AddComponent<engine::Button>();
    engine::Node* label = engine::Node::Create("Label", skip);
    label->rect().Stretch();
    auto* labelText = label->AddComponent<engine::Text>();
    labelText->text = doc.value("skipText", std::string("跳过"));
    labelText->color = engine::Color::White();
    labelText->hAlign = engine::HAlign::Center;
    labelText->vAlign = engine::VAlign::Middle;
    auto* director = root->AddComponent<OpeningDirector>();
    float start = 0;
    for (const auto& s : doc["segments"]) {
        if (!s.is_object()) continue;
        const float duration = s.value("duration", 0.0f);
        engine::Node* n = engine::Node::Create(s.value("name", std::string()), root);
        n->SetActive(false);
        n->rect().Stretch();
        if (auto line = s.value("text", std::string()); !line.empty()) {
            auto* text = n->AddComponent<engine::Text>();
            text->text = line;
            text->fontSize = 36;
            text->color = engine::Color::White();
            text->hAlign = engine::HAlign::Center;
            text->vAlign = engine::VAlign::Middle;
        }
        auto* controller = n->AddComponent<OpeningController>();
        controller->skipBtn = skip;
        skipButton->onClick.AddListener([h = engine::Handle<OpeningController>(controller)] {
            if (auto* c = h.Get()) c->OnSkipClicked();
        });
        director->segments_.push_back({n, start, duration});
        start += duration;
    }
    director->Apply();
    return root;
}

}  // namespace Framework
