/*
 * Plays animations on skeletal characters on timers and changes their skins. SpineAnimationTool
 * starts a looping animation after a configured delay, and its static functions look up skins by
 * id or name and instantiate character templates. SpineTools builds a copy on top of those skin
 * functions. ChangeSpineAni alternates between waiting and kissing through two timers that start
 * each other, so cancelling both is what breaks the cycle.
 */
#include "framework/media/spine_tools.h"

#include "config/config_helper.h"
#include "framework/my_log.h"
#include "framework/random_util.h"
#include "framework/ui/ui_utils.h"

namespace Framework {
using TolvaneConfig::GeneralType;

void SpineAnimationTool::StartTimerRegister() {
    // Fetched before the early returns, so PlayAnimation and StopAnimation work even when no timer
    // is started.
    skg = node()->GetComponent<engine::Skeleton>();
    if (!node()->ActiveInHierarchy()) return;
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = tables ? tables->GetGeneralByGeneral_Type(GeneralType::TyphonTime) : nullptr;
    if (!row) return;  // the tables report the missing row
    duration = row->Int_Arg0;
    // Nothing plays at once: with a configured value of 30, the first run comes 30 s after this
    // call.
    timer = TimerExtensions::AttachTimer(
        this, static_cast<float>(duration), [this] { SetSpineAnimation(); }, nullptr, TimerIsLoop);
}

void SpineAnimationTool::SetSpineAnimation() {
    // The village background's typhoon texts join here once the village map exists.
    PlayAnimation();
}

void SpineAnimationTool::PlayAnimation() {
    AnimationIsLoop = true;
    if (skg) skg->SetAnimation(0, SpineAnimation, AnimationIsLoop);
}

void SpineAnimationTool::StopAnimation() {
    TimerIsLoop = false;
    if (skg) skg->ClearTracks();
}

void SpineAnimationTool::OnDestroy() {
    StopAnimation();
    Timer::Cancel(timer);
}

void SpineAnimationTool::RefreshSpineSkin(engine::Skeleton* graphic, const std::string& skinName) {
    if (!graphic) return;
    const auto& data = graphic->data();
    MyLog::Log((data ? data->name : std::string()) + "刷新皮肤名称:" + skinName);
    const engine::SkeletonSkin* skin = data ? data->FindSkin(skinName) : nullptr;
    if (!skin) {
        MyLog::LogError((data ? data->name : std::string()) + "的皮肤" + skinName + "未找到");
        return;
    }
    // The named skin's attachments are copied into a new skin, so the one stored in the shared
    // data stays unchanged.
    graphic->SetSkin(engine::SkeletonSkin{"custom-skin", skin->attachments});
    // Setting a skin alone can leave slots showing attachments of the old one; the setup pose
    // makes them take those of the new skin.
    graphic->SetSlotsToSetupPose();
}

// Gives an empty name both for an unknown id and when the tables are not loaded; callers treat
// either as nothing to change.
std::string SpineAnimationTool::SkinNameOf(int skinID) {
    const auto* tables = TolvaneConfig::ConfigHelper::tableConfig();
    if (!tables) return {};
    for (const auto& row : tables->SupervisorSkin)
        if (row.skinID == skinID) return row.skinName;
    return {};
}

void SpineAnimationTool::RefreshSpineSkin(engine::Skeleton* graphic, int skinID) {
    const std::string name = SkinNameOf(skinID);
    if (!name.empty()) RefreshSpineSkin(graphic, name);
}

void SpineAnimationTool::SetWornSkin(engine::Skeleton* graphic, int curSkinId) {
    const std::string name = SkinNameOf(curSkinId);
    if (!graphic || name.empty()) return;
    // CopySkeletonGraphic reads this field from its source, so copies of the figure wear the same
    // skin.
    graphic->initialSkinName = name;
    RefreshSpineSkin(graphic, name);
}

void SpineAnimationTool::ChangeSpinePrefab(const engine::Node& newSpinePrefab, engine::Node* root) {
    if (!root) return;
    UIUtils::ClearAllChildren(root);
    engine::Node* instance = engine::Node::Instantiate(newSpinePrefab, root);
    instance->SetName(newSpinePrefab.name());
}

engine::Node* SpineAnimationTool::GetSpineClone(const engine::Node& newSpinePrefab) {
    engine::Node* instance = engine::Node::Instantiate(newSpinePrefab);
    instance->SetName(newSpinePrefab.name());
    return instance;
}

void SpineTools::CopySkeletonGraphic(engine::Skeleton* skeletonGraphic,
                                     const engine::Skeleton* sourcesSkeletonGraphic) {
    if (!skeletonGraphic || !sourcesSkeletonGraphic) return;
    // The data must be set first, because the skin is looked up in the target's own data. A skin
    // that is not found is logged and the animation still starts.
    skeletonGraphic->SetData(sourcesSkeletonGraphic->data());
    SpineAnimationTool::RefreshSpineSkin(skeletonGraphic, sourcesSkeletonGraphic->initialSkinName);
    skeletonGraphic->SetAnimation(1, sourcesSkeletonGraphic->startingAnimation, true);
    skeletonGraphic->startingLoop = true;
    skeletonGraphic->timeScale = 1;
}

void ChangeSpineAni::Awake() {
    if (!skeletonGraphic) skeletonGraphic = node()->GetComponent<engine::Skeleton>();
}

void ChangeSpineAni::GetAniDuration() {
    if (!skeletonGraphic) skeletonGraphic = node()->GetComponent<engine::Skeleton>();
    const auto* data = skeletonGraphic ? skeletonGraphic->data().get() : nullptr;
    const auto* kiss = data ? data->FindAnimation("kiss") : nullptr;
    kissDuration = kiss ? kiss->duration : 0.f;
}

// Cancelling before the new wait keeps a repeated call from running two cycles side by side. No
// animation is set here, so the character keeps its current one until the first kiss.
void ChangeSpineAni::StartIdle() {
    GetAniDuration();
    EndTimer();
    RandomPlayKiss();
}

// With Min 5 and Max 10 the wait is 5 to 9 whole seconds, counted from the end of the previous
// kiss because ShowIdle calls this.
void ChangeSpineAni::RandomPlayKiss() {
    const int wait = RandomUtil::RandomInt(intervalTime.Min, intervalTime.Max);
    kissTimer = TimerExtensions::AttachTimer(this, static_cast<float>(wait), [this] { ShowKiss(); });
}

void ChangeSpineAni::ShowKiss() {
    if (skeletonGraphic) skeletonGraphic->SetAnimation(0, "kiss", false);
    // The kiss is not looped, and idle follows after its measured length. Without a "kiss"
    // animation in the data that length is 0, so idle is due at once.
    idleTimer = TimerExtensions::AttachTimer(this, kissDuration, [this] { ShowIdle(); });
}

void ChangeSpineAni::ShowIdle() {
    if (skeletonGraphic) skeletonGraphic->SetAnimation(0, "idle", true);
    RandomPlayKiss();
}

// Either timer may be the pending one, depending on whether the character is waiting or kissing.
// OnDisable ends the cycle through this, and enabling the node again does not restart it;
// StartIdle does.
void ChangeSpineAni::EndTimer() {
    if (idleTimer) idleTimer->Cancel();
    if (kissTimer) kissTimer->Cancel();
}

}  // namespace Framework
