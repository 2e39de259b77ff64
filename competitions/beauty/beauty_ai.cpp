/*
 * Plays a rival in the beauty contest and, separately, places the crosshair mark. The contest
 * controller calls MyUpdate on each contest step while the rival is registered, from OnEnable
 * until it is removed. A step may show a speech bubble, then draws from actionWeights whether to
 * act and from typeWeights how. The chosen action goes back to the controller marked as a rival's,
 * and the controller changes the popularity of aiBeauty. Without a rival in the slot a step does
 * nothing.
 */
#include "competitions/beauty/beauty_ai.h"

#include <algorithm>

#include "competitions/beauty/beauty_contest_controller.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/json/json.h"
#include "engine/media/skeleton.h"
#include "engine/templates/template.h"
#include "framework/event_msg_type.h"
#include "framework/my_log.h"
#include "framework/timer.h"
#include "framework/ui/ui_hooks.h"

namespace Game {
namespace {

// A missing key, a value that is no array or an array of another length than two leaves the
// fallback in place.
engine::Vec2 ReadPair(const nlohmann::json& j, const char* key, engine::Vec2 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace

std::unique_ptr<engine::Component> BeautyAI::Clone() const {
    auto copy = std::make_unique<BeautyAI>();
    copy->hurt = hurt;
    copy->speakInterval = speakInterval;
    copy->keepTime = keepTime;
    return copy;
}

void BeautyAI::FindParts() {
    spineRoot = node()->Find("spineRoot");
    if (engine::Node* n = node()->Find("dialogue/Text")) dialogue = n->GetComponent<engine::Text>();
}

void BeautyAI::Awake() { FindParts(); }

void BeautyAI::Start() {
    listeners_.Add(Framework::EventMsgType::BeautyContestOver, Framework::CallBack<>(this, &BeautyAI::OnContestEnd));
}

void BeautyAI::OnEnable() {
    // A rival enabled while the contest is being left must not join the step list. The controller
    // clears IsLeaving before it opens the contest view for this reason.
    if (BeautyContestController::HasInstance() && !BeautyContestController::Instance().IsLeaving)
        AddUpdateEventListener();
    // OnContestEnd switched this off at the end of the last contest, so it has to be turned on
    // again here.
    needAction = true;
    needTalk = true;
    // With the default interval of 4 to 8 the first bubble comes that many seconds after enabling,
    // so rivals do not all speak at once.
    nextTalkTime = engine::Time::GameTime() + DrawBetween(speakInterval);
}

// The animation may be cut off before its Complete callback runs; a flag left on would make
// PlayHurtAnim ignore later hits.
void BeautyAI::OnDisable() { isPlaying = false; }

void BeautyAI::OnDestroy() {
    listeners_.Clear();
    RemoveUpdateEventListener();
    Framework::Timer::Cancel(hideTimer_);
}

void BeautyAI::AddUpdateEventListener() { BeautyContestController::Instance().AddContestListener(this); }

void BeautyAI::RemoveUpdateEventListener() {
    if (BeautyContestController::HasInstance()) BeautyContestController::Instance().RemoveContestListener(this);
}

void BeautyAI::SetRival(std::shared_ptr<Supervisor> rival) {
    aiBeauty = std::move(rival);
    skeleton_ = nullptr;
}

void BeautyAI::SetAIWeights(const std::array<WeightTable, 2>& aiWeights) {
    tempWeights = aiWeights;
    actionWeights = aiWeights[0];
    typeWeights = aiWeights[1];
}

engine::Skeleton* BeautyAI::GetSkeleton() {
    // The search is repeated on each call until a skeleton is found under spineRoot, then the
    // result is kept until SetRival drops it.
    if (!skeleton_ && spineRoot) skeleton_ = spineRoot->GetComponentInChildren<engine::Skeleton>(true);
    return skeleton_;
}

engine::Vec2 BeautyAI::GetBonePosition() const {
    return spineRoot ? spineRoot->rect().WorldPosition() : engine::Vec2{};
}

void BeautyAI::PlayHurtAnim(int index) {
    engine::Skeleton* s = GetSkeleton();
    if (!s) {
        Framework::MyLog::LogError("无法获取骨骼信息！");
        return;
    }
    // A hit during a running hurt animation is ignored, sound included.
    if (isPlaying) return;
    isPlaying = true;
    Framework::UIHooks::PlayShortSound(hurtSound.front());
    // The index is clamped to the list: with five names, 7 plays hurt_4 and -1 plays hurt_0. The
    // conditional yields a temporary string, which the const reference keeps alive to the end of
    // the method.
    const std::string& name =
        hurt.empty() ? std::string("idle")
                     : hurt[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(hurt.size()) - 1))];
    s->SetAnimation(0, name, false);
    // Queued behind the hurt animation, so the figure returns to a looping idle by itself.
    s->AddAnimation(0, "idle", true);
    engine::Handle<BeautyAI> self(this);
    s->Complete = [self](engine::TrackEntry&) {
        if (auto* ai = self.Get()) ai->isPlaying = false;
    };
}

float BeautyAI::DrawBetween(engine::Vec2 range) const { return engine::Random::Range(range.x, range.y); }

void BeautyAI::MyUpdate() {
    if (!BeautyContestController::HasInstance()) return;
    auto& control = BeautyContestController::Instance();
    if (!control.isGameStart || control.IsPausing || !aiBeauty) return;
    const float now = engine::Time::GameTime();
    if (needTalk && now > nextTalkTime) {
        ShowDialogue();
        // ShowDialogue has just drawn textDuration, so it must run first. The pause counts from
        // the end of the bubble: a text of 2.5 seconds and a draw of 6 give the next one 8.5
        // seconds from now.
        nextTalkTime = now + textDuration + DrawBetween(speakInterval);
    }
    if (!needAction) return;
    doAction = GetDoOrNot();
    if (doAction == 1) SimulateAction();
    // At the popularity cap the rival stops acting but goes on talking, since the talk check comes
    // before the needAction test.
    if (aiBeauty && aiBeauty->popularity >= control.GetAIPopularityMax()) needAction = false;
}

void BeautyAI::ShowDialogue() {
    textDuration = DrawBetween(keepTime);
    // A timer left from an earlier bubble would hide the new one too soon.
    Framework::Timer::Cancel(hideTimer_);
    engine::Handle<BeautyAI> self(this);
    hideTimer_ = Framework::Timer::Register(textDuration, [self] {
        if (auto* ai = self.Get()) ai->HideDialogue();
    });
    if (dialogue) {
        dialogue->text = BeautyContestController::Instance().GetNormalLine();
        // The text's parent is the bubble, so it is switched on and off together with its text.
        if (engine::Node* bubble = dialogue->node()->parent()) bubble->SetActive(true);
    }
}

void BeautyAI::HideDialogue() {
    if (dialogue)
        if (engine::Node* bubble = dialogue->node()->parent()) bubble->SetActive(false);
}

int BeautyAI::GetDoOrNot() { return DrawWeight(actionWeights); }
int BeautyAI::GetWhatToDo() { return DrawWeight(typeWeights); }

void BeautyAI::SimulateAction() {
    // The drawn index picks the action; an index beyond 2 does nothing.
    switch (GetWhatToDo()) {
        case 0:
            DoAds();
            break;
        case 1:
            DoSupport();
            break;
        case 2:
            DoGift();
            break;
        default:
            break;
    }
}

void BeautyAI::DoAds() { BeautyContestController::Instance().AdsReward(true, aiBeauty.get()); }
void BeautyAI::DoSupport() { BeautyContestController::Instance().Support(true, aiBeauty.get()); }

void BeautyAI::DoGift() {
    auto& model = *BeautyContestController::Instance().beautyModel;
    const int id = model.GetRandomPresentID();
    // -1 means that no present was drawn, and the step passes without a gift.
    if (id == -1) return;
    BeautyContestController::Instance().AddPresentPop(model.GetPresentValue(id), true, aiBeauty.get());
}

void BeautyAI::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* ai = n.AddComponent<BeautyAI>();
            // Keys absent from the template keep the defaults from the class, 4 to 8 and 2 to 3
            // seconds.
            ai->speakInterval = ReadPair(j, "speakInterval", ai->speakInterval);
            ai->keepTime = ReadPair(j, "keepTime", ai->keepTime);
            return ai;
        });
}

void TargetController::Start() { bone = node()->Find(boneName); }

void TargetController::SetCrosshairPos(engine::Vec2 toFollow) {
    // Repeats the lookup from Start, for a call that comes before it or before the child exists.
    if (!bone) bone = node()->Find(boneName);
    if (bone) bone->rect().SetWorldPosition(toFollow);
}

void TargetController::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json& j, engine::TemplateLinks&) -> engine::Component* {
            auto* t = n.AddComponent<TargetController>();
            t->boneName = engine::tmpl::ReadString(j, "boneName", t->boneName);
            return t;
        });
}

}  // namespace Game
