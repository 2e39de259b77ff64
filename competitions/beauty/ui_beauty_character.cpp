/*
 * Shows one supervisor as a card and runs its piece ad. Fill binds the card to a supervisor and
 * draws it; from then on _supervisor is the record that the other methods read. The ad button, the
 * countdown button and the daily limit text share one place in the flow: JudgmentCanClick chooses
 * between ad and limit, StartCountDown covers both while its timer runs, and the timer's end goes
 * back to JudgmentCanClick. Answers that arrive later first check that the card still exists and
 * still shows the same supervisor.
 */
#include "competitions/beauty/ui_beauty_character.h"

#include <cmath>
#include <string>

#include "competitions/beauty/beauty_contest_controller.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/event_msg_type.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/time_util.h"
#include "framework/timer.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "supervisors/supervisor_controller.h"

namespace Game {
namespace {

using Framework::Part;
using Framework::SetText;
using Framework::Show;

// When no sprite can be loaded the image keeps the picture it had.
void SetSprite(engine::Image* image, const TolvaneConfig::AtlasStructure& atlas) {
    if (!image) return;
    if (const engine::Sprite* s = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&atlas))
        Framework::UIUtils::ChangeSpriteToImage(image, s);
}
// Can be null, so callers test it before use.
UISupervisorModel* Model() { return SupervisorController::Instance().supervisorModel.get(); }

}  // namespace

void UIBeautyCharacter::FindParts() {
    engine::Node* r = node();
    spvsrName = Part<engine::Text>(r, "spvsrName");
    photo = Part<engine::Image>(r, "photo");
    silhouette = r->Find("silhouette");
    lv = r->Find("lv");
    level = Part<engine::Text>(r, "lv/level");
    pieceImage = Part<engine::Image>(r, "pieceImage");
    numProgress = Part<engine::Text>(r, "numProgress");
    picProgress = Part<engine::Image>(r, "picProgress");
    rank = Part<engine::Image>(r, "rank");
    selfToggle = Part<Framework::MyToggle>(r, "selfToggle");
    beautyPop = Part<engine::Text>(r, "beautyPop");
    particles = r->Find("particles");
    adsBtn = Part<Framework::MyButton>(r, "adsBtn");
    adsBtnTxt = Part<engine::Text>(r, "adsBtn/Text");
    countDownBtn = Part<Framework::MyButton>(r, "countDownBtn");
    countDownText = Part<engine::Text>(r, "countDownBtn/Text");
}

void UIBeautyCharacter::Awake() { FindParts(); }

void UIBeautyCharacter::Start() {
    if (selfToggle) selfToggle->onValueChanged.AddListener([this](bool on) { OnBeautyCharClicked(on); });
    // A failed ad does not run the reward callback, so this event is what gives the button back.
    listeners_.Add(Framework::EventMsgType::AdsPlayFailed,
                   Framework::CallBack<AdsType>(this, &UIBeautyCharacter::SuperAdsPlayFailed));
}

// The pointer is cleared along with the timer, because JudgementOnStart takes any timer it finds
// for a running countdown and would leave the buttons alone.
void UIBeautyCharacter::OnDisable() {
    Framework::Timer::Cancel(timer);
    timer.reset();
}

void UIBeautyCharacter::OnDestroy() {
    listeners_.Clear();
    Framework::Timer::Cancel(timer);
}

void UIBeautyCharacter::GetSupervisor() { _supervisor = SupervisorController::Instance().GetSupervisor(spvsrID); }

void UIBeautyCharacter::OnBeautyCharClicked(bool isOn) {
    // -1 is a card that Fill has not yet bound to anyone.
    if (spvsrID == -1) return;
    // Switching off hides the mark but leaves GameBeautyID alone; the card switched on sets it.
    if (!isOn) {
        Show(particles, false);
        return;
    }
    // The first choice of a card is the list's own, and silent.
    if (tmpID != -1) {
        Framework::UIHooks::PlayShortSound("ui_btn");
        ++clickSounds;
    }
    // Set after the sound test above, which relies on the old value to recognise the first choice.
    tmpID = spvsrID;
    Show(particles, true);
    BeautyContestController::Instance().GameBeautyID = spvsrID;
}

