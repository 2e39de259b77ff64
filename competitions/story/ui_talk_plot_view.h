#pragma once
// The story's full-screen dialogue window, for the main plots and the building dialogues. Each
// line belongs to a speaker on the left or the right, shown as a picture or as a skeletal figure
// of the PlotPeople table, with the speaker's name, the line typed out letter by letter. The next
// button goes on (a tap while a line is typed shows it whole), the skip button ends the dialogue;
// PlotsController decides which line comes next and when the dialogue ends.
// Its figures are made at most once per dialogue (SpeakerFigures) and go when it closes.
#include <string>
#include <string_view>

#include "config/records_competitions.h"
#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "talk/speaker_figures.h"
#include "talk/speaker_line.h"

namespace Game {

class UITalkPlotView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UITalkPlotView";
    std::string_view UIName() const override { return kUIName; }

    // Set in the window template.
    engine::Node* leftNode = nullptr;
    engine::Node* rightNode = nullptr;
    engine::Image* leftImage = nullptr;
    engine::Image* rightImage = nullptr;
    engine::Node* leftSpineNode = nullptr;
    engine::Node* rightSpineNode = nullptr;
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
    void Refresh() override;
    void SetViewToControl() override;

    // No line in progress, the left side shown with empty texts, no pictures, no skip button.
    void Reset();
    void ResetTime();
    // Shows one line of `roleName` on side `stateID` (0 left, 1 right) with speaker plotPeopleID.
    void TalkLogic(int stateID, const std::string& roleName, const std::string& talkStr, int plotPeopleID);
    void LeftNodeVisible(bool visible);
    void RightNodeVisible(bool visible);
    void ChangeLeftImage(const TolvaneConfig::PlotPeopleDefine* row);
    void ChangeRightImage(const TolvaneConfig::PlotPeopleDefine* row);
    // The typewriter; a call while a line is typed shows that line whole.
    void SetContentText(const std::string& roleName, const std::string& talkStr, bool isLeft);
    void ChangeIsSkip();
    void ShowSkipButton();
    // Closes the window and destroys what the dialogue made.
    void CloseWindow();

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

// Registers the window's template reader (talkSpeed and talkEase, the typing's, are its own fields).
void RegisterTalkPlotWindow();

}  // namespace Game
