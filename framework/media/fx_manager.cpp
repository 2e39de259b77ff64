/*
 * Sends reward icons flying to the top bar and animates the icon they land on. Awake finds the
 * targets and ResEffectInit creates the effect that draws the flights; without either, the flights
 * that need it are skipped. ShowRewardEffect reduces rewards to ids, ShowEffect picks the flight,
 * and the effect's callbacks report each landing. landings_ records these states by target
 * picture, so other code can ask whether icons are still on their way.
 */
#include "framework/media/fx_manager.h"

#include "config/config_helper.h"
#include "config/config_tool.h"
#include "engine/anim/tween.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "framework/my_log.h"
#include "framework/ui/feature_hooks.h"
#include "framework/ui/ui_hooks.h"
#include "framework/ui/ui_utils.h"

namespace Framework {
namespace {

// Empty when the tables or the row are missing; callers take that as no effect to create.
std::string EffectPath(TolvaneConfig::FXType type) {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* row = t ? t->GetFXEffectConfigByFX_Type(type) : nullptr;
    return row ? row->FX_Path : std::string();
}

}  // namespace

void FXManager::Awake() {
    MonoSingleton<FXManager>::Awake();
    if (_instance != this) return;
    // The targets are read once, here, so the top bar must already have filled the hook.
    auto& hook = FeatureHooks::Get().topBarTargets;
    if (!hook) {
        engine::Log::Warning("FXManager: no top bar open, the reward flights have no targets");
        return;
    }
    const auto targets = hook();
    // Flights aim at an icon's first child, and Fly gets back to the icon itself through parent().
    // An icon without children gives no target.
    auto firstChild = [](engine::Node* icon) { return icon && icon->ChildCount() > 0 ? icon->Child(0) : nullptr; };
    GoldPoint = firstChild(targets.goldImage);
    DiamondPoint = firstChild(targets.diamondImage);
    GdpPoint = firstChild(targets.gdpImage);
    // The raffle button is the target itself, not its child.
    RafflePoint = targets.luckDrawBtn;
}

// Until this has succeeded ResEfx is null and no icon flies.
void FXManager::ResEffectInit() {
    const std::string path = EffectPath(TolvaneConfig::FXType::FlyGold);
    engine::Node* effect = path.empty() ? nullptr : engine::AssetManager::Instantiate(path, nullptr);
    if (!effect) {
        MyLog::LogError("飞金币特效加载为空!!  path:" + path);
        return;
    }
    UIUtils::SetFXEffectToEffectLayer(effect);
    ResEfx = effect->GetComponent<ResEffect>();
}

void FXManager::ShowRewardEffect(const std::vector<TolvaneConfig::RewardItem>& rewards, engine::Vec2 startPos) {
    const auto& items = TolvaneConfig::ConfigTool::Instance().ItemTools;
    for (const auto& reward : rewards) {
        // An income item has no flight of its own, so the id it maps to is shown instead.
        if (items.GetItemTypeByItemID(reward.ItemID) == TolvaneConfig::ItemType::Income)
            ShowEffect(items.GetItemMapIDByItemID(reward.ItemID), startPos);
        else
            ShowEffect(reward.ItemID, startPos);
    }
}

void FXManager::ShowEffect(int id, engine::Vec2 startPos) {
    const auto* t = TolvaneConfig::ConfigHelper::tableConfig();
    const auto* luck = t ? t->GetAdvertiseByid(TolvaneConfig::AdsInfoType::LuckDraw) : nullptr;
    // The raffle has no fixed id; it comes from the LuckDraw row, and without that row no id is
    // treated as a raffle.
    const int raffleId = luck ? static_cast<int>(luck->Arg1) : -1;
    if (id == static_cast<int>(TolvaneConfig::PropertyDefine::Diamond)) DoFlyDiamond(startPos);
    if (id == static_cast<int>(TolvaneConfig::PropertyDefine::Gold)) DoFlyGold(startPos);
    if (id == static_cast<int>(TolvaneConfig::PropertyDefine::GDP)) DoFlyGdp(startPos);
    if (luck && id == raffleId) DoFlyRaffle(startPos);
}

void FXManager::Fly(engine::Node* point, const char* piece, const char* sound, engine::Vec2 startPos) {
    // Played before the check, so the reward is heard even when nothing can fly.
    UIHooks::PlayShortSound(sound);
    if (!ResEfx || !point) return;
    // Keeps an entry that is already there, so a second flight to a picture where icons are
    // arriving doesn't set it back to Flying.
    landings_.try_emplace(point->parent(), Flights{Landing::Flying, engine::Time::RealTime()});
    // The flight can end after this manager is gone, so the callback holds a handle and checks it
    // instead of capturing this.
    engine::Handle<FXManager> self(this);
    ResEfx->Play(
        startPos, point->rect().WorldPosition(), piece,
        [self](int state, engine::Node* icon) {
            if (auto* fx = self.Get()) fx->OnResFlyComplete(state, icon);
        },
        point->parent(), 0, false);
}

void FXManager::DoFlyGold(engine::Vec2 startPos) { Fly(GoldPoint, "gold", "get_cash", startPos); }
void FXManager::DoFlyDiamond(engine::Vec2 startPos) { Fly(DiamondPoint, "diamond", "get_diamond", startPos); }
void FXManager::DoFlyGdp(engine::Vec2 startPos) { Fly(GdpPoint, "gdp", "get_GDP", startPos); }

// Unlike Fly, it plays no sound and records no landing, so IconsFlyingTo doesn't see raffle
// flights.
void FXManager::DoFlyRaffle(engine::Vec2 startPos) {
    if (!ResEfx || !RafflePoint) return;
    engine::Handle<FXManager> self(this);
    ResEfx->Play(
        startPos, RafflePoint->rect().WorldPosition(), "raffle",
        [self](int state, engine::Node* icon) {
            if (auto* fx = self.Get()) fx->OnRaffleFinish(state, icon);
        },
        RafflePoint, 1, true);
}

void FXManager::DoFlyBuildTowerEffect(engine::Vec2 startPos, engine::Node* endTrans) {
    if (ResEfx) ResEfx->CreatBuildTowerEffect(startPos, endTrans, "BuildTowerEffect");
}

void FXManager::DoFlyGift(engine::Vec2 startPos, const TolvaneConfig::RewardItem& reward) {
    if (!ResEfx) return;
    ResEfx->CreateGift(startPos, "gift", reward);
    // Copied after the gift is created; without the effect it keeps its previous value.
    giftTime = ResEfx->giftTime;
}

void FXManager::DoFlyMouth(engine::Vec2 mouthPos) {
    if (ResEfx) ResEfx->CreateMouth(mouthPos, "mouth");
}

void FXManager::DoFlySpecialty(engine::Node* startPos, engine::Node* parent, engine::Node* endPos,
                               const std::string& name, int lv, const engine::Sprite* sprite) {
    if (ResEfx) ResEfx->CreateSpecialty(startPos, parent, endPos, name, lv, "Specialty", sprite);
}

// State 0 marks the picture as Arriving, with a fresh time, and starts its pulse. State 1 removes
// the entry and stops the pulse. Other states are ignored.
void FXManager::OnResFlyComplete(int state, engine::Node* actionIcon) {
    if (state == 0) {
        landings_[actionIcon] = Flights{Landing::Arriving, engine::Time::RealTime()};
        Jitter(actionIcon);
    } else if (state == 1) {
        landings_.erase(actionIcon);
        StopJitter(actionIcon);
    }
}

// An entry older than kLandingForgotten no longer counts, so a flight whose end is never reported
// can't keep the answer true forever.
bool FXManager::IconsFlyingTo(const engine::Node* picture) const {
    auto it = landings_.find(picture);
    return it != landings_.end() && engine::Time::RealTime() - it->second.since < kLandingForgotten;
}

bool FXManager::IconsLandingOn(const engine::Node* picture) const {
    // at() can't fail here, since IconsFlyingTo has already found the entry.
    return IconsFlyingTo(picture) && landings_.at(picture).landing == Landing::Arriving;
}

// The pointer serves only as an identity and is never followed. One release ends a holder's claim,
// however often it was added.
void FXManager::HoldCounters(const void* holder) { holders_.insert(holder); }
void FXManager::ReleaseCounters(const void* holder) { holders_.erase(holder); }

// Only state 1 shakes, and the button is preferred to the icon that was reported.
void FXManager::OnRaffleFinish(int state, engine::Node* actionIcon) {
    if (state == 1) Shake(RafflePoint ? RafflePoint : actionIcon);
}

void FXManager::Jitter(engine::Node* resIcon) {
    if (!resIcon) return;
    _resIcon = resIcon;
    // Loops without end, each time from the starting scale, until StopJitter kills it.
    engine::Tweens::Scale(resIcon, expandScale, scaleTime)
        ->SetEase(engine::Ease::OutCubic)
        .SetLoops(-1, engine::LoopType::Restart);
}

void FXManager::StopJitter(engine::Node* resIcon) {
    if (!resIcon) return;
    // Killed before the scale is reset; otherwise the running tween would overwrite the reset and
    // leave the icon enlarged.
    engine::Tweens::Kill(resIcon);
    resIcon->rect().localScale = {1, 1};
    _resIcon = nullptr;
}

void FXManager::Shake(engine::Node* resIcon) {
    if (!resIcon) return;
    _resIcon = resIcon;
    engine::Handle<FXManager> self(this);
    // Grows, shrinks and returns to scale 1 in turn, taking 1 + 2 + 1 = 4 times scaleTime.
    auto seq = engine::Tweens::MakeSequence();
    seq->Append(engine::Tweens::Scale(resIcon, expandScale, scaleTime))
        .Append(engine::Tweens::Scale(resIcon, narrowScale, scaleTime * 2))
        .Append(engine::Tweens::Scale(resIcon, 1.0f, scaleTime))
        .OnComplete([self] {
            if (auto* fx = self.Get()) fx->_resIcon = nullptr;
        });
    // Ties the whole sequence to the icon, the same key StopJitter passes to Kill.
    seq->SetTarget(resIcon);
}

// Returns nullptr when there is no path or the effect can't be created. No pointer is kept here,
// so the caller has to look after the node.
engine::Node* FXManager::UnlockChallengeEffect() {
    const std::string path = EffectPath(TolvaneConfig::FXType::Challenge);
    engine::Node* effect = path.empty() ? nullptr : engine::AssetManager::Instantiate(path, nullptr);
    if (effect) UIUtils::SetFXEffectToEffectLayer(effect);
    return effect;
}

}  // namespace Framework
