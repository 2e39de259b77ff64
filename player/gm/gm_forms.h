#pragma once
// The debug panel's three menu levels. Each form draws its entries into pooled copies of its
// entry template under its content node; the first form holds the four groups, the second the
// entries of the chosen group, the third the commands of the chosen entry.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/object_pool.h"
#include "player/gm/gm_button.h"

namespace Framework::GM {

class GMTools;

class GMBaseForm : public engine::Component {
public:
    engine::Node* scViewContent = nullptr;
    engine::Node* cloneBtn = nullptr;
    std::string poolName;
    GMTools* GMPanel = nullptr;

    void Awake() override;
    virtual void ShowForm();
    virtual void HideForm();
    void ShowFormInitButtons(std::vector<GMButton>& buttons);
    engine::Node* SpawnEntry();
    void DespawnPoolAll();
    static void GMLogError(const std::string& text);

    // The entries drawn now (for the panel's own checks and tests).
    const std::vector<GMButton>* Drawn() const { return drawn_; }

private:
    std::unique_ptr<engine::NodePool> pool_;
    const std::vector<GMButton>* drawn_ = nullptr;
};

class FirstForm : public GMBaseForm {
public:
    std::vector<GMButton> _buttons;

    void Awake() override;
    void SetOtherButtonsNotSelected(const std::string& name);
};

class SecondForm : public GMBaseForm {
public:
    std::vector<GMButton> _resCollection;
    std::vector<GMButton> _itemsCollection;
    std::vector<GMButton> _taskItemsInfo;
    std::vector<GMButton> _quickCmd;

    void Awake() override;
    void HideForm() override;

    static void SetOtherButtonsNotSelected(std::vector<GMButton>& list, const std::string& name);
    static void SetAllButtonsNotSelected(std::vector<GMButton>& list);
    void ShowResForm();
    void ShowItemsForm();
    void ShowTaskForm();
    void ShowQuickCmd();

    void ClickSignInDebug();
    void RefreshToday();
    void AddChampionTimes();
    void IslandUnLock();

private:
    void ShowList(std::vector<GMButton>& list);
};

class ThirdForm : public GMBaseForm {
public:
    std::vector<GMButton> _goldFormInfo;
    std::vector<GMButton> _diamondFormInfo;
    std::vector<GMButton> _gdpFormInfo;
    std::vector<GMButton> _popItemsInfo;
    std::vector<GMButton> _livePropsInfo;
    std::vector<GMButton> _pieceItemInfo;
    std::vector<GMButton> _luckDrawRaffle;
    std::vector<GMButton> _islandProp;
    std::vector<GMButton> _clothingPieces;
    std::vector<GMButton> _rune;

    void Awake() override;

    void ShowGoldForm();
    void ShowDiamondForm();
    void ShowGdpForm();
    void ShowPopForm();
    void ShowLivePropsForm();
    void ShowPieceForm();
    void ShowLuckDrawRaffleForm();
    void ShowIslandProp();
    void ShowClothingPieces();
    void ShowRune();

private:
    void Show(std::vector<GMButton>& list, bool hideFirst);
};

}  // namespace Framework::GM
