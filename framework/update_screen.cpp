#include "framework/update_screen.h"

#include "engine/core/log.h"

namespace Framework {

void UpdateScreen::Awake() {
    versionText_ = std::string("version:") + kAppVersion;
}

void UpdateScreen::Attach(UpdateManager* manager) {
    updater = manager;
    if (manager) manager->Listener = this;
}

void UpdateScreen::OnDestroy() {
    if (updater && updater->Listener == this) updater->Listener = nullptr;
}

void UpdateScreen::OnMessage(const std::string& msg) {
    // Progress lines repeat every frame of a download; the log gets each text once.
    if (progressText_ != msg && !msg.starts_with("下载中")) engine::Log::Info("Update: " + msg);
    progressText_ = msg;
    messages_.push_back(msg);
}

}  // namespace Framework
