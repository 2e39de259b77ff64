#include "engine/ui/ui_host.h"

#include <algorithm>

#include "engine/assets/atlas.h"
#include "engine/core/application.h"
#include "engine/core/frame_loop.h"
#include "engine/core/reset.h"
#include "engine/render/frame_damage.h"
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
    int partialFrames = 0;
    int stillFrames = 0;
    bool drawEachFrame = true;
    // What the renderer shows now, so a frame that would draw the same is not drawn again.
    DrawList shown;
    int shownWidth = 0, shownHeight = 0;
    bool redraw = true;  // the shown frame cannot be trusted (none yet, or the window lost it)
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
            case PlatformEventType::PointerMove:
                EventSystem::Process(e);
                break;
            case PlatformEventType::Quit:
                Application::Quit();
                break;
            case PlatformEventType::Pause:
                Application::Pause(e.on);
                if (!e.on) H().redraw = true;
                break;
            case PlatformEventType::Focus:
                Application::Focus(e.on);
                break;
            case PlatformEventType::Resize:  // the screen reads the platform's size
            case PlatformEventType::Expose:
                H().redraw = true;
                break;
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

// The pixels a text may cover: its rect grown on every side by what its layout needs beyond it.
RectF TextExtent(Renderer& renderer, const TextCommand& t) {
    const SizeF size = renderer.MeasureText(t.text, t.fontSize, t.richText, t.wrap ? t.rect.w : 0);
    const float dx = std::max(0.0f, size.w - t.rect.w), dy = std::max(0.0f, size.h - t.rect.h);
    return {t.rect.x - dx, t.rect.y - dy, t.rect.w + 2 * dx, t.rect.h + 2 * dy};
}

void Show(DrawList list, int width, int height) {
    auto& h = H();
    h.renderer->BeginFrame(width, height, Color::Black());
    h.renderer->Draw(list);
    h.renderer->EndFrame();
    ++h.frames;
    h.shown = std::move(list);
    h.shownWidth = width, h.shownHeight = height;
    h.redraw = false;
}

// A frame of the render phase: nothing when it would look as the shown one does; only the part
// that changed when that is small and the renderer kept the shown frame; otherwise all of it.
void DrawWhatChanged() {
    auto& h = H();
    if (!h.renderer) return;
    const int w = static_cast<int>(Screen::Width()), hgt = static_cast<int>(Screen::Height());
    DrawList list = BuildUiDrawList(Screen::Width(), Screen::Height());
    if (h.redraw || w != h.shownWidth || hgt != h.shownHeight) return Show(std::move(list), w, hgt);
    if (list == h.shown) {
        ++h.stillFrames;
        return;
    }
    Renderer& r = *h.renderer;
    const RectF frame{0, 0, static_cast<float>(w), static_cast<float>(hgt)};
    const auto damage = FrameDamage(h.shown, list, frame, [&r](const TextCommand& t) { return TextExtent(r, t); });
    if (damage.empty()) {  // the commands differ, the pixels do not (say, all of it off the screen)
        ++h.stillFrames;
        h.shown = std::move(list);
        return;
    }
    // Past half the screen one whole frame costs about as much as the parts.
    constexpr float kPartialShare = 0.5f;
    float area = 0;
    for (const RectF& d : damage) area += d.w * d.h;
    if (area > kPartialShare * frame.w * frame.h || !r.BeginPartialFrame(w, hgt, Color::Black(), damage))
        return Show(std::move(list), w, hgt);
    r.Draw(list);
    r.EndFrame();
    ++h.frames;
    ++h.partialFrames;
    h.shown = std::move(list);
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
        if (H().drawEachFrame) DrawWhatChanged();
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
    Show(BuildUiDrawList(Screen::Width(), Screen::Height()), static_cast<int>(Screen::Width()),
         static_cast<int>(Screen::Height()));
}

int UiHost::RenderedFrames() { return H().frames; }
int UiHost::PartialFrames() { return H().partialFrames; }
int UiHost::StillFrames() { return H().stillFrames; }

}  // namespace engine
