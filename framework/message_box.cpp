/*
 * Keeps the waiting message boxes in one list, newest at the back. Show adds a box; it leaves by
 * Press, which records the answer and runs the callback, or by CloseAll, which drops the callback.
 */
#include "framework/message_box.h"

#include <algorithm>

#include "engine/core/reset.h"

namespace Framework {

namespace {

std::vector<std::shared_ptr<MessageBox>>& Boxes() {
    static std::vector<std::shared_ptr<MessageBox>> boxes;
    return boxes;
}

}  // namespace

std::shared_ptr<MessageBox> MessageBox::Show(std::string title, std::string content, std::string ok, std::string no,
                                             Callback onComplete) {
    auto box = std::make_shared<MessageBox>();
    box->title = std::move(title);
    box->content = std::move(content);
    box->okText = std::move(ok);
    box->noText = std::move(no);
    box->onComplete_ = std::move(onComplete);
    Boxes().push_back(box);
    engine::Resets::Register(&Boxes(), [] { Boxes().clear(); });
    return box;
}

void MessageBox::Press(EventId button) {
    // Only the first press counts, so the callback runs at most once.
    if (done_) return;
    done_ = true;
    ok_ = button == EventId::Ok;
    std::erase_if(Boxes(), [this](const auto& b) { return b.get() == this; });
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    // The box is already done and off the list here, so a box the callback shows becomes Top().
    if (callback) callback(button);
}

std::vector<std::shared_ptr<MessageBox>> MessageBox::OpenBoxes() { return Boxes(); }

std::shared_ptr<MessageBox> MessageBox::Top() { return Boxes().empty() ? nullptr : Boxes().back(); }

void MessageBox::CloseAll() {
    auto boxes = std::move(Boxes());
    Boxes().clear();
    for (auto& box : boxes) {
        box->done_ = true;
        // ok_ stays false as after a No, so only Closed() tells the two apart.
        box->closed_ = true;
        box->onComplete_ = nullptr;
    }
}

void MessageBox::DestroyAll() { CloseAll(); }

}  // namespace Framework
