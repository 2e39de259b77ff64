#pragma once
// The detail window of one supervisor, opened from its roster card: figure, name, rank, three
// rows of level values (this level, the next, the one after), where it works, its piece
// progress with the button that buys pieces for diamonds, the level-up button and the wardrobe
// button.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/media/skeleton.h"
#include "engine/ui/graphic.h"
#include "framework/event_center.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"
#include "supervisors/supervisor.h"

namespace Game {

// One row of level values as the window writes it: row 0 is the supervisor's level, row 1 the
// next; a supervisor not owned reads "locked" in its first row, rows past the top "max level".
struct LevelRow {
    std::string level, addition, risk;
};
LevelRow LevelRowOf(int row, int level, const std::vector<int>& levels, const std::vector<float>& additions,
                    const std::vector<float>& risks);

class UISpvsrDetailView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "UISpvsrDetailView";
    static constexpr int kRows = 3;
    std::string_view UIName() const override { return kUIName; }

    Framework::MyButton* backBtn = nullptr;
    Framework::MyButton* levelUpBtn = nullptr;
    Framework::MyButton* skinBtn = nullptr;
    Framework::MyButton* buyPieceBtn = nullptr;
    engine::Text* spvsrName = nullptr;
    engine::Node* silhouette = nullptr;
    engine::Node* spineRoot = nullptr;  // holds the figure, made anew at every opening
    engine::Skeleton* _skeletonGraphic = nullptr;
    engine::Node* lvList = nullptr;
    engine::Node* additions = nullptr;
    engine::Node* risks = nullptr;
    engine::Text* building = nullptr;
    engine::Image* pieceSprite = nullptr;
    engine::Text* numProgress = nullptr;
    engine::Image* picProgress = nullptr;
    engine::Image* rank = nullptr;

    Supervisor* supervisor = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh() override;
    void SetViewToControl() override {}

    // Spends the pieces of one level once: the button stays locked until the level-up is done.
    void OnLevelUpBtnClicked();
    void OnSkinChangeBtnClicked();
    // The diamond piece purchase for the supervisor shown; this window is filled again after it.
    void OnBuyPieceBtnClicked();
    void OnSpvsrSkinChanged(int id);
    void OnEntered();

protected:
    void BindMembers(Framework::UIBinder& b) override;

private:
    void SetFigure();
    void SetCharData();
    void SetOnWork();
    void SetBuyPieceBtns();
    void SetLevelUpBtn();
    void Close();
    bool levelingUp_ = false;
    Framework::ListenerScope listeners_;
};

}  // namespace Game
