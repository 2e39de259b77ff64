#pragma once
// The story's full-screen dialogue window, for the main plots and the building dialogues. Each
// line belongs to a speaker on the left or the right, shown as a picture or as a skeletal figure
// of the PlotPeople table, with the speaker's name, the line typed out letter by letter. The next
// button goes on (a tap while a line is typed shows it whole), the skip button ends the dialogue;
// PlotsController decides which line comes next and when the dialogue ends.
//
// Figures are made at most once per dialogue: one player figure, one NPC figure (shared by every
// NPC speaker, re-skinned for each line) and one per asset path of the others; all of them are
// destroyed, and their assets released, when the window closes.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "config/records_competitions.h"
#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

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
    float talkSpeed = 0.4f;
    engine::Ease talkEase = engine::Ease::Linear;

    bool _stepIsDone = true;  // no line is being typed
    float clickInterval = 0.5f;
    float nextClickTime = 0;
    const TolvaneConfig::PlotPeopleDefine* peopleDefine = nullptr;
    engine::Handle<engine::Node> leftSpineObj;
    engine::Handle<engine::Node> rightSpineObj;
    const TolvaneConfig::PlotPeopleDefine* cacheLeftDefine = nullptr;
    const TolvaneConfig::PlotPeopleDefine* cacheRightDefine = nullptr;
    engine::Handle<engine::Node> cachePlayerObj;
    engine::Handle<engine::Node> cacheNpcObj;
    std::map<std::string, engine::Handle<engine::Node>> cacheOtherObjs;  // by asset path
    engine::AssetRequestPtr cachePlayerAssetRequest;
    engine::AssetRequestPtr cacheNPCAssetRequest;
    std::vector<engine::AssetRequestPtr> cacheOtherAssetRequests;
    engine::TweenPtr tween;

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
    // The figure of a speaker row, made on its first use in this dialogue.
    engine::Node* GetSpineObj(const TolvaneConfig::PlotPeopleDefine& row);
    static void ChangeSkinAndAni(const std::string& skinName, const std::string& animationName, engine::Skeleton* view);
    // Hides every figure made in this dialogue.
    void ResetSpineObj();
    // The typewriter; a call while a line is typed shows that line whole.
    void SetContentText(const std::string& roleName, const std::string& talkStr, bool isLeft);
    void DoTextDone();
    void ChangeIsSkip();
    void ShowSkipButton();
    // Closes the window and destroys what the dialogue made.
    void CloseWindow();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void ChangeImage(bool left, const TolvaneConfig::PlotPeopleDefine* row);
    void KillTween();
};

// Registers the window's template reader (talkSpeed and talkEase are its own fields).
void RegisterTalkPlotWindow();

}  // namespace Game
