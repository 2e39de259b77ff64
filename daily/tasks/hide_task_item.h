#pragma once
// The hidden object on the village map: the found-count label, the tap button and the holder of
// the object's picture. A tap takes the object away at once, shows the count, and 0.7 s later
// tells the hidden tasks that it was found; taps and the top bar's task button are off meanwhile,
// so one object cannot count twice.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "framework/timer.h"
#include "framework/ui/my_button.h"

namespace Game {

class HideTaskItem : public engine::Component {
public:
    static constexpr float kFoundSeconds = 0.7f;

    engine::Node* spineParentTrans = nullptr;
    Framework::MyButton* btnClicked = nullptr;
    engine::Text* txtProgress = nullptr;
    std::shared_ptr<Framework::Timer> progressTimer;
    int clickedNum = 0;

    void Awake() override;
    void OnDestroy() override;
    // Stands at `position` (local to the map) with the object's picture under its holder.
    void Init(engine::Vec2 position, engine::Node* spineGo);
    void ClikedBtnEvent();
    // The holder shows an object (one not on its way out).
    bool HoldsObject() const;
    // Finds the label, the button and the holder among the object's children (once).
    void FindParts();

private:
    void OnFound();
    bool found_ = false;
    bool bound_ = false;
};

}  // namespace Game
