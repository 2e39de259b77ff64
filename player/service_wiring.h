#pragma once
// Plugs the ad, reward and offline-revenue services into start-up and the framework at launch:
// their windows and the reward cell for the template reader, their controllers' start-up slots,
// the ad SDK's start and preload, the reward window's preload, the guide statistics, the reward
// flights, and the audio mute and ad-failure toast flag of the game entry. Run by InstallPlayer.
namespace Game {

void InstallRewardServices();

}  // namespace Game
