/*
 * Runs the finishing of a building as a chain of guarded steps. Each public step passes its number
 * and effects to RunStep, which compares the number with the stored one, so callers must go
 * through them in order and can repeat a call without repeating its effects.
 */
#include "meta/BuildingSeries.h"

#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"
#include "meta/BuildingTimer.h"
#include "meta/QuestBuildingData.h"
#include "meta/QuestRoad.h"

int BuildingSeries::GetStep() {
    const int step = CPrefs::Store().GetInt(CDefine::LAUNCH_PROCESS_PROGRESS, 0);
    if (step < 0 || step >= kStepCount) {
        engine::log::Warn("quests: stored building step {} is out of range, read as 0", step);
        return 0;
    }
    return step;
}

void BuildingSeries::SetStep(int step) {
    CPrefs::Store().SetInt(CDefine::LAUNCH_PROCESS_PROGRESS, step);
}

template <typename Effects>
bool BuildingSeries::RunStep(int step, Effects&& effects) {
    engine::PreferenceStore::Transaction transaction(CPrefs::Store());
    // Checked before the effects run, so a call out of turn writes nothing.
    if (GetStep() != step) return false;
    effects();
    // The remainder closes the circle: after step 5, (5 + 1) % 6 gives 0, the resting state.
    SetStep((step + 1) % kStepCount);
    return true;
}

bool BuildingSeries::PayForBuilding() {
    return RunStep(0, [] {
        const QuestProgress p = QuestProgress::Load();
        const QuestBuildingData* quest = QuestBuildingTable::Find(p.i_construction);
        StatisticsData::AddQuestCompleteBuildingProgressValue();
        // A missing quest or a price of 0 spends nothing, yet the building is still counted and
        // the step advances.
        if (quest != nullptr && quest->i_targetValue > 0) {
            StatisticsData::UseGold(quest->i_targetValue);
        }
    });
}

bool BuildingSeries::RaiseBuilding() {
    return RunStep(1, [] {
        // Step 0 has already counted the new building, so with 3 buildings its slot is 2; with
        // none, -1 starts no timer.
        const int slot = QuestProgress::Load().Buildings() - 1;
        if (slot >= 0) BuildingTimer::Start(slot);
    });
}

bool BuildingSeries::PassRewardStep() {
    return RunStep(2, [] {});
}

bool BuildingSeries::PassSkinStep() {
    return RunStep(3, [] {});
}

BuildingSeries::e_PlotChange BuildingSeries::ClearNextPlot() {
    e_PlotChange change = e_PlotChange::none;
    RunStep(4, [&change] {
        const QuestProgress p = QuestProgress::Load();
        const int count = QuestBuildingTable::Count();
        if (p.Buildings() >= count) {
            change = e_PlotChange::roadEnded;
        } else if (p.i_construction + 1 < count) {
            change = e_PlotChange::plotCleared;
        } else {
            // Leaves only the lambda: RunStep still stores step 5, though both counters stay as
            // they were.
            return;
        }
        StatisticsData::AddQuestBasicBuildingProgressValue();
        StatisticsData::AddQuestConstructionProgressValue();
    });
    return change;
}

bool BuildingSeries::FinishSeries() {
    return RunStep(5, [] {});
}
