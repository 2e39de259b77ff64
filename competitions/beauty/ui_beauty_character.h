#pragma once
// One beauty in the contest's entry list: name, figure (black behind its silhouette while not
// owned), level, popularity, piece progress, rank picture, the chosen mark, and the supervisor's
// piece ad with its daily limit of 10 counted by the server and the countdown between two ads.
// Choosing the card makes its beauty the one sent into the next match.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/my_toggle.h"
#include "player/ads/ads_type.h"

namespace Framework {
class Timer;
}

namespace Game {

class Supervisor;

class UIBeautyCharacter : public engine::Component {
public:
    static constexpr const char* kTypeName = "UIBeautyCharacter";
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UIBeautyCharacter>(); }

    int spvsrID = -1;
    engine::Text* spvsrName = nullptr;
    engine::Image* photo = nullptr;
    engine::Node* silhouette = nullptr;
    engine::Node* lv = nullptr;
    engine::Text* level = nullptr;
    engine::Image* pieceImage = nullptr;
    engine::Text* numProgress = nullptr;
    engine::Image* picProgress = nullptr;
    engine::Image* rank = nullptr;
    Framework::MyToggle* selfToggle = nullptr;
    engine::Text* beautyPop = nullptr;
    engine::Node* particles = nullptr;  // the chosen mark
    Framework::MyButton* adsBtn = nullptr;
    engine::Text* adsBtnTxt = nullptr;
    Framework::MyButton* countDownBtn = nullptr;
    engine::Text* countDownText = nullptr;

    std::shared_ptr<Framework::Timer> timer;
    int temTime = 0;
    Supervisor* _supervisor = nullptr;
    int tmpID = -1;
    int clickSounds = 0;  // choices that played the click sound

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GetSupervisor();
    void GetSpvsrAdsLeft();
    void OnBeautyCharClicked(bool isOn);
    // The chosen mark alone (the list redrawing its cards).
    void ShowChosen(bool on) {
        if (particles) particles->SetActive(on);
    }
    void OnAdsBtnClicked();
    void JudgmentCanClick();
    void JudgementOnStart();
    // The countdown to the next piece ad, `seconds` long (nothing at 0 or less).
    void StartCountDown(int seconds);
    void RefreshTime();
    void OnTimerComplete();
    void SetLevelRelatedProperties();
    // Everything the card shows of its beauty.
    void Fill(Supervisor& s);

    static void Register();

private:
    void FindParts();
    void SuperAdsPlayFailed(AdsType adsType);
    Framework::ListenerScope listeners_;
};

}  // namespace Game
