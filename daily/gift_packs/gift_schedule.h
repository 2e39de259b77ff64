#pragma once
// The day's plan of the timed gift packs: which pack's window the moment falls before or inside,
// whether its floating button opens now, and the one timer that opens or closes it later.
// A window counts as claimed only when the last claim lies between today's start of that window
// and now: a claim of another day never hides today's pack.
#include <optional>
#include <vector>

#include "framework/local_clock.h"

namespace Game {

struct GiftWindow {
    int id = 0;
    int start = 0;  // seconds after local midnight
    int end = 0;
};

struct GiftPlan {
    int id = 0;               // the pack on offer; 0 when nothing is planned
    bool openNow = false;     // the button opens at once
    double timerSeconds = 0;  // when above 0, a timer of this length...
    bool timerOpens = false;  // ...opens the button (true) or closes it (false)
};

// `windows` in the order of the day. A moment exactly on a window's start or end plans nothing.
GiftPlan PlanGiftPacks(const std::vector<GiftWindow>& windows, Framework::LocalTime now,
                       std::optional<Framework::LocalTime> lastClaim);

}  // namespace Game
