// The canvas pass over a busy screen: 20 windows of 40 cells, each an image and a text, under
// masks and canvas groups (about 1,700 graphics), turned into one frame's draw list; and one touch
// hit-tested against the same screen, as every pointer event does.
#include <benchmark/benchmark.h>

#include "engine/core/node.h"
#include "engine/core/reset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_render.h"
#include "engine/ui/graphic.h"

namespace {

using namespace engine;

void BuildScreen() {
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int w = 0; w < 20; ++w) {
        Node* window = Node::Create("Window", canvas);
        window->rect().Stretch();
        window->AddComponent<Image>();
        window->AddComponent<CanvasGroup>()->alpha = 0.9f;
        Node* list = Node::Create("List", window);
        list->rect().sizeDelta = {600, 1000};
        list->AddComponent<Image>();
        list->AddComponent<Mask>();
        for (int c = 0; c < 40; ++c) {
            Node* cell = Node::Create("Cell", list);
            cell->rect().anchoredPosition = {0, 500.0f - c * 110};
            cell->rect().sizeDelta = {560, 100};
            cell->AddComponent<Image>()->color = {200, 180, 120, 255};
            Node* label = Node::Create("Label", cell);
            label->rect().Stretch();
            label->AddComponent<Text>()->text = "金币 +1000";
        }
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    Resets::ResetAll();
    BuildScreen();
    std::size_t commands = 0;
    for (auto _ : state) {
        DrawList list = BuildUiDrawList(720, 1280);
        commands = list.Commands().size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["commands"] = static_cast<double>(commands);
    Resets::ResetAll();
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_RaycastTouch(benchmark::State& state) {
    Resets::ResetAll();
    BuildScreen();
    for (auto _ : state) benchmark::DoNotOptimize(RaycastUi(360, 640, 720, 1280));
    Resets::ResetAll();
}
BENCHMARK(BM_RaycastTouch)->Unit(benchmark::kMicrosecond);

}  // namespace
