/*
 * Fills one roster card and runs its piece-ad button and countdown. The roster calls Fill first
 * and SetAdsAndTimer after it, since the ad logic reads the supervisor and purpose that Fill
 * stores. Update counts the wait down through SetAdsAndTimer, and at zero JudgementOnStart decides
 * between the ad button and the limit text. Ad results arrive later through callbacks, which
 * compare the supervisor's id with the card's current one because the card may have been filled
 * for another supervisor meanwhile.
 */
#include "supervisors/ui/ui_spvsr_character.h"

#include <string>

#include "engine/core/clock.h"
#include "engine/json/json.h"
#include "engine/templates/template.h"
#include "framework/event_msg_type.h"
#include "framework/float_tools.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/time_util.h"
#include "framework/ui/ui_utils.h"
#include "framework/ui/view_steps.h"
#include "player/ads/ads_system.h"
#include "player/ads/sdk_tool.h"
#include "supervisors/supervisor_controller.h"
#include "supervisors/ui_spvsr_detail.h"

namespace Game {
namespace {

using Framework::Part;
using Framework::SetText;
using Framework::Show;

// Without a loaded sprite the image keeps the picture it had.
void SetCardSprite(engine::Image* image, const TolvaneConfig::AtlasStructure& atlas) {
    if (!image) return;
    if (const engine::Sprite* s = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&atlas))
        Framework::UIUtils::ChangeSpriteToImage(image, s);
}

// The bonus a choosing roster shows on its cards: the label's key and the value.
struct Bonus {
    const char* key;
    float value;
};
// A null key means there is no bonus, and Fill then hides the line. The roster's SortKey uses the
// same value for each choosing purpose, so the cards are ordered by the number they show; a new
// purpose needs a case in both.
Bonus BonusOf(const Supervisor& s, IdentityType purpose) {
    switch (purpose) {
        case IdentityType::Anchor:
            return {"Erisk", s.EComRisk()};
        case IdentityType::Building:
            return {"ProAddition", s.ProductAddition()};
        case IdentityType::PVE:
            return {"PveAddition", s.GdpAddition()};
        case IdentityType::Enterprise:
            return {"EntAddition", s.EnterpriseAddition()};
        default:
            return {nullptr, 0};
    }
}

// The card's red dot: the supervisor can level up, owns a skin never worn, or can afford its
// swimsuit.
bool RedDotOf(const Supervisor& s) {
    if (SupervisorController::Instance().CanThisSpvsrUpgrade(s)) return true;
    // Without the detail model only the level-up check can light the dot.
    auto& detail = UISpvsrDetailController::Instance().spvsrModel;
    return detail && (detail->CheckSpvsrSkinWearState(s) || detail->CanAffordSwimSuit(s));
}

}  // namespace

// Paths start at the card's own node, and a slash steps into a child, as in "levelBadge/levelTxt".
// Renaming a node in the card's template without changing its path here breaks the link.
void UISpvsrCharacter::FindParts() {
    engine::Node* r = node();
    nameTxt = Part<engine::Text>(r, "nameTxt");
    photo = Part<engine::Image>(r, "photo");
    silhouette = r->Find("silhouette");
    levelBadge = r->Find("levelBadge");
    levelTxt = Part<engine::Text>(r, "levelBadge/levelTxt");
    pieceImg = Part<engine::Image>(r, "pieceImg");
    pieceBar = Part<engine::Image>(r, "pieceBar");
    pieceTxt = Part<engine::Text>(r, "pieceTxt");
    rankImg = Part<engine::Image>(r, "rankImg");
    multiFuncBtn = Part<Framework::MyButton>(r, "multiFuncBtn");
    multiFuncTxt = Part<engine::Text>(r, "multiFuncBtn/Text");
    desBtn = r->Find("desBtn");
    description = Part<engine::Text>(r, "desBtn/description");
    proLine = r->Find("proLine");
    proTxt = Part<engine::Text>(r, "proLine/proTxt");
    property = Part<engine::Text>(r, "proLine/property");
    selfbtn = Part<Framework::MyButton>(r, "selfbtn");
    adsBtn = Part<Framework::MyButton>(r, "adsBtn");
    adsTxt = Part<engine::Text>(r, "adsBtn/Text");
    countDownBtn = r->Find("countDownBtn");
    countDownTxt = Part<engine::Text>(r, "countDownBtn/Text");
    redDot = r->Find("redDot");
}

