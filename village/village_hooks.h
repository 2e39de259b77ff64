#pragma once
// What the village calls of features built after it (supervisors, charms, daily tasks, hidden
// tasks, story, tutorial, top bar, audio) and of the game-server client. Each hook is wired by its
// owner when that feature exists; an empty hook means the feature is not part of the game yet and
// the call is skipped. Tests put their own functions here.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

struct VillageHooks {
    using Reply = std::function<void(const std::optional<std::string>& text)>;

    // Charms: progress of a charm (charm 5 counts building upgrades).
    std::function<void(int rune, int value)> SetRuneData;
    // Daily tasks: one more of a task kind (0: a product building upgrade).
    std::function<void(int taskType)> UpdateTask;
    // Supervisors: the product bonus of a working supervisor (0 when unknown).
    std::function<float(int supervisorId)> ProductAddition;
    // Hidden tasks: all done (the statue shows), and the stage refresh after a committee rise.
    std::function<bool()> IsFinishHideTask;
    std::function<void()> RefreshHideTasks;
    // The village name is re-sent with the new rank's suffix.
    std::function<void()> UpdatePlayerNameRequest;
    // The top bar's committee picture follows the new rank.
    std::function<void()> CommitteeHeadChanged;
    // Tutorial: a waited step may end; the building-transfer flag.
    std::function<void()> TutorialSetStateMachine;
    std::function<void(bool)> SetTutorialBuildingTransfer;
    // Audio: a short sound by name, and whether the village's main music plays now.
    std::function<void(std::string_view name)> PlayShortSound;
    std::function<bool()> IsMainMusicPlaying;

    // Game server: GET of a relative address, and the once-per-day counter spend. Default: the
    // game's HTTP client.
    std::function<void(const std::string& address, Reply reply)> AsyncGet;
    std::function<void(int index, Reply reply)> TimeRecordPost;

    static VillageHooks& Current();

    static void PlayShort(std::string_view name) {
        if (auto& play = Current().PlayShortSound) play(name);
    }
};

}  // namespace Game
