#pragma once
// The daily-task page, the task tab of the task-and-charm window: today's rows with their claim
// buttons, the bar toward the day's chest, the chest with its opening and its single or doubled
// reward, and the panel of the hidden tasks. Made once and reused; every time it becomes visible
// its rows are sorted (claimable first) and redrawn, the chest and the hidden-task panel too. The
// rows are laid out in the frame after it became visible: cells made while the window is being
// switched on would miss that switch and stay hidden.
#include <array>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/task.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"
#include "engine/ui/loop_list.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class UITaskView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UITaskView";
    std::string_view UIName() const override { return kUIName; }
    static constexpr int kHiddenStages = 4;

    // Chest.
    engine::Text* chestText = nullptr;
    engine::Image* chestProgressImage = nullptr;
    engine::Text* progressText = nullptr;
    Framework::MyButton* chestButton = nullptr;
    engine::Node* showGetedChest = nullptr;
    engine::Node* revertGetedChest = nullptr;
    engine::Node* effectObj = nullptr;
    engine::Text* txtBoxMsg = nullptr;
    engine::Image* boxImg = nullptr;
    engine::Node* showChestGo = nullptr;
    Framework::MyButton* highChestButton = nullptr;
    engine::Node* hightBoxGo = nullptr;
    engine::Node* showBoxGo = nullptr;
    engine::Skeleton* mHighSkg = nullptr;
    // List.
    engine::Node* viewListNode = nullptr;
    engine::LoopList* viewList = nullptr;
    // Hidden-task panel.
    engine::Node* HideTaskBG = nullptr;
    engine::Image* imgPicture = nullptr;
    engine::Image* imgHideTaskProgress = nullptr;
    engine::Text* txtHideTaskInfo = nullptr;
    engine::Text* txtHideTaskProgress = nullptr;
    Framework::MyButton* btnGetHideRewards = nullptr;
    std::array<engine::Image*, kHiddenStages> imgRewardsPictureLst{};
    engine::Node* finishHideTaskGo = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Refresh() override {}
    void SetViewToControl() override;

    void SetListCount(int count);
    void SetChestProgress(float progress);
    void ActiveChest();
    void ResetChest();
    void ChestInit();
    void ClickChest();
    void HighRewards();
    void PlaySpineAnimationAndAudio(engine::Skeleton* skeleton, std::function<void()> callback);
    void GetHighReward();
    void CloseShowBox();
    void ChestGoVisible(bool visible);
    void BoxGoVisible(bool visible);

    // The hidden-task panel.
    void InitHidelTaskRewards();
    void RefreshHideTaskView();
    void ClickGetHideRewrdsBtn();
    void GetHideTaskRewards();
    void GetHideTaskFinishRewards();

    bool ChestOpening() const { return opening_; }

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void PlayChestAnimations(bool on);
    void ShowRows();
    engine::Task ShowRowsNextFrame();
    engine::TaskRef showRows_;
    bool opening_ = false;
};

}  // namespace Game
