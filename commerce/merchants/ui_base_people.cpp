/*
 * Runs the speech and exit sequences of the auction figures. Say shows a bubble and starts a
 * timer; when that ends, OnComplete runs the stored callback, which may start the next line. A
 * bidder adds animations around this and a second timer that hides it after a kick. Both timer
 * callbacks hold a Handle to the figure, so they do nothing once it is gone. The JSON factories
 * registered at the end let templates create the figures.
 */
#include "commerce/merchants/ui_base_people.h"

#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/const_define.h"
#include "framework/media/audio_manager.h"
#include "framework/ui/ui_binder.h"

namespace Game {

void UIBasePeople::Awake() {
    skeletonGraphic = node()->GetComponent<engine::Skeleton>();
    dialogObj = Framework::UIBinder::FindNode(node(), "dialogObj");
    if (auto* n = Framework::UIBinder::FindNode(node(), "dialogTxt")) dialogTxt = n->GetComponent<engine::Text>();
}

void UIBasePeople::OnEnable() {
    if (skeletonGraphic && skeletonGraphic->data()) skeletonGraphic->Initialize();
    ResetDialog();
}

void UIBasePeople::OnDisable() { ResetDialog(); }

void UIBasePeople::OnDestroy() { Framework::Timer::Cancel(timer); }

void UIBasePeople::ResetDialog() {
    if (dialogObj) dialogObj->SetActive(false);
}

// A new line replaces the previous one: its timer is cancelled and its completion overwritten, so
// an interrupted line does not run its callback.
void UIBasePeople::Say(const TolvaneConfig::LinesDefine& lines, const std::string& content,
                       std::function<void()> done) {
    onComplete = std::move(done);
    Framework::Timer::Cancel(timer);
    ResetDialog();
    float d = Framework::ConstDefine::AuctionDialogTime;
    if (!lines.audioName.empty()) {
        if (PlayVoice) {
            d = PlayVoice(lines.audioName);
        } else {
            // Without an audio manager the length stays 0, and the bubble lasts just
            // AuctionDialogInterval.
            d = 0;
            if (auto* audio = Framework::AudioManager::Instance()) audio->PlayShortSound(lines.audioName, d);
        }
    }
    lastLine_ = content;
    if (dialogTxt) dialogTxt->text = content;
    if (dialogObj) dialogObj->SetActive(true);
    engine::Handle<UIBasePeople> self(this);
    timer = Framework::Timer::Register(d + Framework::ConstDefine::AuctionDialogInterval, [self] {
        if (auto* me = self.Get()) me->OnComplete();
    });
}

void UIBasePeople::OnComplete() {
    if (onComplete) {
        // Called through a copy, because the callback may call Say again and overwrite onComplete
        // while it is still running.
        auto action = onComplete;
        action();
    }
}

void UIBasePeople::PlayAnimation(const char* name, bool loop) {
    // A missing skeleton or unknown animation name leaves the current animation as it is.
    if (!skeletonGraphic || !skeletonGraphic->data() || !skeletonGraphic->data()->FindAnimation(name)) return;
    skeletonGraphic->SetAnimation(0, name, loop);
}

void Bidder::OnEnable() {
    UIBasePeople::OnEnable();
    SetNormalAnimation();
}

void Bidder::OnDisable() {
    UIBasePeople::OnDisable();
    Framework::Timer::Cancel(leaveTimer_);
}

void Bidder::Say(const TolvaneConfig::LinesDefine& lines, const std::string& content, std::function<void()> done) {
    UIBasePeople::Say(lines, content, std::move(done));
    SetHappyAnimation();
}

void Bidder::LeaveTheAuction(std::function<void()> action) {
    leaveAction = std::move(action);
    ResetDialog();
    SetSurpriseAnimation();
    Framework::Timer::Cancel(leaveTimer_);
    engine::Handle<Bidder> self(this);
    leaveTimer_ = Framework::Timer::Register(Framework::ConstDefine::BidderLevelAuction, [self] {
        auto* me = self.Get();
        if (!me) return;
        // Copied before the node is hidden, so the callback runs from a local even if leaveAction
        // is replaced meanwhile.
        auto then = me->leaveAction;
        me->node()->SetActive(false);
        if (then) then();
    });
}

void RegisterAuctionFigures() {
    engine::ComponentTypes::Register(
        Bidder::kTypeName, [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* b = n.AddComponent<Bidder>();
            if (auto s = j.find("baseSkinName"); s != j.end() && s->is_string())
                b->baseSkinName = s->get<std::string>();
            if (auto k = j.find("linesType"); k != j.end() && k->is_string()) {
                // The JSON gives the enum entry by name; a name that matches no entry keeps the
                // default BidderDialogue_0.
                for (const auto& e : TolvaneConfig::EnumInfo<TolvaneConfig::LinesType>::entries)
                    if (e.name == k->get<std::string>()) b->linesType = static_cast<TolvaneConfig::LinesType>(e.value);
            }
            return b;
        });
    engine::ComponentTypes::Register(
        Auctioneer::kTypeName,
        [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<Auctioneer>();
        });
}

}  // namespace Game
