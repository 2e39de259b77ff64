#pragma once
// The autoplayer's player: looks at the screen a few times a second and, like a person, touches
// what it sees through the touch input only. Each feature is a round of its own (rounds/); at a
// look the rounds are asked in the order of rounds/rounds.cpp and the first that acts ends the
// look. In short: the guide first, then the feature pages that are open, pop-ups, the way home,
// the village's own loop (committee, collect, found, upgrade), and when there is nothing else a
// look at what the menu, the side buttons and the map offer.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/autoplay/rounds/round.h"

namespace Autoplay {

class Player {
public:
    Player(Observer& observer, std::uint32_t seed);
    ~Player();

    // Once a frame, in the input phase.
    void Frame();
    // Ends the session: an open idle stretch goes into the report.
    void Finish(PlayReport& report);

    int Taps() const { return hands_.finger.Gestures(); }

private:
    Outcome Decide(const ScreenSnapshot& screen);

    Hands hands_;
    std::vector<std::unique_ptr<Round>> rounds_;
};

}  // namespace Autoplay
