#pragma once

#include <string>

// The payout timer of a finished building: under "QUEST_BUILDING_REMAIN_TIME_<slot>" the local
// moment its current waiting period began, as stored date text. The period runs while the game
// is closed. Main thread only; the time comes from engine::Clock.
class BuildingTimer {
  public:
    BuildingTimer() = delete;

    // "QUEST_BUILDING_REMAIN_TIME_" followed by the slot in decimal.
    static std::string Key(int slot);
    // Starts a waiting period now.
    static void Start(int slot);
    // True once `periodSeconds` have passed since the period began. A timer never written is never
    // due (its building waits until its period is started). A text that cannot be read restarts
    // the period now (logged) and is not due, so a damaged timer neither crashes nor pays early.
    static bool IsDue(int slot, int periodSeconds);
    // Pays a due payout: the period restarts and `gold` is credited as building gold, in one
    // transaction. Not due: nothing happens. Returns the gold credited.
    static int ClaimPayout(int slot, int periodSeconds, int gold);
};
