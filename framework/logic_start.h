#pragma once
// Game-logic start: the controller Init steps one per frame in their fixed order, then the window
// steps, and the poller that tells the game-entry object once both lists are done.
#include <vector>

#include "engine/core/task.h"
#include "framework/load_engine.h"

namespace Framework {

class LogicStart {
public:
    void GameLogicStart();

    bool loadControllerEnd = false;
    bool loadUIEnd = false;
    const std::vector<LoadEngine>& controllerActionList() const { return _controllerActionList; }
    const std::vector<LoadEngine>& uiActionList() const { return _uiActoinList; }

private:
    void AddMethodList();
    engine::Task SetLoadEnd();
    void OnCompleteLoadControllerEnd();
    void OnCompleteLoadUIEnd();
    void OpenUIBackGround();
    void OpenUIMenu();
    void OpenUITopInfoView();
    void OpenUIArrow();
    void LoadFXManager();

    std::vector<LoadEngine> _controllerActionList;
    std::vector<LoadEngine> _uiActoinList;
};

}  // namespace Framework
