// Pop-ups: the topmost is answered the way a player would pick (claims, sometimes doubled by a
// video, notices closed, talks read on); a window the player does not know yet is closed the way
// such windows close.
#include "app/autoplay/rounds/rounds.h"

namespace Autoplay {
namespace {

const std::vector<Answer>& Answers() {
    static const std::vector<Answer> answers = {
        {"UIOfflineRevenue", {"adsReceiveBtn", "receiveBtn"}, true},
        {"UIShowRewardsView", {"doubleBtn", "sureBtn", "normalBtn_Green", "normalBtn_Gray", "closeButton"}, true},
        {"UIADUFOView", {"GetRewardsBtn"}, true},
        {"UIMessageBoxView", {"myButtonSure"}, true},
        {"UITalkView", {"nextBtn"}, false},
        {"UITalkPlotView", {"nextBtn"}, false},
        {"UIBuildingDetails", {"closeBtn"}, false},
        {"UIDescription", {"confirmBtn"}, false},
        {"UIToolTipView", {"btnClose"}, false},
        {"UIVillageInfoChangeName", {"randomButton", "closeButton"}, false},
        {"UIVillageInfoView", {"copyIDBtn", "musicBtn", "playerChangeNameBtn", "closeBtn"}, false},
        // The lucky draw: a ticket video when no ticket is held, one spin, then close.
        {"UILuckDraw", {"startBtn", "playAdsBtn", "closeBtn"}, false},
        // The sign-in: today's cell when it can be claimed (the claim closes the window), else close.
        {"UISignInView", {"clickBtn", "closeBtn"}, false},
        {"Rune_HDView", {"button"}, false},
        // The plot info: one challenge when it is open to the player, else close (the guide's
        // introduction too).
        {"UIPlotInfoView", {"pkButton", "NewCloseBtn", "closeBtn"}, false},
        {"UITask_Rune", {"CloseBtn"}, false},
        // A seated supervisor's removal is only looked at: the player keeps the supervisor.
        {"UIRemoveSupervisor", {"cancelBtn"}, false},
    };
    return answers;
}

class PopUpRound : public Round {
public:
    using Round::Round;

    Outcome Step(const ScreenSnapshot& screen) override {
        h.guideSeen.clear();
        if (const auto* skip = screen.Find("SkipBtn")) {
            h.Tap(*skip, "opening/skip");
            return Outcome::Other;
        }
        if (const auto* retry = screen.Find("OkBtn")) {
            h.Tap(*retry, "update/retry");
            return Outcome::Other;
        }
        // The topmost pop-up first.
        const auto& windows = screen.Windows();
        for (auto w = windows.rbegin(); w != windows.rend(); ++w)
            for (const auto& answer : Answers())
                if (*w == answer.window)
                    if (const Outcome o = AnswerWindow(h, screen, answer); o != Outcome::Nothing) return o;
        // A window the player does not know yet is closed the way such windows close.
        for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
            if (IsVillageLayer(*w)) continue;
            for (const char* name : {"closeBtn", "closeButton", "btnClose", "CloseBtn", "backBtn", "confirmBtn"})
                if (const ScreenButton* close = screen.Find(name, *w)) {
                    h.Tap(*close, *w + "/" + name);
                    return Outcome::Other;
                }
        }
        return Outcome::Nothing;
    }
};

}  // namespace

std::unique_ptr<Round> MakePopUpRound(Hands& h) { return std::make_unique<PopUpRound>(h); }

}  // namespace Autoplay
