#include "commerce/live/ui_live_barrage.h"

#include <cstdio>

#include "commerce/live/live_layout.h"
#include "framework/localization.h"
#include "framework/ui/screen_scale.h"

namespace Game {

void UILiveBarrage::Bind(engine::Node* node) {
    if (!node) return;
    backImage = node->GetComponent<engine::Image>();
    text = node->GetComponent<engine::Text>();
    if (!text) text = node->GetComponentInChildren<engine::Text>(true);
    // As many characters a line as the line's text box holds at its size: a break the box does
    // not need would leave a line's last character alone on the next.
    if (text && text->fontSize > 0) {
        const int fits = static_cast<int>(text->node()->rect().size().x / static_cast<float>(text->fontSize));
        if (fits > 0) changeLines = fits;
    }
}

void UILiveBarrage::SendNormalTextView(const std::string& usrName, const std::string& content,
                                       const std::string& usrNameColor, const std::string&) {
    // A viewer's comment is always white; only the name has its colour.
    SetContentColor(usrName, content, usrNameColor, NormalColorString);
    if (backImage) backImage->color = normalColor;
}

void UILiveBarrage::SendGift(const std::string& giftName) {
    char hex[8];
    std::snprintf(hex, sizeof(hex), "#%02x%02x%02x", villageNameColor.r, villageNameColor.g, villageNameColor.b);
    SetContentColor(Framework::Localization::Get("VillageName"), giftName + " X1", hex, NormalColorString);
    if (backImage) backImage->color = giftColor;
}

void UILiveBarrage::SetContentColor(const std::string& usrName, const std::string& content,
                                    const std::string& usrNameColor, const std::string& contentColor) {
    if (text) text->text = CommentRichText(usrName, content, usrNameColor, contentColor, changeLines);
}

int UILiveBarrage::LineCount() const {
    if (!text) return 1;
    int lines = 1;
    for (char c : text->text) lines += c == '\n';
    return lines;
}

void UILiveEnter::Bind(engine::Node* node) {
    UILiveBarrage::Bind(node);
    rectTransform = node;
    if (!node) return;
    group = node->GetComponent<engine::CanvasGroup>();
    if (!group) group = node->AddComponent<engine::CanvasGroup>();
    endPosX = node->rect().anchoredPosition.x;
    group->alpha = 0;
}

void UILiveEnter::EnterLive(const std::string& content) {
    if (!rectTransform || !group) return;
    // The banner of the viewer before stops where it is and fades from there, so two entries
    // never pull the banner two ways.
    KillDoTweeen();
    engine::Handle<engine::Node> self(rectTransform);
    tween_ = engine::Tweens::MakeSequence();
    tween_->Append(engine::Tweens::Fade(group, 0, disappearingTime))
        .AppendCallback([this, self, content] {
            if (!self.Get()) return;
            if (text) text->text = content;
            startPosX = -(rectTransform->rect().size().x + 0.5f * Framework::ScreenScale::Instance().curScreenWidth);
            rectTransform->rect().anchoredPosition.x = startPosX;
            group->alpha = 1;
        })
        .Append(
            engine::Tweens::AnchorMove(rectTransform, {endPosX, rectTransform->rect().anchoredPosition.y}, moveTime))
        .AppendInterval(residenceTime)
        .Append(engine::Tweens::Fade(group, 0, disappearingTime));
    tween_->SetTarget(rectTransform);
}

void UILiveEnter::KillDoTweeen() {
    if (tween_) tween_->Kill();
    tween_.reset();
}

}  // namespace Game
