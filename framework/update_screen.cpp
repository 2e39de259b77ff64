/*
 * Drives the update screen from two directions. Awake looks the widgets up once and wires the two
 * buttons; after that the updater pushes text and progress in through the listener calls, while
 * Update polls for the top message box each frame. Widgets the prefab lacks stay null and are
 * skipped, so the stored state is kept whether or not there is anything to draw it on.
 */
#include "framework/update_screen.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/ui/view_steps.h"

namespace Framework {

void UpdateScreen::Attach(UpdateManager* manager) {
    updater = manager;
    if (manager) manager->Listener = this;
}

void UpdateScreen::Awake() {
    versionText_ = std::string("version:") + kAppVersion;
    engine::Node* root = node();
    versionLabel_ = Part<engine::Text>(root, "Version");
    progressLabel_ = Part<engine::Text>(root, "ProgressText");
    progressFill_ = Part<engine::Image>(root, "ProgressBack/ProgressFill");
    boxRoot_ = root->Find("MessageBox");
    boxTitle_ = Part<engine::Text>(root, "MessageBox/Panel/Title");
    boxContent_ = Part<engine::Text>(root, "MessageBox/Panel/Content");
    okLabel_ = Part<engine::Text>(root, "MessageBox/Panel/OkBtn/Label");
    noLabel_ = Part<engine::Text>(root, "MessageBox/Panel/NoBtn/Label");
    if (versionLabel_) versionLabel_->text = versionText_;
    // Looks at shownBox_ when the click comes, so one listener per button serves each box in turn.
    // The local shared pointer keeps the box alive through Press even if shownBox_ is replaced
    // meanwhile.
    auto press = [this](MessageBox::EventId button) {
        if (auto box = shownBox_) box->Press(button);
    };
    if (auto* ok = Part<engine::Button>(root, "MessageBox/Panel/OkBtn"))
        ok->onClick.AddListener([press] { press(MessageBox::EventId::Ok); });
    if (auto* no = Part<engine::Button>(root, "MessageBox/Panel/NoBtn")) {
        no->onClick.AddListener([press] { press(MessageBox::EventId::No); });
        noButton_ = no->node();
    }
}

void UpdateScreen::Update() { ShowBox(MessageBox::Top()); }

void UpdateScreen::ShowBox(const std::shared_ptr<MessageBox>& box) {
    // Runs every frame, so the labels are written only when a different box, or none, comes to the
    // top.
    if (box == shownBox_) return;
    shownBox_ = box;
    if (!boxRoot_) return;
    boxRoot_->SetActive(box != nullptr);
    if (!box) return;
    if (boxTitle_) boxTitle_->text = box->title;
    if (boxContent_) boxContent_->text = box->content;
    if (okLabel_) okLabel_->text = box->okText;
    if (noLabel_) noLabel_->text = box->noText;
    if (noButton_) noButton_->SetActive(!box->noText.empty());
}

void UpdateScreen::OnDestroy() {
    // A listener that has since taken this one's place is left alone.
    if (updater && updater->Listener == this) updater->Listener = nullptr;
}

void UpdateScreen::OnMessage(const std::string& msg) {
    // Progress lines repeat every frame of a download; the log gets each text once.
    if (progressText_ != msg && !msg.starts_with("下载中")) engine::Log::Info("Update: " + msg);
    // Stays below the comparison, which needs the previous text.
    progressText_ = msg;
    messages_.push_back(msg);
    if (progressLabel_) progressLabel_->text = msg;
}

void UpdateScreen::OnProgress(float progress) {
    progress_ = progress;
    if (progressFill_) progressFill_->SetFillAmount(progress);
}

}  // namespace Framework
