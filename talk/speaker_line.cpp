/*
 * Runs one speaker's turn, handing the typing to TalkText::Typewrite and using idle_ to choose
 * between typing a line and showing it whole.
 */
#include "talk/speaker_line.h"

#include <utility>

#include "talk/talk_text.h"

namespace Game {

void SpeakerLine::Show(engine::Text* name, engine::Text* line, const std::string& roleName, const std::string& talk,
                       const engine::Object* owner, std::function<void()> done) {
    if (!idle_) {
        Stop();
        if (name) name->text = roleName;
        if (line) line->text = talk;
        if (done) done();
        return;
    }
    idle_ = false;
    if (name) name->text = roleName;
    tween_ = TalkText::Typewrite(line, talk, seconds, ease, owner, [this, done = std::move(done)] {
        // State is reset before done runs, so a turn started from inside done is typed normally.
        tween_.reset();
        idle_ = true;
        if (done) done();
    });
}

void SpeakerLine::Stop() {
    idle_ = true;
    if (tween_) {
        auto running = std::move(tween_);
        running->Kill();
    }
}

}  // namespace Game
