/*
 * Turns play statistics into skin unlocks. GetUnlockedSkin walks the catalogues and passes each to
 * GetAchievedList, which compares a skin's threshold with the counter from GetUnlockValue and
 * records a newly met condition in the preference store. That stored record, not the skin object,
 * keeps a skin from being reported again, so the result of a call depends on the calls before it.
 * The class holds no state of its own; it changes the catalogue entries and the store.
 */
#include "meta/AchievementManager.h"

#include <algorithm>

#include "core/CPrefs.h"
#include "core/StatisticsData.h"
#include "engine/storage/PreferenceStore.h"
#include "meta/SkinDataManager.h"

// The switch has no default: a kind without a case reaches the final return and gives -1, the same
// answer as `none`.
int AchievementManager::GetUnlockValue(e_AchieveType type) {
    using S = StatisticsData;
    switch (type) {
        case e_AchieveType::none:
            // With a threshold of 0, the test -1 < 0 in GetAchievedList holds, so a skin of this
            // kind is skipped and not unlocked.
            return -1;
        case e_AchieveType::appLaunchCount:
            return S::GetTotalAppLaunchCount();
        case e_AchieveType::tutorialProgressValue:
            return S::GetTutorialProgressCount();
        case e_AchieveType::playCount2048:
            return S::GetTotalPlayGameCount();
        case e_AchieveType::retryCount2048:
            return S::GetTotalRetryGameCount();
        case e_AchieveType::totalAttendCount:
            return S::GetTotalAttendCount();
        case e_AchieveType::continueAttendCount:
            return S::GetConsecutiveAttendCount();
        case e_AchieveType::totalWatchAdsCount:
            return S::GetTotalWatchedVideoAds();
        case e_AchieveType::lobbyWatchAdsCount:
            return S::GetTotalWatchedVideoAdsInLobby();
        case e_AchieveType::inGameWatchAdsCount:
            return S::GetTotalWatchedVideoAdsInGame();
        case e_AchieveType::totalSkipItemUsedCount:
            return S::GetTotalUsedSkipItem();
        case e_AchieveType::totalMagicItemUsedCount:
            return S::GetTotalUsedMagicItem();
        case e_AchieveType::totalHammerItemUsedCount:
            return S::GetTotalUsedHammerItem();
        case e_AchieveType::totalObtainedFreeSkipItemCount:
            return S::GetTotalObtainedFreeSkipItem();
        case e_AchieveType::totalObtainedFreeMagicItemCount:
            return S::GetTotalObtainedFreeMagicItem();
        case e_AchieveType::totalObtainedFreeHammerItemCount:
            return S::GetTotalObtainedFreeHammerItem();
        case e_AchieveType::monMissionCompleteCount:
            return S::GetMondayMissionCompleteCount();
        case e_AchieveType::tueMissionCompleteCount:
            return S::GetTuesdayMissionCompleteCount();
        case e_AchieveType::wedMissionCompleteCount:
            return S::GetWednesdayMissionCompleteCount();
        case e_AchieveType::thurMissionCompleteCount:
            return S::GetThursdayMissionCompleteCount();
        case e_AchieveType::friMissionCompleteCount:
            return S::GetFridayMissionCompleteCount();
        case e_AchieveType::satMissionCompleteCount:
            return S::GetSaturdayMissionCompleteCount();
        case e_AchieveType::sunMissionCompleteCount:
            return S::GetSundayMissionCompleteCount();
        case e_AchieveType::todayMissionCompleteCount:
            return S::GetTodayMissionCompleteCount();
        case e_AchieveType::totalPlayedTime:
            return S::GetTotalPlaySeconds();
        // The clamp matters for a threshold of 0: a raw -1 would fail it (-1 < 0), while the
        // clamped 0 meets it.
        case e_AchieveType::questProgressValue:
            // The finished-building counter reads -1 after a reset: no building yet.
            return std::max(0, S::GetQuestCompleteBuildingProgressValue());
        case e_AchieveType::totalBrickMergeValue:
            return static_cast<int>(S::GetTotalBrickMergeValue());
        case e_AchieveType::totalBrickMergeCount:
            return S::GetTotalBrickMergeCount();
        case e_AchieveType::totalBrickShootCount:
            return static_cast<int>(S::GetTotalShootBrickCount());
        case e_AchieveType::purchasedBrickSkin:
            return S::GetTotalPurchasedBrickSkinCount();
        case e_AchieveType::purchasedBoardSkin:
            return S::GetTotalPurchasedBoardSkinCount();
        case e_AchieveType::purchasedEffectSkin:
            return S::GetTotalPurchasedEffectkinCount();
        case e_AchieveType::totalObtainedFreeRuby:
            return S::GetTotalObtainedFreeRuby();
        case e_AchieveType::totalObtainedFreeGoldOnBuilding:
            return S::GetTotalObtainedFreeGoldOnBuilding();
        case e_AchieveType::totalObtainedFreeGold:
            return S::GetTotalObtainedFreeGold();
        case e_AchieveType::bestScore:
            return S::GetBestScore();
        case e_AchieveType::dailyBonus:
            return S::GetDailyBonusObtainedCount();
    }
    return -1;
}