void UISpvsrCharacter::Awake() {
    FindParts();
    // Cleared in OnDestroy, so the event cannot call into a card that is gone.
    listeners_.Add(Framework::EventMsgType::AdsPlayFailed,
                   Framework::CallBack<AdsType>(this, &UISpvsrCharacter::OnAdsPlayFailed));
}

void UISpvsrCharacter::OnDestroy() { listeners_.Clear(); }

// The event carries no supervisor id, so every listening card judges its own state again. For the
// card whose ad failed this makes the button usable again, after OnAdsBtnClicked had locked it.
void UISpvsrCharacter::OnAdsPlayFailed(AdsType type) {
    if (type == AdsType::SuperAds) JudgementOnStart();
}

void UISpvsrCharacter::JudgementOnStart() {
    // A running countdown has priority; SetAdsAndTimer comes back here once it reaches zero.
    if (remaining_ > 0) return;
    auto* s = SupervisorController::Instance().GetSupervisor(spvsrID);
    // A PieceNum of -1 marks a supervisor that has no further pieces to collect. Such a card shows
    // no ad controls, and neither does a card in a choosing roster.
    if (!s || s->PieceNum == -1 || purpose_ != IdentityType::None) return;
    // The two controls exclude each other: with AdsNum at 2 the button shows and works, with
    // AdsNum at 0 the countdown node takes its place and carries the limit text.
    const bool left = s->AdsNum > 0;
    Show(adsBtn, left);
    if (adsBtn) adsBtn->SetInteractable(left);
    Show(countDownBtn, !left);
    if (!left) SetText(countDownTxt, "已达上限");
}

void UISpvsrCharacter::OnAdsBtnClicked() {
    // A click on a button that is already locked must not start a second ad.
    if (!adsBtn || !adsBtn->IsInteractable()) return;
    SDKTool::OnAdsClickedEvent(SDKAdsEvent::Begin, 19);
    // Locked before the ad starts; it becomes usable again through JudgementOnStart, either after
    // a failure or when no wait is left.
    adsBtn->SetInteractable(false);
    const int id = spvsrID;
    // The ad can outlast the card. The handle then gives null, whereas a captured raw pointer
    // would dangle. The id is copied for the same reason: spvsrID may change while the ad plays.
    engine::Handle<UISpvsrCharacter> self(this);
    AdsSystem::Entry().ShowAds(AdsType::SuperAds, [self, id] {
        SDKTool::OnAdsClickedEvent(SDKAdsEvent::End, 20);
        SDKTool::OnAdsModuleActived(TolvaneConfig::FucntionModuleType::SpvsrPieces);
        auto& model = SupervisorController::Instance().supervisorModel;
        if (!model) return;
        // The piece and the countdown belong to the supervisor; the card follows while it still
        // shows that one.
        model->PieceAdWatched(id, [self, id](bool) {
            auto* card = self.Get();
            auto* s = SupervisorController::Instance().GetSupervisor(id);
            if (!card || card->spvsrID != id || !s) return;
            // Repeats the last fill with its stored purpose and chosen id, then starts the new
            // wait; the order matters because SetAdsAndTimer may go straight on to
            // JudgementOnStart.
            card->Fill(*s, card->purpose_, card->chosenId_);
            card->SetAdsAndTimer(SupervisorController::Instance().supervisorModel->GetTimerRemainingTimeByID(id));
        });
        // Draws the card at once from the data as it stands, without waiting for PieceAdWatched to
        // report back; the timer is left to that callback.
        auto* card = self.Get();
        auto* s = SupervisorController::Instance().GetSupervisor(id);
        if (card && card->spvsrID == id && s) card->Fill(*s, card->purpose_, card->chosenId_);
    });
}

