#pragma once
// The charms as the features built over the supervisors see them, by the charm's number: each
// reports its progress here and reads what a claimed charm gives it. A number that names no
// charm is ignored (reports) or reads as unclaimed.
namespace Game {

void ReportRune(int rune, int value);
// Claimed: the charm's Reward applies.
bool RuneClaimed(int rune);
// The charm's Reward once it is claimed, 0 before.
float ClaimedRuneReward(int rune);
// What the charm multiplies by: its Reward once it is claimed, 1 before.
float RuneMultiplier(int rune);

}  // namespace Game
