#pragma once
// The logo scene: the logo fades to white over 1.5 s while the update scene loads with its
// activation held; the update scene activates once both have happened, whichever is later.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "engine/render/color.h"

namespace Framework {

class LogoController : public engine::Component {
public:
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr const char* kUpdateScene = "AssetsUpdate";

    engine::Handle<engine::Node> logo;
    std::shared_ptr<engine::SceneLoad> async;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // How far the logo has faded to white, 0 to 1 (the logo image's colour follows it).
    float fade() const { return fade_; }
    bool isDone() const { return _isDone; }

private:
    engine::Task LoadSceneAsync();
    void FadeToBlack();
    void ChangeColor() { _isDone = true; }

    engine::Color startColor_ = engine::Color::White();
    bool _isDone = false;
    bool fading_ = false;
    float fade_ = 0;
};

}  // namespace Framework
