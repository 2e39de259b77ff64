#include "commerce/live/ui_live.h"

#include <algorithm>

#include "commerce/ecom/ecom_controller.h"
#include "commerce/live/live_controller.h"
#include "commerce/live/live_layout.h"
#include "framework/float_tools.h"
#include "framework/localization.h"
#include "framework/media/atlas_mgr.h"
#include "framework/media/audio_manager.h"
#include "framework/random_util.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_utils.h"
#include "player/ads/ads_system.h"
#include "player/text_format.h"
#include "supervisors/supervisor.h"
#include "supervisors/supervisor_controller.h"

namespace Game {

namespace {

LiveController& Control() { return LiveController::Instance(); }
constexpr const char* kWhite = "#ffffff";
constexpr const char* kVillageNameColor = "#ffd54f";

void ClearChildren(engine::Node* parent, const engine::Node* keep) {
    if (!parent) return;
    for (int i = parent->ChildCount() - 1; i >= 0; --i)
        if (parent->Child(i) != keep) engine::Node::DestroyImmediate(parent->Child(i));
}

}  // namespace

void UILive::BindMembers(Framework::UIBinder& b) {
    b.Bind(anchorImg, "anchorImg");
    b.Bind(anchorName, "anchorName");
    b.Bind(dialogueTxt, "dialogue/dialogueTxt");
    b.Bind(timeTxt, "time/timeTxt");
    b.Bind(timeFill, "time/timeFill");
    b.Bind(peopleNumTxt, "peopleNumTxt");
    b.Bind(riskValueTxt, "risk/riskValueTxt");
    b.Bind(contentNode, "comments");
    b.Bind(barrageObj, "barrageObj");
    b.Bind(enterTxt, "enter/enterTxt");
    b.Bind(carouselNode, "carousel");
    b.Bind(specialtyObj, "specialtyObj");
    b.Bind(adsBtn, "adsBtn");
}

void UILive::SetViewToControl() { Control().uiLive = engine::Handle<UILive>(this); }

void UILive::Awake() {
    UIBase::Awake();
    if (barrageObj) barrageObj->SetActive(false);
    if (specialtyObj) specialtyObj->SetActive(false);
    Framework::UIUtils::ButtonAddListener(adsBtn, [this] { OnAdsBtnClicked(); });
    listeners_.Add(Framework::EventMsgType::AdsPlayFailed, Framework::CallBack<AdsType>(this, &UILive::OnAdsPlayFailed));
}

void UILive::OnDestroy() {
    listeners_.Clear();
    Framework::Timer::Cancel(carouselTimer_);
    if (LiveController::HasInstance() && Control().uiLive.Get() == this) Control().uiLive = {};
}

void UILive::Refresh() {
    auto& model = *Control().liveModel;
    RefreshTime(1.f, model.liveTime, false);
    if (!model.superList.empty()) RefreshDialogueTxt(*model.superList.front());
    auto* s = Control().GetSupervisor();
    if (anchorName) anchorName->text = s ? s->Name : "";
    if (anchorImg) anchorImg->node()->SetActive(s != nullptr);
    if (anchorImg && s && SupervisorController::HasInstance())
        if (const auto* row = SupervisorController::Instance().GetSpvsrCfgByIDAndLevel(s->ID))
            if (const engine::Sprite* sprite = Framework::AtlasMgr::Instance().LoadSpriteByAtlas(&row->resultImg))
                Framework::UIUtils::ChangeSpriteToImage(anchorImg, sprite);
    if (riskValueTxt) riskValueTxt->text = model.GetCurrentRisk();
    if (peopleNumTxt) peopleNumTxt->text = FormatText(Framework::Localization::Get("LivePeopleNum"), {std::to_string(model.curValue)});
    if (enterTxt) enterTxt->text = "";
    RefreshLiveSpecialtyList();
    if (adsBtn) {
        adsBtn->node()->SetActive(true);
        adsBtn->AllowClick();
    }
}

void UILive::OnClosed() {
    ClearChildren(contentNode, nullptr);
    ClearChildren(carouselNode, nullptr);
    Framework::Timer::Cancel(carouselTimer_);
    carouselTimer_.reset();
    UIBase::OnClosed();
}

void UILive::RefreshTime(float fillValue, int time, bool change) {
    if (timeFill) timeFill->SetFillAmount(std::clamp(fillValue, 0.f, 1.f));
    if (timeTxt) {
        timeTxt->text = std::to_string(std::max(0, time));
        timeTxt->color = change ? engine::Color{255, 80, 80, 255} : engine::Color{255, 255, 255, 255};
    }
}

void UILive::AddComment(const std::string& richText) {
    if (!contentNode || !barrageObj) return;
    // The oldest line leaves the top once the list is full.
    while (contentNode->ChildCount() >= kCommentsShown) engine::Node::DestroyImmediate(contentNode->Child(0));
    engine::Node* line = engine::Node::Instantiate(*barrageObj, contentNode);
    line->SetActive(true);
    if (auto* text = line->GetComponentInChildren<engine::Text>()) text->text = richText;
    const float step = barrageObj->rect().sizeDelta.y + 6;
    for (int i = 0; i < contentNode->ChildCount(); ++i)
        contentNode->Child(i)->rect().anchoredPosition = {0, (static_cast<float>(contentNode->ChildCount() - 1 - i)) * step};
}

void UILive::SendBarrage(const std::string& usrName, const std::string& contentTxt, const std::string& usrNameColor) {
    AddComment(CommentRichText(usrName, contentTxt, usrNameColor, kWhite, kChangeLines));
}

void UILive::SendGift(const std::string& giftName) {
    AddComment(CommentRichText(Framework::Localization::Get("VillageName"), giftName + " X1", kVillageNameColor, kWhite,
                               kChangeLines));
}

void UILive::EnterLive(const std::string& usrName) {
    if (enterTxt) enterTxt->text = FormatText(Framework::Localization::Get("EnterLiveRoom"), {usrName});
}

void UILive::RefreshDialogueTxt(const TolvaneConfig::LinesDefine& line) {
    if (!line.audioName.empty())
        if (auto* audio = Framework::AudioManager::Instance()) audio->PlayShortSound(line.audioName);
    if (dialogueTxt) dialogueTxt->text = line.LineEntry;
}

void UILive::RefreshPeopleNumber(int, int targetValue) {
    if (peopleNumTxt) peopleNumTxt->text = FormatText(Framework::Localization::Get("LivePeopleNum"), {std::to_string(targetValue)});
}

void UILive::RefreshRisk() {
    if (riskValueTxt) riskValueTxt->text = Control().liveModel->GetCurrentRisk();
}

void UILive::RefreshLiveSpecialtyList() {
    ClearChildren(carouselNode, nullptr);
    carouselIndex_ = 0;
    auto* stock = LiveController::StockRecord();
    if (!stock || !carouselNode || !specialtyObj) return;
    auto& model = *Control().liveModel;
    // One caption a kind; a short caption list is drawn again from the start, never read past.
    const auto captions = Framework::RandomUtil::GetListItems(model.LiveSpecLines, static_cast<int>(stock->size()));
    std::size_t i = 0;
    for (auto& [id, item] : *stock) {
        engine::Node* cell = engine::Node::Instantiate(*specialtyObj, carouselNode);
        cell->rect().anchoredPosition = {0, 0};
        cell->SetActive(i == 0);
        if (auto* icon = cell->Find("icon") ? cell->Find("icon")->GetComponent<engine::Image>() : nullptr)
            if (const engine::Sprite* sprite = Framework::AtlasMgr::Instance().GetSpriteByItemID(id))
                Framework::UIUtils::ChangeSpriteToImage(icon, sprite);
        if (item.Name.empty()) item.LoadInfo();
        if (auto* des = cell->Find("des") ? cell->Find("des")->GetComponent<engine::Text>() : nullptr)
            des->text = captions.empty() ? item.Name : FormatText(captions[i % captions.size()]->LineEntry, {item.Name});
        if (auto* num = cell->Find("num") ? cell->Find("num")->GetComponent<engine::Text>() : nullptr)
            num->text = "x" + std::to_string(item.Num);
        ++i;
    }
    Framework::Timer::Cancel(carouselTimer_);
    carouselTimer_ = Framework::Timer::RegisterInterval(
        1e9f, nullptr, kCarouselSeconds, [this] { StepCarousel(); });
}

void UILive::StepCarousel() {
    if (!carouselNode || carouselNode->ChildCount() == 0) return;
    carouselNode->Child(carouselIndex_)->SetActive(false);
    carouselIndex_ = (carouselIndex_ + 1) % carouselNode->ChildCount();
    carouselNode->Child(carouselIndex_)->SetActive(true);
}

int UILive::CommentCount() const { return contentNode ? contentNode->ChildCount() : 0; }
int UILive::CarouselCount() const { return carouselNode ? carouselNode->ChildCount() : 0; }

void UILive::OnAdsBtnClicked() {
    if (adsBtn) adsBtn->PauseClick();
    Control().liveModel->TimerPause();
    engine::Handle<UILive> self(this);
    AdsSystem::Entry().ShowAds(AdsType::LiveCommerce, [self] {
        auto& model = *Control().liveModel;
        if (EComController::Instance().ecomModel) model.ReduceRisk(EComController::Instance().ecomModel->adsLive);
        model.TimerResume();
        if (auto* me = self.Get()) {
            me->RefreshRisk();
            if (me->adsBtn) {
                me->adsBtn->node()->SetActive(false);  // one video a live
                me->adsBtn->AllowClick();
            }
        }
    });
}

void UILive::OnAdsPlayFailed(AdsType adsType) {
    if (adsType != AdsType::LiveCommerce) return;
    if (adsBtn) adsBtn->AllowClick();
    Control().liveModel->TimerResume();
}

}  // namespace Game
