#pragma once
// Makes the player's core systems reachable by class name, for the system registry that creates
// them at start-up (PlayerSystem, StagePropertySystem, CounterSystem, TitleSystem, TimeSystem,
// HeartBeatSystem). Start-up calls this once before SystemControl::SystemInit().
namespace Game {

void RegisterPlayerSystems();

}  // namespace Game