void UISpvsrCharacter::Fill(const Supervisor& s, IdentityType purpose, int chosenId) {
    using Framework::Localization;
    // These three are kept so that the ad callbacks can repeat the same fill and JudgementOnStart
    // knows whom and what the card shows.
    spvsrID = s.ID;
    purpose_ = purpose;
    chosenId_ = chosenId;
    auto& controller = SupervisorController::Instance();
    const auto* row = controller.GetSpvsrCfgByIDAndLevel(s.ID);
    SetText(nameTxt, s.Name);
    if (row) {
        SetCardSprite(photo, row->buildingPhoto);
        SetCardSprite(pieceImg, row->pieceSprite);
        SetCardSprite(rankImg, row->rankImage);
    }
    // A supervisor not owned yet shows greyed and dimmed behind its silhouette (a card picture
    // tinted black would be a black square).
    if (photo) {
        photo->gray = !s.Owned();
        photo->color = s.Owned() ? engine::Color::White() : engine::Color{150, 150, 150, 255};
    }
    Show(silhouette, !s.Owned());
    Show(levelBadge, s.Owned());
    SetText(levelTxt, "Lv." + std::to_string(s.Level));

    // Piece text, bar and ad caption come from one result, so they agree with each other;
    // CardActionOf below does the same for the choose button and its note.
    const CardPieces pieces = CardPiecesOf(s);
    SetText(pieceTxt, pieces.progressText);
    if (pieceBar) pieceBar->SetFillAmount(pieces.fill);
    SetText(adsTxt, Localization::Get(pieces.adCaption));

    const CardAction action = CardActionOf(s, purpose, chosenId);
    Show(multiFuncBtn, action.showAction);
    if (action.showAction) SetText(multiFuncTxt, Localization::Get(action.actionKey));
    Show(desBtn, action.showBadge);
    if (action.showBadge) SetText(description, Localization::Get(action.badgeKey));

    const bool browsing = purpose == IdentityType::None;
    const Bonus bonus = BonusOf(s, purpose);
    Show(proLine, !browsing && bonus.key);
    if (bonus.key) {
        SetText(proTxt, Localization::Get(bonus.key));
        SetText(property, Framework::FloatTools::StandardizedPercentValue(bonus.value));
    }
    Show(selfbtn, browsing);
    Show(redDot, browsing && RedDotOf(s));
    // Only hides. For a browsing card with pieces to collect both controls stay as they are, and
    // SetAdsAndTimer sets them.
    if (!browsing || s.PieceNum == -1) {
        Show(adsBtn, false);
        Show(countDownBtn, false);
    }
}

void UISpvsrCharacter::SetAdsAndTimer(int remainingSeconds) {
    remaining_ = remainingSeconds;
    tick_ = 0;
    if (remainingSeconds <= 0) {
        // -1 is the stored mark for "no countdown", the same value OnDisable sets.
        // JudgementOnStart acts only while remaining_ is not positive.
        remaining_ = -1;
        JudgementOnStart();
        return;
    }
    Show(adsBtn, false);
    if (adsBtn) adsBtn->SetInteractable(false);
    Show(countDownBtn, true);
    SetText(countDownTxt, Framework::TimeUtil::ConvertToMS(remainingSeconds));
}

// Gathers frame time until a second is full, then hands the next value to SetAdsAndTimer, so one
// path both redraws the text and ends the wait: from 2 it shows 1, and from 1 it passes 0, which
// brings the ad button back. After OnDisable nothing counts until the card is given a time again.
void UISpvsrCharacter::Update() {
    if (remaining_ <= 0) return;
    tick_ += engine::Time::DeltaTime();
    if (tick_ < 1) return;
    tick_ -= 1;
    SetAdsAndTimer(remaining_ - 1);
}

// Ties the type name to a factory so that templates can create the card by name. The JSON and
// links are ignored because FindParts looks the parts up by path when the card wakes.
void UISpvsrCharacter::Register() {
    engine::ComponentTypes::Register(
        kTypeName, [](engine::Node& n, const nlohmann::json&, engine::TemplateLinks&) -> engine::Component* {
            return n.AddComponent<UISpvsrCharacter>();
        });
}

}  // namespace Game
