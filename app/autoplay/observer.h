#pragma once
// The report's eyes: what the game has reached, read from its state once in a while (tutorial
// steps, buildings and their levels, the committee's rank, gold and GDP each minute), the windows
// the player saw, the error lines of the log, and the amounts that reward windows showed against
// what the wallet received. It never acts on the game; the player (player.h) decides from the
// screen alone.
#include <optional>
#include <set>
#include <string>

#include "app/autoplay/ledger.h"
#include "app/autoplay/report.h"
#include "app/autoplay/screen.h"
#include "player/token_num.h"

namespace Autoplay {

class Observer {
public:
    Observer(PlayReport& report, int session, PlayTime sessionStart);
    ~Observer();
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    // Game time across sessions, now.
    PlayTime Now() const;
    // Once a frame.
    void Frame();
    // What the player looked at: new windows go into the timeline.
    void Saw(const ScreenSnapshot& screen);
    // At each frame's end: a window shown for a frame or two only, between two looks (the wait
    // for a server reply), was on screen too.
    void FrameDrawn();
    // A guide step has held the player with no progress for the limit.
    void GuideStuck(int step);
    // The player used a feature (first use of each goes into the timeline).
    void Used(const std::string& feature);
    // The player is about to claim what `window` shows with `button`. A claim that is not
    // `judged` shows something other than what it pays (a failed live shows its loss): what
    // it pays is only kept apart from the other windows' rewards.
    void Claiming(const ScreenSnapshot& screen, const ScreenButton& button, bool doubled, bool judged = true);
    // The player takes what `window` shows for watching a video (a gift pack): the video is its
    // price, not a doubling, and the grant comes when it has been watched.
    void ClaimingForVideo(const ScreenSnapshot& screen, const ScreenButton& button);

    // A claim whose grant is still awaited: the player keeps its hands off meanwhile.
    bool ClaimPending() const { return claim_.has_value(); }
    // The village as the save keeps it, when the game has loaded it.
    std::optional<VillageState> Village() const;
    // Ends the session: the last pending claim is judged.
    void Finish();

private:
    struct Wallet {
        Game::TokenNum gold, gdp;
        int diamonds = 0;
    };
    static std::optional<Wallet> ReadWallet();
    void Add(std::string kind, std::string what, int value = 0);
    void Look();
    void LookAtTutorial();
    void LookAtHiddenTasks();
    static bool VillageLoaded();
    void Sample();
    void JudgeClaim();
    void NoteWindowsClosedByData();

    PlayReport& report_;
    int session_;
    PlayTime start_;
    int logSubscription_ = 0;
    int frames_ = 0;
    double nextSample_ = 0;

    int tutorialStep_ = -1;
    bool tutorialRunning_ = false;
    int rank_ = 0;
    bool hiddenSeeded_ = false, hiddenEnded_ = false;
    int hiddenClaimed_ = 0;
    bool seeded_ = false;
    std::map<int, std::pair<int, int>> buildings_;
    std::set<std::string> windows_, features_;
    std::vector<std::string> unseen_;  // the windows FrameDrawn still watches for
    bool unseenListed_ = false;
    // The wallet at the player's last look, and before each window that grants on opening.
    std::optional<Wallet> lastWallet_;
    std::set<std::string> shownLastLook_;
    std::map<std::string, Wallet> walletBeforeOpening_;

    struct PendingClaim {
        RewardCheck check;
        Wallet before;
        int framesLeft = 0;
        bool judged = true;
        bool showsEarlierGrant = false;  // the window only shows what an earlier claim granted
        std::set<int> refused;           // shown items the game refuses by its rules when claimed
        bool forVideo = false;
        const void* form = nullptr;  // the reward window's form when the claim was made
    };
    static bool TouchHeldOff(const PendingClaim& pending);
    std::optional<PendingClaim> claim_;
    Ledger ledger_;
};

}  // namespace Autoplay
