/*
 * Decides a GDP duel and times its show. SetUpDuel freezes both figures, the outcome and the bar
 * lengths; OnReady waits, update runs the count-down tween, and Complete marks the winner on the
 * window. OnClose can cut in at any stage: it kills both timers and sets isSkip, which makes
 * update and Complete return early until the window clears it.
 */
#include "competitions/duel/ui_pk_contorller.h"

#include <algorithm>
#include <string>

#include "competitions/duel/ui_pk_view.h"
#include "engine/core/random.h"
#include "framework/media/audio_manager.h"
#include "framework/ui/ui_manager.h"
#include "player/ui_services.h"

namespace Game {

// A caller's figure counts as set even when it is zero; the wallet is read just when selfGDP holds
// no value.
TokenNum UIPKModel::GetCurGDP() const { return pkData.selfGDP ? *pkData.selfGDP : Wallet::Gdp(); }

namespace {

// The unit split of the count-down: the figure's number and its one-character unit word.
struct Figure {
    double number = 0;
    std::string unit;
    bool whole = true;
};

// Takes the displayed text apart so it can be scaled: "12.50K" with a non-zero tokenUnit gives
// number 12.5, unit "K" and two decimals, while a plain "480" stays whole. Text that std::stod
// rejects counts as 0.
Figure Split(const TokenNum& amount) {
    Figure f;
    std::string text = amount.TokenCountText();
    if (amount.tokenUnit != 0 && !text.empty()) {
        // The unit word is the text after the last digit (one character in the localisation).
        std::size_t cut = text.size();
        while (cut > 0 && !(text[cut - 1] >= '0' && text[cut - 1] <= '9')) --cut;
        f.unit = text.substr(cut);
        text.resize(cut);
        f.whole = false;
    }
    try {
        f.number = text.empty() ? 0 : std::stod(text);
    } catch (...) {
        f.number = 0;
    }
    return f;
}

std::string Show(double value, const Figure& f) {
    char buf[64];
    std::snprintf(buf, sizeof(buf), f.whole ? "%.0f" : "%.2f", value);
    return buf + f.unit;
}

}  // namespace

// Replaces the model and the scale source, so pkData and a test's own scaleSource must be set
// after this call.
void UIPKContorller::Init() {
    model = std::make_unique<UIPKModel>();
    scaleSource = [] { return engine::Random::Range(kMinScale, kMaxScale); };
}

void UIPKContorller::SetUpDuel() {
    if (!model) Init();
    selfGDP = model->GetCurGDP();
    otherGDP = model->pkData.limitGDP;
    // The whole rule of the duel; nothing later changes it.
    result = selfGDP >= otherGDP;
    // With no source the scale is 1.3, and a source value of 3.0 is cut to 1.8. For a target of
    // 100 and a scale of 1.5 both bars are measured against 150.
    const float r = std::clamp(scaleSource ? scaleSource() : kMinScale, kMinScale, kMaxScale);
    maxGDP = otherGDP * r;
    tmpPercent = TokenNum::CalcuatePercentage(selfGDP, maxGDP);
    otherPercent = TokenNum::CalcuatePercentage(otherGDP, maxGDP);
    if (UIPKView* v = view.Get()) {
        if (v->selfSliderText) v->selfSliderText->text = "0";
        if (v->otherSliderText) v->otherSliderText->text = otherGDP.TokenCountText();
        if (v->otherSlider) v->otherSlider->SetFillAmount(otherPercent);
    }
}

void UIPKContorller::OnReady() {
    if (auto* audio = Framework::AudioManager::Instance()) audio->LongMusicCheckTrigger("m_UIPKView");
    if (UIPKView* v = view.Get(); v && v->ready_go) v->ready_go->SetActive(true);
    // A reopening within the wait would otherwise start two count-downs.
    if (readyWait_) readyWait_->Kill();
    readyWait_ = engine::Tweens::DelayedCall(kReadySeconds, [this] { update(); });
}

void UIPKContorller::update() {
    UIPKView* v = view.Get();
    if (isSkip || !v) return;
    if (v->ready_go) v->ready_go->SetActive(false);
    v->PlaySetSliderEffect(true);
    const Figure figure = Split(selfGDP);
    // A player far above the target can exceed the scale, say 300 against 150, so the bar stops at
    // full.
    tmpPercent = std::min(tmpPercent, 1.0f);
    if (_tweener) _tweener->Kill();
    // The getter and setter share this value, which must outlive the method. At 0.4 of a 12.50K
    // figure, the pool shows 7.50K and the bar 5.00K.
    auto t = std::make_shared<float>(0.0f);
    _tweener = engine::Tweens::Float([t] { return *t; },
                                     [this, t, figure](float value) {
                                         *t = value;
                                         UIPKView* w = view.Get();
                                         if (!w) return;
                                         if (w->selfSlider) w->selfSlider->SetFillAmount(tmpPercent * value);
                                         if (w->GDPText) w->GDPText->text = Show((1 - value) * figure.number, figure);
                                         if (w->selfSliderText)
                                             w->selfSliderText->text = Show(value * figure.number, figure);
                                     },
                                     1.0f, kCountSeconds);
    _tweener->SetEase(engine::Ease::Linear).OnComplete([this] { Complete(); });
}

void UIPKContorller::Complete() {
    UIPKView* v = view.Get();
    if (isSkip || !v) return;
    // The last tween step leaves "0.00" with its unit for a figure that has one; the emptied pool
    // shows a plain 0.
    if (v->GDPText) v->GDPText->text = "0";
    v->PlaySetSliderEffect(false);
    v->PlayWinerEffect(result);
}

void UIPKContorller::OnClose() {
    tmpPercent = 0;
    isSkip = true;
    if (_tweener) _tweener->Kill();
    _tweener.reset();
    if (readyWait_) readyWait_->Kill();
    readyWait_.reset();
    Framework::UIManager::Instance().CloseUIForms<UIPKView>();
    // The callback may start the next duel: it is taken before it runs.
    auto callback = std::move(endCallBack);
    const bool won = result;
    endCallBack = nullptr;
    result = false;
    if (callback) callback(won);
}

}  // namespace Game
