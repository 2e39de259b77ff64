#pragma once
// A charm's full-size picture over everything; its button closes it. Opened with the picture as
// data, or without (the guide), when it shows the template's own picture.
#include <optional>
#include <string_view>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "framework/ui/my_button.h"
#include "framework/ui/ui_base.h"

namespace Game {

class Rune_HDView : public Framework::UIBase {
public:
    static constexpr std::string_view kUIName = "Rune_HDView";
    std::string_view UIName() const override { return kUIName; }

    engine::Image* image = nullptr;
    Framework::MyButton* button = nullptr;
    engine::Sprite normalSprite;

    void Awake() override;
    void Refresh() override;
    void SetViewToControl() override {}
    void OnClosed() override;

protected:
    void BindMembers(Framework::UIBinder& b) override;
};

}  // namespace Game
