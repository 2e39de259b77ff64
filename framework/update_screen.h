#pragma once
// The update screen: shows the updater's messages as its progress text and its progress on a bar.
// It keeps what it shows so that a headless run (and a test) can read it, and writes each
// message to the log.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/update_manager.h"

namespace Framework {

class UpdateScreen : public engine::Component, public IUpdateManager {
public:
    static constexpr const char* kAppVersion = "1.0.0";

    UpdateManager* updater = nullptr;

    // Listens to `manager` from now on.
    void Attach(UpdateManager* manager);
    void Awake() override;
    void OnDestroy() override;

    void OnStart() override {}
    void OnMessage(const std::string& msg) override;
    void OnProgress(float progress) override { progress_ = progress; }
    void OnVersion(const std::string& ver) override { versionText_ = ver; }
    void OnClear() override { messages_.clear(); }

    const std::string& versionText() const { return versionText_; }
    const std::string& progressText() const { return progressText_; }
    float progress() const { return progress_; }
    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::string versionText_;
    std::string progressText_;
    float progress_ = 0;
    std::vector<std::string> messages_;
};

}  // namespace Framework
