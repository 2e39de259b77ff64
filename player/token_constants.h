#pragma once
// The numbers behind the amount type.
namespace Game {
inline constexpr int kCarryMark = 10000;     // one unit step
inline constexpr int kHalfCarryMark = 5000;  // carry threshold
inline constexpr int kLimitDigits = 4;       // the largest unit distance that + and - still combine
inline constexpr int kDecimals = 2;          // display decimals
inline constexpr int kTokenUnitEnumNum = 30; // number of unit names
}  // namespace Game