std::vector<SkinData*> AchievementManager::GetUnlockedSkin() {
    // Must come before the walk: an empty catalogue raises no error here, it just yields no
    // unlocks.
    SkinDataManager::EnsureLoaded();
    std::vector<SkinData*> unlocked;
    // The loop goes over addresses, not copies, because the skins are changed in place and
    // pointers to them are handed out.
    for (std::vector<SkinData>* list :
         {&SkinDataManager::brickSkinDataList, &SkinDataManager::boardSkinDataList,
          &SkinDataManager::effectSkinDataList}) {
        std::vector<SkinData*> found = GetAchievedList(*list);
        unlocked.insert(unlocked.end(), found.begin(), found.end());
    }
    return unlocked;
}

// The list is taken by non-const reference because its elements are marked and pointed to. The
// returned pointers hold only as long as the vector does not reallocate or drop those elements.
// With a counter of 10 and unrecorded thresholds 5, 10 and 20, the first two skins are returned; a
// second call returns none.
std::vector<SkinData*> AchievementManager::GetAchievedList(std::vector<SkinData>& list) {
    std::vector<SkinData*> found;
    for (SkinData& skin : list) {
        // Recorded conditions are skipped before the counter is read, so a counter that later
        // drops changes nothing. Two entries with the same file name and kind share one record:
        // the first to pass sets it and the second is then skipped.
        if (GetSkinUnlockAchievement(skin.s_skinFileName, skin.e_achieveType)) continue;
        // Reaching the threshold exactly is enough: 10 < 10 is false, so the skin goes on to be
        // unlocked.
        if (GetUnlockValue(skin.e_achieveType) < skin.i_skinUnlockValue) continue;
        skin.SetSkinUnlocked();
        // Without this record the next call would find the same skin again and return it as new.
        SetSkinUnlockAchievement(skin.s_skinFileName, skin.e_achieveType);
        found.push_back(&skin);
    }
    return found;
}

std::string AchievementManager::SkinUnlockAchievementKey(const std::string& filename,
                                                         e_AchieveType type) {
    // This text identifies stored records, so changing its format or what EnumName returns would
    // orphan them and let skins be reported again. For file "wood" and a kind named "bestScore" it
    // is "wood_bestScore_achieved".
    return filename + "_" + std::string(EnumName(type)) + "_achieved";
}

bool AchievementManager::GetSkinUnlockAchievement(const std::string& filename, e_AchieveType type) {
    // The default of 0 makes a key never written read as not met; a stored value other than 1
    // reads the same way.
    return CPrefs::Store().GetInt(SkinUnlockAchievementKey(filename, type), 0) == 1;
}

void AchievementManager::SetSkinUnlockAchievement(const std::string& filename, e_AchieveType type) {
    CPrefs::Store().SetInt(SkinUnlockAchievementKey(filename, type), 1);
}
