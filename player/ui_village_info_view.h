/*
 * Declares the profile window and the rename dialog it opens. The two meet in
 * UIVillageInfoController: the profile registers itself there, and the dialog uses that pointer to
 * update the displayed name after a rename.
 */
#pragma once
// The village info window (the player's profile) and the rename dialog.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/records_services.h"
#include "config/records_shared.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class UIVillageInfoView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIVillageInfoView";

    engine::Text* villageTitleText = nullptr;
    engine::Text* playerNameText = nullptr;
    engine::Text* IDTxt = nullptr;
    engine::Text* playerIDText = nullptr;
    engine::Text* gdpText = nullptr;
    engine::Text* chiefTitleText = nullptr;
    engine::Text* titleAdditionText = nullptr;
    engine::Text* talkGroupTxt = nullptr;
    engine::Image* progressImage = nullptr;
    engine::Image* iconImg = nullptr;
    engine::Image* tmpOpenImage = nullptr;
    engine::Image* tmpCloseImage = nullptr;
    Framework::MyButton* closeBtn = nullptr;
    Framework::MyButton* musicBtn = nullptr;
    Framework::MyButton* clipBtn = nullptr;
    Framework::MyButton* copyIDBtn = nullptr;
    Framework::MyButton* copyGroupBtn = nullptr;
    Framework::MyButton* playerChangeNameBtn = nullptr;
    Framework::MyButton* mailBtn = nullptr;
    // True means silent, the opposite of the stored prefs, where 1 means on.
    bool isMuteMain = false;
    bool isMuteClip = false;
    float incomeRatio = 0;

    std::string_view UIName() const override { return kUIName; }
    void Refresh() override;
    void SetViewToControl() override;
    void Awake() override;

    void SetVillageTitle(const std::string& title, const std::string& second);
    // An empty name shows the localised default name followed by the id.
    void SetPlayerName(const std::string& name, const std::string& id);
    void MusicClick();
    void ClipClick();

private:
    void DrawSwitch(Framework::MyButton* btn, bool muted, const char* label);

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

class UIVillageInfoChangeName : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UIVillageInfoChangeName";
    // Pref key: 0 or missing until a rename succeeds, then 1. It decides which price applies.
    static constexpr const char* _firstChangeName = "FirstChangeName";

    engine::InputField* inputField = nullptr;
    Framework::MyButton* randomButton = nullptr;
    Framework::MyButton* sureButton = nullptr;
    Framework::MyButton* closeButton = nullptr;
    engine::Text* costText = nullptr;
    engine::Text* villageSuffixText = nullptr;
    // Holds both rename prices; null without config tables, which makes the price 0.
    const TolvaneConfig::GeneralDefine* _cfg = nullptr;
    std::vector<const TolvaneConfig::RandomNameDefine*> _nameCfg;
    // The proposed or typed name; from OKClick until the reply it includes the suffix.
    std::string _cacheName;
    // Taken from the current committee row on each refresh; empty when there is none.
    std::string villageSuffix;

    std::string_view UIName() const override { return kUIName; }
    void Refresh() override;
    // The dialog does not register with the controller, so the controller's view pointer stays
    // with the profile window.
    void SetViewToControl() override {}
    void Awake() override;

    int GetChangeNameCost() const;
    void RandomName();
    void OKClick();
    // Has a side effect: it overwrites _cacheName with the field's text.
    bool CanClick();
    // An empty optional means the request failed, and the dialog stays open.
    void OnChangeNameReply(const std::optional<std::string>& reply);
    void SetCacheData();
    void CloseView();

private:
    // Price agreed when the request was sent, spent only on success.
    int pendingPrice_ = 0;

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
