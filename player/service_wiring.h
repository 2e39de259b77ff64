#pragma once
// Plugs the ad, reward and offline-revenue services into start-up and the framework at launch:
// their windows and the reward cell for the template reader, their controllers' start-up slots,
// the ad SDK's start and preload, the reward window's preload, the guide statistics, and the
// audio mute and ad-failure toast flag of the game entry.
namespace Game {

void InstallRewardServices();

}  // namespace Game