void UIBeautyCharacter::GetSpvsrAdsLeft() {
    auto* model = Model();
    if (!model) return;
    engine::Handle<UIBeautyCharacter> self(this);
    // The id is remembered because the card may be filled with another supervisor before the
    // answer comes; an answer for the old one is then dropped.
    const int id = spvsrID;
    model->GetSpvsrAdsLeft(id, [self, id](bool) {
        if (auto* card = self.Get(); card && card->spvsrID == id) card->JudgementOnStart();
    });
}

void UIBeautyCharacter::JudgementOnStart() {
    // While a countdown runs, the buttons belong to it. Its end calls JudgmentCanClick itself.
    if (!_supervisor || timer) return;
    JudgmentCanClick();
}

void UIBeautyCharacter::JudgmentCanClick() {
    // At -1 there are no pieces to collect, and SetLevelRelatedProperties has already hidden both
    // buttons.
    if (!_supervisor || _supervisor->PieceNum == -1) return;
    const bool left = _supervisor->AdsNum > 0;
    Show(adsBtn, left);
    if (adsBtn) adsBtn->SetInteractable(left);
    // The countdown button doubles as the place for the limit text, so exactly one of the two
    // buttons shows.
    Show(countDownBtn, !left);
    if (!left) SetText(countDownText, "已达上限");
}

void UIBeautyCharacter::OnAdsBtnClicked() {
    if (!adsBtn || !adsBtn->IsInteractable()) return;
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 19);
    // Disabled before the ad opens, so a second tap stops at the test above. The reward callback
    // or the failure event enables it again.
    adsBtn->SetInteractable(false);
    engine::Handle<UIBeautyCharacter> self(this);
    const int id = spvsrID;
    AdsSystem::Entry().ShowAds(AdsType::SuperAds, [self, id] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 20);
        SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::SpvsrPieces);
        auto* model = Model();
        if (!model) return;
        // The piece, the report and the next countdown belong to the supervisor; the card
        // follows while it still shows that one.
        model->PieceAdWatched(id, [self, id](bool confirmed) {
            auto* card = self.Get();
            if (!card || card->spvsrID != id) return;
            // The record is looked up again before it is drawn, so the card does not rest on the
            // pointer it held before the ad.
            card->GetSupervisor();
            card->SetLevelRelatedProperties();
            card->JudgmentCanClick();
            // Comes after JudgmentCanClick, which has just shown the ad button that the countdown
            // must hide. With no ads left no countdown starts, and the limit text stays.
            if (confirmed && card->_supervisor && card->_supervisor->AdsNum > 0)
                if (auto* m = Model()) card->StartCountDown(m->GetTimerRemainingTimeByID(id));
        });
        if (auto* card = self.Get(); card && card->spvsrID == id) {
            if (card->adsBtn) card->adsBtn->SetInteractable(true);
            card->GetSupervisor();
            card->SetLevelRelatedProperties();
        }
    });
}

void UIBeautyCharacter::SuperAdsPlayFailed(AdsType adsType) {
    // The event tells the kind of ad but not the supervisor, so the kind is all that is compared.
    if (adsType == AdsType::SuperAds && adsBtn) adsBtn->SetInteractable(true);
}

