#pragma once
// The moving texts of the live window: one comment line (a viewer's comment or the village
// head's gift) and the banner that slides in when a viewer enters.
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/render/color.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Game {

class UILiveBarrage {
public:
    static constexpr const char* NormalColorString = "#ffffff";

    engine::Text* text = nullptr;
    engine::Image* backImage = nullptr;
    int changeLines = 12;  // characters a line; Bind sets what the line's text box holds
    engine::Color normalColor{0, 0, 0, 85};
    engine::Color giftColor{216, 27, 96, 190};
    engine::Color villageNameColor{255, 213, 79, 255};

    // The line's text and background under `node` (the line itself or its first text below it).
    void Bind(engine::Node* node);
    void SendNormalTextView(const std::string& usrName, const std::string& content, const std::string& usrNameColor,
                            const std::string& contentColor);
    // The village head's gift: "VillageName" in the village colour, the gift "X1", on the gift colour.
    void SendGift(const std::string& giftName);
    void SetContentColor(const std::string& usrName, const std::string& content, const std::string& usrNameColor,
                         const std::string& contentColor);
    // Lines the text takes (one more for each break).
    int LineCount() const;
};

// The banner of a viewer entering: it fades the one shown, slides the new one in from beyond the
// left edge, stays a while and fades.
class UILiveEnter : public UILiveBarrage {
public:
    engine::Node* rectTransform = nullptr;
    engine::CanvasGroup* group = nullptr;
    float disappearingTime = 0.25f;
    float moveTime = 0.4f;
    float residenceTime = 2.0f;
    float endPosX = 0;
    float startPosX = 0;

    // Takes the banner's resting place and makes it transparent.
    void Bind(engine::Node* node);
    void EnterLive(const std::string& content);
    // Stops the banner where it is, completing nothing.
    void KillDoTweeen();
    bool Moving() const { return tween_ && tween_->IsActive(); }

private:
    std::shared_ptr<engine::Sequence> tween_;
};

}  // namespace Game
