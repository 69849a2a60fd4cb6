/*
 * Resets skins, today's mission and the quest table, which reloads on next use.
 */
#include "meta/MetaStatics.h"

#include "meta/QuestBuildingData.h"
#include "meta/SkinDataManager.h"
#include "meta/TodayMissionData.h"

void ResetMetaStatics() {
    SkinDataManager::ResetForTests();
    TodayMissionData::Unload();
    QuestBuildingTable::Unload();
}
