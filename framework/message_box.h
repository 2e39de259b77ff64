#pragma once
// The two-button modal message box of the update screen: a title, a text and two button labels.
// A task can co_await a box; it is done once the player pressed a button or the box was closed
// from outside (CloseAll), which answers neither button.
//
//   auto box = MessageBox::Show("提示", "请检查网络连接状态", "重试", "退出");
//   co_await box;
//   if (box->Closed()) co_return;
//   if (box->isOk()) ...
//
// The boxes are kept in one list that the screen draws and tests read; headless, nothing draws
// them and Press() stands for the player's tap.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Framework {

class MessageBox {
public:
    enum class EventId { Ok = 0, No = 1 };
    using Callback = std::function<void(EventId)>;

    std::string title;
    std::string content;
    std::string okText;
    std::string noText;

    static std::shared_ptr<MessageBox> Show(std::string title, std::string content, std::string ok, std::string no,
                                            Callback onComplete = {});
    bool IsDone() const { return done_; }
    bool isOk() const { return ok_; }
    bool Closed() const { return closed_; }

    // The player pressed a button: the box closes and its callback runs with the button.
    void Press(EventId button);

    // Boxes waiting for the player, oldest first.
    static std::vector<std::shared_ptr<MessageBox>> OpenBoxes();
    // The newest waiting box, or null.
    static std::shared_ptr<MessageBox> Top();
    // Closes every waiting box without an answer (their callbacks do not run).
    static void CloseAll();
    // Forgets every box (the update scene ends).
    static void DestroyAll();

private:
    Callback onComplete_;
    bool done_ = false;
    bool ok_ = false;
    bool closed_ = false;
};

}  // namespace Framework
