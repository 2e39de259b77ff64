#pragma once
// One roster card: name, picture (the figure's stand-in; black while the supervisor is not
// owned), level badge, piece progress, rank picture, the choose button with its note, the bonus
// line of a choosing roster, the red dot, and the piece-ad button with its "mm:ss" countdown.
// Its parts are children of the card, found when the card wakes, so copies find their own.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "player/ads/ads_type.h"
#include "supervisors/roster_card_state.h"

namespace Game {

class UISpvsrCharacter : public engine::Component {
public:
    static constexpr const char* kTypeName = "UISpvsrCharacter";

    // A copy finds its own parts and is filled by the roster.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UISpvsrCharacter>(); }

    engine::Text* nameTxt = nullptr;
    engine::Image* photo = nullptr;
    engine::Node* silhouette = nullptr;
    engine::Node* levelBadge = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Image* pieceImg = nullptr;
    engine::Image* pieceBar = nullptr;
    engine::Text* pieceTxt = nullptr;
    engine::Image* rankImg = nullptr;
    Framework::MyButton* multiFuncBtn = nullptr;
    engine::Text* multiFuncTxt = nullptr;
    engine::Node* desBtn = nullptr;
    engine::Text* description = nullptr;
    engine::Node* proLine = nullptr;  // the bonus line: label and value
    engine::Text* proTxt = nullptr;
    engine::Text* property = nullptr;
    Framework::MyButton* selfbtn = nullptr;
    Framework::MyButton* adsBtn = nullptr;
    engine::Text* adsTxt = nullptr;
    engine::Node* countDownBtn = nullptr;
    engine::Text* countDownTxt = nullptr;
    engine::Node* redDot = nullptr;

    int spvsrID = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override { remaining_ = -1; }
    void Update() override;

    // Shows the supervisor as the roster of that purpose wants it (`chosenId`: the opener's id).
    void Fill(const Supervisor& spvsr, IdentityType purpose, int chosenId);
    // The piece-ad button, or its countdown while the next ad is not due.
    void SetAdsAndTimer(int remainingSeconds);
    // The piece-ad button while ads are left today, else "已达上限" (nothing while a countdown runs).
    void JudgementOnStart();
    // Plays a piece ad: the button stays unusable until the video's end or its failure.
    void OnAdsBtnClicked();

    static void Register();

private:
    void FindParts();
    void OnAdsPlayFailed(AdsType type);
    IdentityType purpose_ = IdentityType::None;
    int chosenId_ = -1;
    Framework::ListenerScope listeners_;
    int remaining_ = -1;
    float tick_ = 0;
};

}  // namespace Game
