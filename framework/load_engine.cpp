#include "framework/load_engine.h"

namespace Framework {

engine::Task LoadActionList(std::vector<LoadEngine>* list, std::function<void()> onComplete) {
    for (std::size_t index = 0; index < list->size(); ++index) {
        // A step may add steps: the list can move while its callback runs.
        if (auto method = (*list)[index].method) {
            method();
            (*list)[index].isNext = false;
            (*list)[index].isComplete = true;
        }
        co_await engine::NextFrame{};  // the step's own frame
    }
    if (onComplete) onComplete();
}

}  // namespace Framework
