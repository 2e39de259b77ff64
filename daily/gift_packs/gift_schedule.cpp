/*
 * Walks the windows in order and returns at the first one that the moment falls before or inside,
 * with the timer measured from now.
 */
#include "daily/gift_packs/gift_schedule.h"

#include <chrono>

namespace Game {

GiftPlan PlanGiftPacks(const std::vector<GiftWindow>& windows, Framework::LocalTime now,
                       std::optional<Framework::LocalTime> lastClaim) {
    using namespace std::chrono;
    const auto midnight = floor<days>(now);
    const double sinceMidnight = duration<double>(now - midnight).count();
    GiftPlan plan;
    // Starts below zero so that midnight itself, at 0 seconds, still counts as before the first
    // window.
    double previousEnd = -1;
    for (const GiftWindow& w : windows) {
        if (previousEnd < sinceMidnight && sinceMidnight < w.start) {
            plan.id = w.id;
            plan.timerSeconds = w.start - sinceMidnight;
            plan.timerOpens = true;
            return plan;
        }
        if (w.start < sinceMidnight && sinceMidnight < w.end) {
            const auto windowStart = midnight + seconds(w.start);
            const bool claimed = lastClaim && *lastClaim >= windowStart && *lastClaim <= now;
            // Returns the empty plan, id 0, without looking at later windows.
            if (claimed) return plan;
            plan.id = w.id;
            plan.openNow = true;
            // In a window from 28800 to 36000, a moment at 30000 opens the button now and closes
            // it after 6000 seconds.
            plan.timerSeconds = w.end - sinceMidnight;
            plan.timerOpens = false;
            return plan;
        }
        previousEnd = w.end;
    }
    return plan;
}

}  // namespace Game
