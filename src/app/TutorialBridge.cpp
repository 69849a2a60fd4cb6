#include "app/TutorialBridge.h"

#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/storage/PreferenceStore.h"

void TutorialBridge::Awake() {
    // Before any Start of the scene: its CSceneManager leaves for the lobby when it starts.
    CompleteTutorial();
}

void TutorialBridge::CompleteTutorial() {
    engine::PreferenceStore::Transaction transaction(CPrefs::Store());
    // The tutorial clears basic object 0 and opens site 0 on its way; a road that is further
    // on already must not go back.
    if (StatisticsData::GetQuestBasicBuildingProgressValue() == 0 &&
        StatisticsData::GetQuestConstructionProgressValue() < 0) {
        StatisticsData::AddQuestBasicBuildingProgressValue();
        StatisticsData::SetQuestConstructionProgressValue(0);
    }
    if (StatisticsData::IsPlayingTutorial())
        StatisticsData::SetTutorialProgressCount(kTutorialDone);
}
