/*
 * Works out payout periods from a stored start moment and the clock, with nothing ticking in
 * between. ClaimPayout joins IsDue and Start, so claiming also opens the next period.
 */
#include "meta/BuildingTimer.h"

#include <fmt/format.h>

#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"

std::string BuildingTimer::Key(int slot) {
    return fmt::format("QUEST_BUILDING_REMAIN_TIME_{}", slot);
}

void BuildingTimer::Start(int slot) {
    CPrefs::Store().SetString(Key(slot), engine::Clock::Format(engine::Clock::Now()));
}

bool BuildingTimer::IsDue(int slot, int periodSeconds) {
    const std::string key = Key(slot);
    engine::PreferenceStore& store = CPrefs::Store();
    if (!store.HasKey(key)) return false;
    engine::LocalDateTime began;
    if (!engine::Clock::Parse(store.GetString(key), began)) {
        engine::log::Warn("quests: building {} timer \"{}\" is unreadable, its period restarts",
                          slot, store.GetString(key));
        Start(slot);
        return false;
    }
    // The exact end counts as due: 60 elapsed seconds satisfy a period of 60.
    return engine::Clock::SecondsBetween(began, engine::Clock::Now()) >= periodSeconds;
}

int BuildingTimer::ClaimPayout(int slot, int periodSeconds, int gold) {
    engine::PreferenceStore::Transaction transaction(CPrefs::Store());
    if (!IsDue(slot, periodSeconds)) return 0;
    // Restarting here is what makes a second claim straight afterwards return 0 for a positive
    // period, so one wait pays once.
    Start(slot);
    StatisticsData::AddGold(e_CashGainType::building, gold);
    return gold;
}
