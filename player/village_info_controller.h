#pragma once
// The village info: the player's server record (posted GDP, server id, nickname, the share of
// players beaten), kept from the start-up request for the run, and the re-send of the nickname
// with the committee's new suffix after an upgrade.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/records_services.h"
#include "engine/render/sprite.h"
#include "framework/base_controller.h"
#include "framework/base_model.h"
#include "player/village_info_replies.h"

namespace Game {

class UIVillageInfoView;

// The relative address of a request type (the HttpRequestCfg row), empty (logged) without one.
std::string RequestAddress(TolvaneConfig::RequestType type);
// POST of a form through the game-server client; the callback gets the reply text on a later
// frame, or nothing after a failure that the client has toasted.
void PostForm(TolvaneConfig::RequestType type, std::vector<std::pair<std::string, std::string>> form,
              std::function<void(const std::optional<std::string>&)> callBack);

class UIVillageInfoModel : public Framework::BaseModel {
public:
    // The last successful user-data reply (with data), or none.
    std::optional<UserRoot> cacheUserRoot;
    int currentTitleId = 0;
    std::string currentTitleName;
    std::string currentChiefTitle;
    std::optional<engine::Sprite> currentSprite;
    std::string talkGroupNum;
    std::string address;
    std::string nickName;
    // Set when the server refused a name for a sensitive word; cleared by the rename reply.
    bool isSensitiveWord = false;

    void SetModelToControl() override {}

    // POST of the GDP ("1" for 0) to the user address.
    void GetUserRank(std::uint64_t gdp, std::function<void(const std::optional<std::string>&)> callBack);
    // Start-up request; its failure is reported to the tutorial.
    void GetUserData();
    // The top bar's request when nothing is cached; opens the window when the reply came.
    void ClickVillageBtnGetUserData();
    void InitUserData(const std::optional<std::string>& reply);
    void ClickUserData(const std::optional<std::string>& reply);
    // The title, the committee icon and the chat-group number.
    void TitleChange();
    void UpdatePlayerNameRespond(const std::optional<std::string>& reply);

    // A reply with code 1 and data, or none (logged).
    static std::optional<UserRoot> ParseUserRoot(const std::optional<std::string>& reply);

private:
    bool StoreUserData(const std::optional<std::string>& reply);
};

class UIVillageInfoController : public Framework::BaseController<UIVillageInfoController> {
public:
    Game::UIVillageInfoView* UIVillageInfoView = nullptr;  // the window, stored by it when made

    // Start-up: the model and the user-data request.
    void Init();
    UIVillageInfoModel& model();

    // The nickname of the cached record; empty without one.
    std::string CachedNickname() const;

    void RefreshDataInfo();
    void SetUserData();
    void InitProgress();
    // Re-sends the nickname with the committee's current suffix.
    void UpdatePlayerNameRequest();

    // The fill of the committee progress bar by level; none for a level outside 1 to 8.
    static std::optional<float> ProgressOfLevel(int level);
    // The GDP text with the share of players beaten.
    static std::string GdpText(const UserRoot& root);

private:
    std::unique_ptr<UIVillageInfoModel> model_;
};

}  // namespace Game
