#pragma once
// The speaking figures of the auction: the auctioneer, the computer bidders and the player's own
// figure. A figure says a line in its speech bubble for the line's voice length (or the standard
// time without voice) plus a short pause, then runs the line's completion; a bidder also plays
// its "normal", "happy" and "surprise" animations and can be sent away by a kick.
#include <functional>
#include <memory>
#include <string>

#include "config/records_services.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"
#include "framework/timer.h"

namespace Game {

class UIBasePeople : public engine::Component {
public:
    // The seconds a voice clip lasts once started (0 when there is none); the auction's timing
    // follows it. Empty: the audio manager's short sounds on the voice source.
    static inline std::function<float(const std::string& audioName)> PlayVoice;

    engine::Skeleton* skeletonGraphic = nullptr;
    engine::Node* dialogObj = nullptr;
    engine::Text* dialogTxt = nullptr;
    std::shared_ptr<Framework::Timer> timer;
    std::function<void()> onComplete;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void Say(const TolvaneConfig::LinesDefine& lines, const std::string& content,
                     std::function<void()> onComplete);
    virtual void OnComplete();
    void ResetDialog();
    bool Saying() const { return timer && !timer->isDone(); }
    const std::string& LastLine() const { return lastLine_; }

protected:
    void PlayAnimation(const char* name, bool loop);

private:
    std::string lastLine_;
};

class Bidder : public UIBasePeople {
public:
    static constexpr const char* kTypeName = "Bidder";
    std::string baseSkinName;
    TolvaneConfig::LinesType linesType = TolvaneConfig::LinesType::BidderDialogue_0;
    float waitForSeconds = 1.0f;
    std::function<void()> leaveAction;

    void OnEnable() override;
    void OnDisable() override;
    void Say(const TolvaneConfig::LinesDefine& lines, const std::string& content,
             std::function<void()> onComplete) override;
    void SetNormalAnimation() { PlayAnimation("normal", true); }
    void SetHappyAnimation() { PlayAnimation("happy", false); }
    void SetSurpriseAnimation() { PlayAnimation("surprise", false); }
    void RestState() { node()->SetActive(true); }
    // Surprised, then hidden after the leave delay; `action` runs then.
    void LeaveTheAuction(std::function<void()> action);

private:
    std::shared_ptr<Framework::Timer> leaveTimer_;
};

class Auctioneer : public UIBasePeople {
public:
    static constexpr const char* kTypeName = "Auctioneer";
};

void RegisterAuctionFigures();

}  // namespace Game
