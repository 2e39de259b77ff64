#pragma once
// The system clipboard's text. The host plugs in its platform's (the desktop window's); until then,
// and on a headless host, the text stays in memory, where tests read it back.
#include <memory>
#include <string>

namespace engine {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    // The clipboard's text now; empty when it holds none.
    virtual std::string Text() const = 0;

    // The clipboard in use: the platform's, or the in-memory one.
    static Clipboard& Current();
    // Null goes back to the in-memory clipboard.
    static void Use(std::unique_ptr<Clipboard> clipboard);
};

class MemoryClipboard final : public Clipboard {
public:
    void SetText(const std::string& text) override { text_ = text; }
    std::string Text() const override { return text_; }

private:
    std::string text_;
};

}  // namespace engine
