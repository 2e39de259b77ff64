#pragma once
// The shared dialogue window: two speaker sides, each with a portrait, a name and a line typed
// out over talkSpeed seconds. The next button finishes the line being typed, or shows the next
// line, or ends the conversation; the skip button ends it at the next accepted step. Steps within
// clickInterval of the previous accepted one are ignored. A speaker is a picture or a skeletal
// figure; the figures last one opening (SpeakerFigures) and go when the window closes.
#include <string>
#include <string_view>

#include "config/records_competitions.h"
#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "talk/speaker_figures.h"
#include "talk/speaker_line.h"

namespace Game {

class UITalkView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UITalkView";
    std::string_view UIName() const override { return kUIName; }

    // Set in the window template.
    engine::Node* Content = nullptr;
    engine::Node* leftNode = nullptr;
    engine::Node* rightNode = nullptr;
    engine::Image* leftImage = nullptr;
    engine::Image* rightImage = nullptr;
    engine::Node* leftSpineNode = nullptr;
    engine::Node* rightSpineNode = nullptr;
    // The card a skeletal figure stands on, so that the village behind never shows through it.
    engine::Node* leftStage = nullptr;
    engine::Node* rightStage = nullptr;
    engine::Text* leftNameText = nullptr;
    engine::Text* rightNameText = nullptr;
    engine::Text* leftContentText = nullptr;
    engine::Text* rightContentText = nullptr;
    Framework::MyButton* nextBtn = nullptr;
    Framework::MyButton* skipBtn = nullptr;
    SpeakerLine typing;  // its speed and ease come from the window template

    float clickInterval = 0.5f;
    float nextClickTime = 0;
    const TolvaneConfig::PlotPeopleDefine* peopleDefine = nullptr;
    SpeakerFigures figures;

    void Awake() override;
    void OnEnable() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosing() override;

    // Shows line `talkStr` of `roleName` on side `stateID` (0 left, 1 right) with the speaker's
    // portrait.
    void TalkLogic(int stateID, const std::string& roleName, const std::string& talkStr, int plotPeopleID);
    // The typewriter with tap-to-finish.
    void SetContentText(const std::string& roleName, const std::string& talkStr, bool isLeft);
    void ChangeLeftImage(const TolvaneConfig::PlotPeopleDefine* define);
    void ChangeRightImage(const TolvaneConfig::PlotPeopleDefine* define);

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

// Registers the window's template reader (talkSpeed and talkEase, the typing's, are its own fields).
void RegisterTalkWindow();

}  // namespace Game
