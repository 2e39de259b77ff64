#pragma once
// The player's current title and village-chief title ("TitleData"). A title arrives as an item of
// kind Title; switching titles moves the base income factor by the difference of their bonuses.
#include "config/records_services.h"
#include "engine/json/json_members.h"
#include "framework/game_mgr_listeners.h"

namespace Game {

struct TitleData {
    int titleId = 0;
    int vCTitleId = 0;

    JSON_MEMBERS(TitleData, titleId, vCTitleId)
};

class TitleSystem : public Framework::IDataSave {
public:
    static constexpr const char* SaveKey = "TitleData";

    TitleSystem();
    void Init();

    void LoadData() override;
    void SaveData() override;

    // Grants the title that the item names; throws std::out_of_range for a title of unknown type.
    void ModifyID(int itemId);
    void ModifyTitle(int titleId);
    void ModifyVcTitle(int vcTitleId) { titleData.vCTitleId = vcTitleId; }

    const TolvaneConfig::TitleConfigDefine* GetCurTitleDefine() const;
    const TolvaneConfig::TitleConfigDefine* GetCurVcDefine() const;
    const TitleData& Data() const { return titleData; }

private:
    TitleData titleData;
};

}  // namespace Game
