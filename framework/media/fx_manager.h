#pragma once
// Reward fly effects: when the player receives gold, diamonds, GDP or lottery tickets, icons
// burst from where the reward appeared and fly to the matching counter of the top bar, which
// pulses from the first arrival to the last; a lottery ticket lands on the lucky-draw button,
// which shakes. Created once during start-up after the top bar is open.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/records_shared.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "framework/media/res_effect.h"
#include "framework/mono_singleton.h"

namespace Framework {

class FXManager : public MonoSingleton<FXManager> {
public:
    engine::Node* GoldPoint = nullptr;
    engine::Node* DiamondPoint = nullptr;
    engine::Node* GdpPoint = nullptr;
    engine::Node* RafflePoint = nullptr;
    float giftTime = 0;
    float flyTime = 0;
    engine::Node* _resIcon = nullptr;
    engine::Vec2 expandScale{1.1f, 1.1f};
    engine::Vec2 narrowScale{0.8f, 0.8f};
    float scaleTime = 0.15f;
    ResEffect* ResEfx = nullptr;

    // The creation hook: takes the top bar's counters, which must exist already.
    void Awake() override;
    void Init() { ResEffectInit(); }
    void ResEffectInit();

    void ShowRewardEffect(const std::vector<TolvaneConfig::RewardItem>& rewards, engine::Vec2 startPos);
    void ShowEffect(int id, engine::Vec2 startPos);
    void DoFlyGold(engine::Vec2 startPos);
    void DoFlyDiamond(engine::Vec2 startPos);
    void DoFlyGdp(engine::Vec2 startPos);
    void DoFlyRaffle(engine::Vec2 startPos);
    void DoFlyBuildTowerEffect(engine::Vec2 startPos, engine::Node* endTrans);
    void DoFlyGift(engine::Vec2 startPos, const TolvaneConfig::RewardItem& reward);
    void DoFlyMouth(engine::Vec2 mouthPos);
    void DoFlySpecialty(engine::Node* startPos, engine::Node* parent, engine::Node* endPos, const std::string& name,
                        int lv, const engine::Sprite* sprite);
    void OnResFlyComplete(int state, engine::Node* actionIcon);
    void OnRaffleFinish(int state, engine::Node* actionIcon);
    void Jitter(engine::Node* resIcon);
    void StopJitter(engine::Node* resIcon);
    void Shake(engine::Node* resIcon);
    // The challenge-unlock effect under the UI effect root, or null.
    engine::Node* UnlockChallengeEffect();
    // Whether reward icons are on their way to a counter's picture, and whether they have begun
    // landing on it (the counter then counts up).
    bool IconsFlyingTo(const engine::Node* picture) const;
    bool IconsLandingOn(const engine::Node* picture) const;
    // Rewards granted while a window still shows them to claim: the counters keep their old
    // amounts until the claim flies the icons, or the window goes. Each holder holds once.
    void HoldCounters(const void* holder);
    void ReleaseCounters(const void* holder);
    bool CountersHeld() const { return !holders_.empty(); }

private:
    // Flights to a counter's picture since when (real time); one cut short is forgotten after a
    // while.
    static constexpr float kLandingForgotten = 3.0f;
    enum class Landing { Flying, Arriving };
    struct Flights {
        Landing landing = Landing::Flying;
        float since = 0;
    };
    std::map<const engine::Node*, Flights> landings_;
    std::set<const void*> holders_;

    void Fly(engine::Node* point, const char* piece, const char* sound, engine::Vec2 startPos);
};

}  // namespace Framework
