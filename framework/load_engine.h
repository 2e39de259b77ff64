#pragma once
// One step of a start-up load list and the runner of such lists. A list runs one step per frame,
// so the update screen keeps drawing while the game loads behind it.
#include <functional>
#include <vector>

#include "engine/core/task.h"

namespace Framework {

class LoadEngine {
public:
    std::function<void()> method;
    bool isNext = true;       // false once the step has run
    bool isComplete = false;  // true once the step has run

    explicit LoadEngine(std::function<void()> callback) : method(std::move(callback)) {}
    bool MoveNext() const { return isNext; }
    void Reset() {}
};

// Runs the steps of `list` from the first on, one per frame (the count is read anew before each
// step, so steps added on the way run too), then `onComplete`. An empty list completes at once.
engine::Task LoadActionList(std::vector<LoadEngine>* list, std::function<void()> onComplete);

}  // namespace Framework
