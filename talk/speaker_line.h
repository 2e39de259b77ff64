#pragma once
// A speaker's turn in a dialogue window: the name shown at once and the line typed out, with
// tap-to-finish. A turn asked for while a line is still typed shows that turn's line whole
// instead, so a tap never waits for the typing. `done` runs once each line stands whole.
#include <functional>
#include <string>

#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/ui/graphic.h"

namespace Game {

class SpeakerLine {
public:
    float seconds = 0.4f;  // the typing of one line
    engine::Ease ease = engine::Ease::Linear;

    void Show(engine::Text* name, engine::Text* line, const std::string& roleName, const std::string& talk,
              const engine::Object* owner, std::function<void()> done);
    // Whether no line is being typed.
    bool Idle() const { return idle_; }
    // Stops the typing where it stands; the next turn is typed again.
    void Stop();

private:
    bool idle_ = true;
    engine::TweenPtr tween_;
};

}  // namespace Game
