#pragma once
// The match window: the chosen stage's background, tables and circle lights; the player's beauty
// and the rivals as figures; one popularity bar (with its target bar) per contestant; the time
// bar; the speech bubble; floating "+n" and "-n" texts; the ads, cheer, presents and exit buttons;
// the combo panel; the hint hand and the ready animation. The contest controller drives it; it
// decides only presentation and the guards on its own buttons.
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "config/records_shared.h"
#include "engine/assets/asset_manager.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "player/ads/ads_type.h"

namespace engine {
class Skeleton;
}
namespace Framework {
class Timer;
class UITime;
class Shake;
}  // namespace Framework

namespace Game {

class BeautyAI;
class Supervisor;
class UIComboView;

// A bar with its range: the fill shows (value - min) / (max - min).
struct ContestBar {
    engine::Image* fill = nullptr;
    int min = 0, max = 1, value = 0;
    void SetRange(int lo, int hi) {
        min = lo;
        max = hi;
        SetValue(value);
    }
    void SetValue(int v);
};

class UIBeautyContestView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIBeautyContestView";
    static constexpr int kRivalSlots = 3;
    static constexpr const char* kFigureTemplate = "Assets/GameAssets/Prefab/Beauty/BeautyFigure.json";
    static constexpr float kPopTextTime = 0.8f;
    static constexpr float kSpotlightTime = 1.0f;
    static constexpr float kGiftFlightTime = 0.8f;
    std::string_view UIName() const override { return kUIName; }

    std::vector<BeautyAI*> BeautyAIScripts;
    std::vector<engine::Node*> AISpineRoots;
    engine::Node* playerSpineRoot = nullptr;
    std::vector<ContestBar> AISilders, AIPreSliders;
    ContestBar playerSlider, playerPreSlider;
    std::vector<engine::Text*> AIPops;
    engine::Text* playerPop = nullptr;
    std::vector<engine::Node*> AIPopPos;
    engine::Node* playerPopPos = nullptr;
    engine::Image* BGImage = nullptr;
    std::vector<engine::Image*> tables, circleLight, circleLight2;
    Framework::UITime* uiTime = nullptr;
    Framework::MyButton* adsBtn = nullptr;
    Framework::MyButton* supportBtn = nullptr;
    Framework::MyButton* presentBtn = nullptr;
    Framework::MyButton* exitBtn = nullptr;
    engine::Text* additionText = nullptr;
    engine::Text* dialogue = nullptr;
    engine::Vec2 keepTime{1.5f, 2.5f};
    engine::Node* popText = nullptr;  // the floating text's template
    engine::Node* heart = nullptr;    // the cheer hearts' template
    engine::Node* heartRect = nullptr;
    engine::Node* glowAds = nullptr;
    engine::Node* glowGift = nullptr;
    engine::Node* lightAnim = nullptr;
    engine::Node* mouthRect = nullptr;
    engine::Node* readyAni = nullptr;
    engine::Node* HandObj = nullptr;
    Framework::Shake* shake = nullptr;
    UIComboView* comboView = nullptr;

    int _time = 0;
    float _timeRemained = 0;
    float _timeRemainedRatio = 1;
    std::shared_ptr<Framework::Timer> dialogueTimer;
    float textDuration = 0;
    int _curStage = 0;
    bool lastTimeWarn = false;
    int giftEffects = 0;  // gift flights shown (a present too close to the end shows none)

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override;
    void OnClosed() override;

    // The controller's operations.
    void OnPlayerDataChanged();
    void OnAIDataChanged();
    void OnPlayerPreSliderChanged();
    void OnPlayerSliderChanged();
    void OnAISliderChanged();
    void OnAIPreSliderChanged();
    void SetRivalFigure(int index, const Supervisor& rival);
    void GetSpineRelated(int index);
    void RefreshTimeCountDown(int updateTime);
    void ResetTimeCountDown() { RefreshTimeCountDown(_time); }
    void SetReadyAniActive(bool state);
    void RefrehAdsBtn(bool state);
    void ShowDialogue(const std::string& content, std::function<void()> callBack);
    void InterruptDialogue();
    void HideDialogue();
    void PopTextAni(int popContent, bool isPlayer, int index);
    void ShowAdsGlow();
    void ShowGiftGlow();
    void ShowGiftEffect(const TolvaneConfig::RewardItem& reward);
    void ShowRewardEffect(const std::vector<TolvaneConfig::RewardItem>& rewards);
    void ShowShake();

    // Buttons.
    void Support();
    void AdsReward();
    void ShowUIPresent();
    void LeaveBeautyContest();

    // The floating texts shown now.
    int PopTextCount() const;

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void SetStageBG();
    void SetLight();
    void Glow(engine::Node* glow);
    void ChangeSpineAnimation();
    void OnBeautyContestAdsPlayFailed(AdsType type);
    void Transient(engine::Node* source, engine::Node* parent, engine::Vec2 world, float seconds);
    void PlaceFigure(engine::Node* root, const Supervisor& s);
    engine::Node* popLayer_ = nullptr;
    // The figure template's request per figure root: a new figure releases the one it replaces,
    // closing releases them all.
    std::map<const engine::Node*, engine::AssetRequestPtr> figureRequests_;
    void UnLoadAll();
    Framework::ListenerScope listeners_;
};

}  // namespace Game
