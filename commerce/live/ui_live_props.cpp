/*
 * Runs one prop button from its binding to the removal of its effect. Bind installs the tap,
 * SetDefine attaches an item and prepares its effect, and CloseUI takes that effect down again. A
 * tap must pass several exits before the item is consumed; the gift line, sound, rate and effect
 * follow only when the consumption succeeds. The label, the model and the flying number all use
 * the same curRisk, read once in SetDefine.
 */
#include "commerce/live/ui_live_props.h"

#include "commerce/live/live_controller.h"
#include "commerce/live/ui_live.h"
#include "config/config_helper.h"
#include "engine/anim/animator.h"
#include "engine/core/prefs.h"
#include "engine/media/skeleton.h"
#include "framework/asset_helpers.h"
#include "framework/float_tools.h"
#include "framework/localization.h"
#include "framework/message.h"
#include "framework/system_control.h"
#include "framework/ui/ui_binder.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_utils.h"
#include "player/player_system.h"
#include "player/stage_property_system.h"
#include "player/text_format.h"

namespace Game {

void UILiveProps::Bind(engine::Node* node) {
    UISpecialty::Bind(node);
    btn = node ? node->GetComponent<Framework::MyButton>() : nullptr;
    Framework::UIUtils::ButtonAddListener(btn, [this] { OnButtonClicked(); });
}

void UILiveProps::SetDefine(const TolvaneConfig::ItemDefine& define) {
    // Only the address is kept, so the definition has to outlive the button's use of it.
    itemDefine = &define;
    ShowSpecialtyIcon(specialtyImage, define.id);
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = t ? t->GetLivePropsByitemID(define.id) : nullptr;
    // A prop without a row counts as adding 0, and the label says so.
    curRisk = row ? row->reduceRisk : 0.f;
    if (specialtyPrice)
        specialtyPrice->text = FormatText(Framework::Localization::Get("LivePropsRisk"),
                                          {Framework::FloatTools::StandardizedPercentValue(curRisk)});
    RefreshNum();
    CloseUI();  // a binding left from an opening that did not close
    // This has to follow CloseUI, which would otherwise destroy the new effect and release its
    // request.
    if (row && !row->effectSpine.empty())
        if (engine::Node* effect = Framework::InstantiateAssets(row->effectSpine, assetRequest)) {
            effect->SetActive(false);
            livePropObj = engine::Handle<engine::Node>(effect);
        }
}

void UILiveProps::RefreshNum() {
    // Before SetDefine there is no item to count, so the text is left alone.
    if (!num || !itemDefine) return;
    const auto* player = Framework::SystemControl::Get<PlayerSystem>();
    num->text = std::to_string(player ? player->GetItemNumById(itemDefine->id) : 0);
}

void UILiveProps::OnButtonClicked() {
    if (!itemDefine || !LiveController::Instance().liveModel) return;  // an unbound button
    auto& model = *LiveController::Instance().liveModel;
    UILive* live = LiveController::Instance().uiLive.Get();
    // The first prop given ends the pointing hand for good, whether or not it could be given.
    engine::Prefs::SetInt("LiveHand", 0);
    if (live && live->Hand) live->Hand->SetActive(false);
    // The rate is a fraction, so 1 means 100%. It is tested before the item is consumed, so a tap
    // at the full rate costs nothing; at 0.95 the prop is still taken.
    if (model.CurRiskValue >= 1.f) {
        Framework::Message::Push(kRateFullTips);
        return;
    }
    auto* wallet = Framework::SystemControl::Get<StagePropertySystem>();
    // Consuming comes before everything the player sees, so a failed attempt posts no gift and
    // leaves the rate unchanged.
    if (!wallet || !wallet->ConsumeItem(itemDefine->id, 1)) {
        Framework::Message::Push(Framework::Localization::Get("EComPropTips"));
        return;
    }
    if (live) live->SendGift(itemDefine->description);
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    if (const auto* row = t ? t->GetLivePropsByitemID(itemDefine->id) : nullptr)
        if (!row->audioName.empty()) Framework::UIHooks::PlayShortSound(row->audioName);
    model.ReduceRisk(curRisk);
    if (live) live->FlyReduceRiskValue(curRisk);
    if (engine::Node* effect = livePropObj.Get(); effect && live) {
        if (!effect->ActiveSelf()) effect->SetActive(true);
        if (live->spineParent) effect->SetParent(live->spineParent);
        if (auto* skeleton = effect->GetComponentInChildren<engine::Skeleton>()) skeleton->Initialize();
        // A new tap drops the earlier hiding timer. With a 2 second effect tapped at 0 and 1.5
        // seconds, it hides at 3.5 and not in the middle of the second play.
        Framework::Timer::Cancel(effectTimer);
        // The timer holds the node's handle instead of the button, so it does nothing if the
        // effect has been destroyed meanwhile.
        effectTimer = Framework::Timer::Register(EffectSeconds(*effect), [handle = livePropObj] {
            if (engine::Node* e = handle.Get()) e->SetActive(false);
        });
    }
    RefreshNum();
}

void UILiveProps::CloseUI() {
    Framework::Timer::Cancel(effectTimer);
    effectTimer.reset();
    // The node is destroyed at once, before the release of the assets it draws with. Each step
    // accepts an absent effect, so the method can be called on a button that has none.
    if (engine::Node* effect = livePropObj.Get()) engine::Node::DestroyImmediate(effect);
    livePropObj = {};
    if (assetRequest) engine::AssetManager::Release(assetRequest);
    assetRequest.reset();
}

// The first positive length wins, not the longest: clips of 0 and 0.8 seconds give 0.8. For a
// skeleton, the animation playing on track 0 goes before the others in its data.
float UILiveProps::EffectSeconds(const engine::Node& effect) {
    if (const auto* animator = effect.GetComponentInChildren<engine::Animator>())
        for (const auto& clip : animator->clips())
            if (clip.length > 0) return clip.length;
    if (const auto* skeleton = effect.GetComponentInChildren<engine::Skeleton>(); skeleton && skeleton->data()) {
        if (auto current = skeleton->GetCurrent(0); current && current->duration() > 0) return current->duration();
        for (const auto& animation : skeleton->data()->animations)
            if (animation.duration > 0) return animation.duration;
    }
    return kEffectFallbackSeconds;
}

}  // namespace Game