void UIBeautyCharacter::StartCountDown(int seconds) {
    // An earlier countdown is dropped first, so two timers never write to the same text. It must
    // also be gone before JudgementOnStart is called below, which returns at once while a timer is
    // set.
    Framework::Timer::Cancel(timer);
    timer.reset();
    if (seconds <= 0) {
        Show(countDownBtn, false);
        JudgementOnStart();
        return;
    }
    temTime = seconds;
    engine::Handle<UIBeautyCharacter> self(this);
    timer = Framework::Timer::RegisterInterval(
        static_cast<float>(seconds),
        [self] {
            if (auto* c = self.Get()) c->OnTimerComplete();
        },
        1.0f,
        [self] {
            if (auto* c = self.Get()) c->RefreshTime();
        });
    if (adsBtn) adsBtn->SetInteractable(false);
    Show(adsBtn, false);
    Show(countDownBtn, true);
    // Written at once, since the first tick comes a second later.
    SetText(countDownText, Framework::TimeUtil::ConvertToMS(seconds));
}

void UIBeautyCharacter::RefreshTime() {
    if (!timer) return;
    // Rounds up, so 58.4 seconds left reads as 59. The small amount taken off absorbs timer error:
    // 59.00005 would otherwise round up to 60 and the display would seem to stand still for a
    // second.
    temTime = static_cast<int>(std::ceil(timer->GetTimeRemaining() - 1e-4f));
    SetText(countDownText, Framework::TimeUtil::ConvertToMS(temTime));
}

void UIBeautyCharacter::OnTimerComplete() {
    SetText(countDownText, "");
    // Clears the finished timer so that later calls of JudgementOnStart are not held back by it.
    timer.reset();
    JudgmentCanClick();
}

void UIBeautyCharacter::SetLevelRelatedProperties() {
    if (!_supervisor) return;
    const Supervisor& s = *_supervisor;
    // A PieceNum of -1 marks a supervisor who needs no more pieces: the bar is full, the count is
    // blank and no ad is offered.
    if (s.PieceNum == -1) {
        SetText(numProgress, "");
        if (picProgress) picProgress->SetFillAmount(1);
        Show(adsBtn, false);
        Show(countDownBtn, false);
    } else {
        SetText(numProgress, std::to_string(s.PieceNum) + "/" + std::to_string(s.PieceMax));
        // 15 of 60 pieces fill a quarter of the bar. A PieceMax of 0 gives an empty bar and avoids
        // dividing by zero.
        if (picProgress)
            picProgress->SetFillAmount(s.PieceMax > 0 ? static_cast<float>(s.PieceNum) / static_cast<float>(s.PieceMax)
                                                      : 0.0f);
        SetText(adsBtnTxt, Framework::Localization::Get(s.Owned() ? "GetSupervisorPiece" : "UnlockSupervisor"));
    }
    // A beauty not owned shows black behind her silhouette and cannot be chosen.
    // Not owned yet: greyed and dimmed (a card picture tinted black would be a black square).
    if (photo) {
        photo->gray = !s.Owned();
        photo->color = s.Owned() ? engine::Color::White() : engine::Color{150, 150, 150, 255};
    }
    Show(silhouette, !s.Owned());
    Show(lv, s.Owned());
    SetText(level, "Lv." + std::to_string(s.Level));
    if (selfToggle) selfToggle->SetInteractable(s.Owned());
}

// The id is set first because GetSupervisor looks the record up by it, and
// SetLevelRelatedProperties at the end draws from that record.
void UIBeautyCharacter::Fill(Supervisor& s) {
    spvsrID = s.ID;
    GetSupervisor();
    SetText(spvsrName, s.Name);
    if (const auto* row = SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(s.ID)) {
        SetSprite(photo, row->buildingPhoto);
        SetSprite(pieceImage, row->pieceSprite);
        SetSprite(rank, row->rankImage);
    }
    // Shows popularity times the property factor with the fraction cut off: 101 at 1.25 is 126.25
    // and reads 126. GetPlayer in the contest model starts the match from the same product, though
    // capped.
    SetText(beautyPop, std::to_string(static_cast<int>(s.GetProperty() * static_cast<float>(s.popularity))));
    SetLevelRelatedProperties();
}

void UIBeautyCharacter::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<UIBeautyCharacter>();
        });
}

}  // namespace Game
