#include "engine/ui/ui_host.h"

#include "engine/assets/atlas.h"
#include "engine/core/application.h"
#include "engine/core/frame_loop.h"
#include "engine/core/reset.h"
#include "engine/render/platform.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_render.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"

namespace engine {
namespace {

struct HostState {
    Platform* platform = nullptr;
    Renderer* renderer = nullptr;
    int inputHook = 0;
    int renderHook = 0;
    int frames = 0;
    bool drawEachFrame = true;
};

HostState& H() {
    static HostState state;
    Resets::Register(&state, [] {
        Screen::AttachPlatform(nullptr);
        state = HostState{};  // the frame loop drops its hooks itself
    });
    return state;
}

void PumpInput() {
    Platform* p = H().platform;
    if (!p) return;
    for (const PlatformEvent& e : p->PollEvents()) {
        switch (e.type) {
            case PlatformEventType::PointerDown:
            case PlatformEventType::PointerUp:
            case PlatformEventType::PointerMove: EventSystem::Process(e); break;
            case PlatformEventType::Quit: Application::Quit(); break;
            case PlatformEventType::Pause: Application::Pause(e.on); break;
            case PlatformEventType::Focus: Application::Focus(e.on); break;
            case PlatformEventType::Resize: break;  // the screen reads the platform's size
            case PlatformEventType::TextInput:
                if (InputField* f = InputField::Focused()) f->AppendText(e.text);
                break;
            case PlatformEventType::KeyBackspace:
                if (InputField* f = InputField::Focused()) f->Backspace();
                break;
            case PlatformEventType::KeySubmit:
                if (InputField* f = InputField::Focused()) f->DeactivateInputField();
                break;
        }
    }
}

}  // namespace

void UiHost::Attach(Platform* platform, Renderer* renderer) {
    Detach();
    auto& h = H();
    h.platform = platform;
    h.renderer = renderer;
    Screen::AttachPlatform(platform);
    if (renderer) {
        Text::SetMeasurer([renderer](std::string_view text, int size, bool rich, float wrap) {
            return renderer->MeasureText(text, size, rich, wrap);
        });
        renderer->SetSpriteResolver(&Atlases::ResolvePicture);
    }
    h.inputHook = FrameLoop::AddHook(FramePhase::Input, PumpInput);
    h.renderHook = FrameLoop::AddHook(FramePhase::Render, [] {
        if (H().drawEachFrame) RenderFrame();
    });
}

void UiHost::SetDrawEachFrame(bool draw) { H().drawEachFrame = draw; }

void UiHost::Detach() {
    auto& h = H();
    if (h.inputHook) FrameLoop::RemoveHook(h.inputHook);
    if (h.renderHook) FrameLoop::RemoveHook(h.renderHook);
    if (h.renderer) Text::SetMeasurer(nullptr);
    Screen::AttachPlatform(nullptr);
    h = HostState{};
}

void UiHost::RenderFrame() {
    auto& h = H();
    if (!h.renderer) return;
    const float w = Screen::Width(), hgt = Screen::Height();
    DrawList list = BuildUiDrawList(w, hgt);
    h.renderer->BeginFrame(static_cast<int>(w), static_cast<int>(hgt), Color::Black());
    h.renderer->Draw(list);
    h.renderer->EndFrame();
    ++h.frames;
}

int UiHost::RenderedFrames() { return H().frames; }

}  // namespace engine
