#pragma once
// The update screen: shows the updater's messages as its progress text and its progress on a bar,
// and the updater's message box with its two buttons. Its look is the built-in template
// "Prefab/UpdateScreen"; without it (or headless) the screen still keeps what it shows, so that a
// test can read it, and writes each message to the log.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/message_box.h"
#include "framework/update_manager.h"

namespace engine {
class Text;
class Image;
class Node;
}  // namespace engine

namespace Framework {

class UpdateScreen : public engine::Component, public IUpdateManager {
public:
    static constexpr const char* kAppVersion = "1.0.0";
    static constexpr const char* kResourcePath = "Prefab/UpdateScreen";

    UpdateManager* updater = nullptr;

    // Listens to `manager` from now on.
    void Attach(UpdateManager* manager);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnStart() override {}
    void OnMessage(const std::string& msg) override;
    void OnProgress(float progress) override;
    void OnVersion(const std::string& ver) override { versionText_ = ver; }
    void OnClear() override { messages_.clear(); }

    const std::string& versionText() const { return versionText_; }
    const std::string& progressText() const { return progressText_; }
    float progress() const { return progress_; }
    const std::vector<std::string>& messages() const { return messages_; }

    // The box the screen shows now, if any.
    const std::shared_ptr<MessageBox>& shownBox() const { return shownBox_; }

private:
    void ShowBox(const std::shared_ptr<MessageBox>& box);

    engine::Text* versionLabel_ = nullptr;
    engine::Text* progressLabel_ = nullptr;
    engine::Image* progressFill_ = nullptr;
    engine::Node* boxRoot_ = nullptr;
    engine::Text* boxTitle_ = nullptr;
    engine::Text* boxContent_ = nullptr;
    engine::Text* okLabel_ = nullptr;
    engine::Text* noLabel_ = nullptr;
    engine::Node* noButton_ = nullptr;  // hidden for a box with one answer (no second label)
    std::shared_ptr<MessageBox> shownBox_;
    std::string versionText_;
    std::string progressText_;
    float progress_ = 0;
    std::vector<std::string> messages_;
};

}  // namespace Framework
