#pragma once

#include <cstdint>
#include <string>

#include "core/CDefineEnums.h"
#include "core/StatisticsEntry.h"
#include "engine/util/Clock.h"

// The app-wide store of every persisted counter, flag, balance and progress marker outside the
// saved board. Static: one set of values for the whole app, shared by the lobby and the puzzle.
// Every read goes to the preference store with the entry's default, every write goes there at
// once; nothing is ever deleted, so a fresh install reads every default. Many writes also report
// the new value to analytics. Main thread only.
//
// Amounts (gold, ruby, score) arrive as wide integers and are narrowed to 32 bits (saturating)
// before any arithmetic; sums saturate instead of overflowing. Counters are not clamped otherwise.
class StatisticsData {
  public:
    StatisticsData() = delete;

    // ---- Entries (property, key, default, event on write) ----
    static inline constinit IntStat TotalAppLaunchCount{
        "TOTAL_GAME_LAUNCH_COUNT", 0, {"TotalAppLaunch", "Count"}};
    static inline constinit IntStat TotalGamePlayCount{
        "TOTAL_GAME_PLAY_COUNT", 0, {"play2048", "Complete"}};
    static inline constinit IntStat TotalGameRetryCount{
        "TOTAL_GAME_RETRY_COUNT", 0, {"retry2048", "Count"}};
    // Its events depend on the value (see SetTutorialProgressCount).
    static inline constinit IntStat TutorialProgressCount{"TUTORAIL_COMPLETE_COUNT", 0};
    static inline constinit FloatStat TotalPlaySecond{"TOTAL_PLAY_SECOND", 0.0f};
    static inline constinit FloatStat TotalShootBrickCount{"TOTAL_BRICK_SHOOT_COUNT", 0.0f};
    static inline constinit FloatStat TotalBrickMergeValue{"TOTAL_BRICK_MERGE_VALUE", 0.0f};
    static inline constinit IntStat TotalBrickMergeCount{"TOTAL_BRICK_MERGE_COUNT", 0};
    static inline constinit IntStat HighestComboCount{
        "HIGHEST_COMBO_COUNT", 0, {"HighestCombo", "Count"}};
    static inline constinit AmountTextStat BestScore{"_BEST_SCORE_KEY"};
    static inline constinit AmountTextStat CurrentScore{"_CURRENT_SCORE_KEY"};
    static inline constinit IntStat CurrentGold{"CASH_GOLD_KEY", 0};
    static inline constinit IntStat CurrentRuby{"CASH_RUBY_KEY", 0};
    static inline constinit IntStat TotalObtainedFreeGold{"TOTAL_FREE_GOLD", 0};
    static inline constinit IntStat TotalFreeGoldOnBuilding{"TOTAL_FREE_GOLD_ON_BUILDING", 0};
    static inline constinit IntStat TotalObtainedFreeRuby{"TOTAL_FREE_RUBY", 0};
    static inline constinit IntStat CurrentSkipItem{"SKIP_ITEM_KEY", 0};
    static inline constinit IntStat CurrentMagicItem{"MAGIC_ITEM_KEY", 0};
    static inline constinit IntStat CurrentHammerItem{"HAMMER_ITEM_KEY", 0};
    static inline constinit IntStat TotalObtainedSkipItem{"TOTAL_OBTAINED_SKIP_ITEM", 0};
    static inline constinit IntStat TotalObtainedMagicItem{"TOTAL_OBTAINED_MAGIC_ITEM", 0};
    static inline constinit IntStat TotalObtainedHammerItem{"TOTAL_OBTAINED_HAMMER_ITEM", 0};
    static inline constinit IntStat TotalPurchasedSkipItem{"TOTAL_PURCHASED_SKIP_ITEM", 0};
    static inline constinit IntStat TotalPurchasedMagicItem{"TOTAL_PURCHASED_MAGIC_ITEM", 0};
    static inline constinit IntStat TotalPurchasedHammerItem{"TOTAL_PURCHASED_HAMMER_ITEM", 0};
    static inline constinit IntStat TotalUsedSkipItem{"TOTAL_USED_SKIP_ITEM", 0};
    static inline constinit IntStat TotalUsedMagicItem{"TOTAL_USED_MAGIC_ITEM", 0};
    static inline constinit IntStat TotalUsedHammerItem{"TOTAL_USED_HAMMER_ITEM", 0};
    static inline constinit IntStat TotalWatchedVideoAds{
        "TOTAL_WATCHED_VIDEO_ADS", 0, {"TotalWatchedVideoAds", "Count"}};
    static inline constinit IntStat TotalWatchedVideoAdsInLobby{
        "TOTAL_WATCHED_VIDEO_ADS_IN_LOBBY", 0, {"TotalWatchedVideoAdsInLobby", "Count"}};
    static inline constinit IntStat TotalWatchedVideoAdsInGame{
        "TOTAL_WATCHED_VIDEO_ADS_IN_GAME", 0, {"TotalWatchedVideoAdsInGame", "Count"}};
    static inline constinit IntStat AdRewardProgress{"MAIN_AD_REWARD", 0};
    static inline constinit IntStat FisrtLaunched{"MAIN_AD_FISRTTIME", 0};
    static inline constinit IntStat ConsecutiveAttendCount{
        "CONSECUTIVE_ATTEND_COUNT", 0, {"ConsecutiveAttend", "Count"}};
    static inline constinit IntStat TotalAttendCount{"TOTAL_ATTEND_COUNT", 0};
    static inline constinit DateStat LastAttendDate{"LAST_ATTEND_DATE"};
    static inline constinit DateStat DailyBonusComplete{"_DAILY_BONUS_COMPLETE"};
    static inline constinit IntStat DailyBonusObtainedCount{
        "DAILY_BONUS_COUNT", 0, {"DailyBonusObtained", "Count"}};
    static inline constinit IntStat MondayMissionCompleteCount{
        "MON_MISSION_COMPLETE", 0, {"TodayMissionCompleteCount", "Monday"}};
    static inline constinit IntStat TuesdayMissionCompleteCount{
        "TUE_MISSION_COMPLETE", 0, {"TodayMissionCompleteCount", "Tuesday"}};
    static inline constinit IntStat WednesdayMissionCompleteCount{
        "WED_MISSION_COMPLETE", 0, {"TodayMissionCompleteCount", "Wednesday"}};
    static inline constinit IntStat ThursdayMissionCompleteCount{
        "TUR_MISSION_COMPLETE", 0, {"TodayMissionCompleteCount", "Thursday"}};
    static inline constinit IntStat FridayMissionCompleteCount{
        "FRI_MISSION_COMPLETE", 0, {"TodayMissionCompleteCount", "Friday"}};
    static inline constinit IntStat SaturdayMissionCompleteCount{
        "SAT_MISSION_COMPLETE", 0, {"TodayMissionCompleteCount", "Saturday"}};
    static inline constinit IntStat SundayMissionCompleteCount{
        "SUN_MISSION_COMPLETE", 0, {"TodayMissionCompleteCount", "Sunday"}};
    static inline constinit IntStat TodayMissionCompleteCount{"TODAY_MISSION_COMPLETE_COUNT", 0};
    static inline constinit IntStat QuestRewardProgreeValue{
        "QUEST_REWARD_PROGRESS_VALUE", 0, {"QuestComplete", "Progress"}};
    static inline constinit IntStat QuestBasicBuildingProgress{"QUEST_BASIC_PROGRESS_VALUE", 0};
    static inline constinit IntStat QuestConstructionProgress{"QUEST_CONSTRUCTION_PROGRESS_VALUE",
                                                              -1};
    static inline constinit IntStat QuestCompleteBuildingProgress{"QUEST_BUILDING_PROGRESS_VALUE",
                                                                  0};
    static inline constinit IntStat PurchasedBrickSkinCount{
        "PURCHASED_BRICK_SKIN", 0, {"PurchasedSkinCount", "Brick"}};
    static inline constinit IntStat PurchasedBoardSkinCount{
        "PURCHASED_BOARD_SKIN", 0, {"PurchasedSkinCount", "Board"}};
    static inline constinit IntStat PurchasedEffectSkinCount{
        "PURCHASED_EFFECT_SKIN", 0, {"PurchasedSkinCount", "Effect"}};
    static inline constinit IntStat UnlockedskinCount{
        "UNLOCKED_SKIN_COUNT", 0, {"Unlockedskin", "Count"}};
    static inline constinit IntStat AchievementCompleteCount{"ACHIEVEMENT_COMPLETE_COUNT", 0};
    static inline constinit IntStat NoticeAgreeValue{
        "NOTICE_POPUP_KEY", 0, {"Notice_Agree", "Agree"}};
    static inline constinit IntStat GameServiceLoginBool{"GOOGLE_LOGIN_SUCCESS_KEY", 1};

    // Achievement levels: one per achievement kind, written when its reward is claimed.
    static inline constinit IntStat PlayCount2048Level{"ACHIEVEMENT_GAMEPLAY_COUNT_LEVEL", 0};
    static inline constinit IntStat TotalWatchAdsCountLevel{"ACHIEVEMENT_TOTAL_WATCH_ADS_LEVEL", 0};
    static inline constinit IntStat ContinueAttendCountLevel{
        "ACHIEVEMENT_CONSECUTIVE_ATTEND_COUNT_LEVEL", 0};
    static inline constinit IntStat TotalSkipItemUsedCountLevel{
        "ACHIEVEMENT_SKIP_ITEM_USED_COUNT_LEVEL", 0};
    static inline constinit IntStat TotalMagicItemUsedCountLevel{
        "ACHIEVEMENT_MAGIC_ITEM_USED_COUNT_LEVEL", 0};
    static inline constinit IntStat TotalHammerItemCountLevel{
        "ACHIEVEMENT_HAMMER_ITEM_USED_COUNT_LEVEL", 0};
    static inline constinit IntStat TotalPlayedTimeLevel{"ACHIEVEMENT_TOTAL_PLAY_TIME_LEVEL", 0};
    static inline constinit IntStat TotalBrickMergeValueLevel{
        "ACHIEVEMENT_TOTAL_BRICK_MERGE_VALUE_LEVEL", 0};
    static inline constinit IntStat TotalBrickMergeCountLevel{
        "ACHIEVEMENT_TOTAL_BRICK_MERGE_COUNT_LEVEL", 0};
    static inline constinit IntStat TotalBrickShootCountLevel{
        "ACHIEVEMENT_TOTAL_BRICK_SHOOT_COUNT_LEVEL", 0};
    static inline constinit IntStat PurchasedBrickSkinLevel{"ACHIEVEMENT_PURCHASE_BRICK_SKIN_LEVEL",
                                                            0};
    static inline constinit IntStat PurchasedBoardSkinLevel{"ACHIEVEMENT_PURCHASE_BOARD_SKIN_LEVEL",
                                                            0};
    static inline constinit IntStat PurchasedEffectSkinLevel{
        "ACHIEVEMENT_PURCHASE_EFFECT_SKIN_LEVEL", 0};
    static inline constinit IntStat TotalObtainedFreeGoldOnBuildingLevel{
        "ACHIEVEMENT_OBTAINED_FREE_GOLD_ON_BUILDING", 0};
    static inline constinit IntStat TotalObtainedFreeGoldLevel{"ACHIEVEMENT_OBTAINED_FREE_GOLD", 0};
    static inline constinit IntStat BestScoreLevel{"ACHIEVEMENT_HIGHEST_SCORE_LEVEL", 0};
    static inline constinit IntStat DailyBonusCountLevel{"ACHIEVEMENT_DAILY_BONUS_LEVEL", 0};

    // ---- Launches and attendance ----
    static int GetTotalAppLaunchCount() { return TotalAppLaunchCount.Get(); }
    // Adds 1 to the launch count, then runs the attendance update (SetConsecutiveAttend).
    static void AddTotalAppLaunchCount();
    // The attendance update of a launch: with h the whole hours since LastAttendDate, 24..35
    // adds a consecutive day, 36 or more restarts the run at 0; both count a day and store now as
    // LastAttendDate. Below 24 h nothing changes.
    static void SetConsecutiveAttend();
    static int GetConsecutiveAttendCount() { return ConsecutiveAttendCount.Get(); }
    static int GetTotalAttendCount() { return TotalAttendCount.Get(); }
    static engine::LocalDateTime GetLastAttendDate() { return LastAttendDate.Get(); }
    // Consecutive + 1, total + 1, LastAttendDate = now.
    static void AddConsecutiveAttendCount();
    // Consecutive = 0, total + 1, LastAttendDate = now.
    static void ResetConsecutiveAttendCount();
    // Stores the current local time as LastAttendDate.
    static void SetAttendDate();
    // Stores the given date text as LastAttendDate; a text that does not parse is refused (false).
    static bool SetAttendDate(const std::string& setTime);

    // ---- Games ----
    static int GetTotalPlayGameCount() { return TotalGamePlayCount.Get(); }
    static void AddTotalPlayGameCount() { TotalGamePlayCount.Add(); }
    static int GetTotalRetryGameCount() { return TotalGameRetryCount.Get(); }
    static void AddTotalRetryGameCount() { TotalGameRetryCount.Add(); }
    // Seconds played in all games, truncated.
    static int GetTotalPlaySeconds();
    static void AddTotalPlaySeconds() { TotalPlaySecond.Add(1.0f); }
    static float GetTotalShootBrickCount() { return TotalShootBrickCount.Get(); }
    static void AddTotalShootBrickCount() { TotalShootBrickCount.Add(1.0f); }
    static float GetTotalBrickMergeValue() { return TotalBrickMergeValue.Get(); }
    // Adds a merge result to the merged total, then counts the merge (AddTotalBrickMergeCount).
    static void AddTotalBrickMergeValue(float value);
    static int GetTotalBrickMergeCount() { return TotalBrickMergeCount.Get(); }
    static void AddTotalBrickMergeCount() { TotalBrickMergeCount.Add(); }
    static int GetHighestComboCount() { return HighestComboCount.Get(); }
    // Stores (and logs) the combo only when it beats the stored highest; otherwise nothing.
    static void SetHighestComboCount(int value);
    static int GetBestScore() { return BestScore.Get(); }
    static void SetBestScore(std::int64_t value) { BestScore.Set(value); }
    static void ResetBestScore() { BestScore.Set(0); }
    static int GetCurrentScore() { return CurrentScore.Get(); }
    static void AddScore(std::int64_t value);
    static void ResetCurrentScore() { CurrentScore.Set(0); }

    // ---- Tutorial ----
    static int GetTutorialProgressCount() { return TutorialProgressCount.Get(); }
    static void AddTutorialProgressCount();
    // Stores the step and logs "Tutorial_<n>" (int "Tutorial_step" = n) below 36, or
    // "Tutorial_Completed" (text "Tutorial_step" = "Completed") from 36 on.
    static void SetTutorialProgressCount(int i_value);
    // True while the tutorial progress is below 36.
    static bool IsPlayingTutorial();

    // ---- Balances and items ----
    // Balance + value; free gold also counts towards TotalObtainedFreeGold, building gold towards
    // TotalFreeGoldOnBuilding and TotalObtainedFreeGold.
    static void AddGold(e_CashGainType cashGainType, std::int64_t value);
    // Balance - value, unchecked (CashDataManager::SpendGold is the checked spend).
    static void UseGold(std::int64_t value);
    // True when the balance minus value is not negative.
    static bool PossibleToUseGold(std::int64_t value);
    static int GetCurrentGold() { return CurrentGold.Get(); }
    static void ResetGold() { CurrentGold.Set(0); }
    // Balance + value; free ruby also counts towards TotalObtainedFreeRuby.
    static void AddRuby(e_CashGainType cashGainType, std::int64_t value);
    // Balance - value, unchecked (CashDataManager::SpendRuby is the checked spend).
    static void UseRuby(std::int64_t value);
    static bool PossibleToUseRuby(std::int64_t value);
    static int GetCurrentRuby() { return CurrentRuby.Get(); }
    // Count + value for Skip, Magic or Hammer, and the obtained (free) or purchased total;
    // any other item type changes nothing.
    static void AddItem(e_ItemType itemType, e_ItemGainType itemGainType, int value);
    // Count - 1 for Skip, Magic or Hammer, unchecked, then the event "ITEM_USED" with the text
    // parameter "<item>" = "Used"; any other type does nothing.
    static void UseAnItem(e_ItemType itemType);
    // The count of Skip, Magic or Hammer; 0 for any other type.
    static int GetItemCount(e_ItemType itemType);
    static void ResetItemCount(e_ItemType itemType);

    static int GetTotalObtainedFreeGold() { return TotalObtainedFreeGold.Get(); }
    static int GetTotalObtainedFreeGoldOnBuilding() { return TotalFreeGoldOnBuilding.Get(); }
    static int GetTotalObtainedFreeRuby() { return TotalObtainedFreeRuby.Get(); }
    static int GetTotalObtainedFreeSkipItem() { return TotalObtainedSkipItem.Get(); }
    static int GetTotalObtainedFreeMagicItem() { return TotalObtainedMagicItem.Get(); }
    static int GetTotalObtainedFreeHammerItem() { return TotalObtainedHammerItem.Get(); }
    static void ResetTotalObtainedFreeSkipItem() { TotalObtainedSkipItem.Set(0); }
    static void ResetTotalObtainedFreeMagicItem() { TotalObtainedMagicItem.Set(0); }
    static void ResetTotalObtainedFreeHammerItem() { TotalObtainedHammerItem.Set(0); }
    static int GetTotalPurchasedSkipItem() { return TotalPurchasedSkipItem.Get(); }
    static int GetTotalPurchasedMagicItem() { return TotalPurchasedMagicItem.Get(); }
    static int GetTotalPurchasedHammerItem() { return TotalPurchasedHammerItem.Get(); }
    static void AddTotalUsedSkipItem() { TotalUsedSkipItem.Add(); }
    static void AddTotalUsedMagicItem() { TotalUsedMagicItem.Add(); }
    static void AddTotalUsedHammerItem() { TotalUsedHammerItem.Add(); }
    static int GetTotalUsedSkipItem() { return TotalUsedSkipItem.Get(); }
    static int GetTotalUsedMagicItem() { return TotalUsedMagicItem.Get(); }
    static int GetTotalUsedHammerItem() { return TotalUsedHammerItem.Get(); }
    static void ResetTotalUsedSkipItem() { TotalUsedSkipItem.Set(0); }
    static void ResetTotalUsedMagicItem() { TotalUsedMagicItem.Set(0); }
    static void ResetTotalUsedHammerItem() { TotalUsedHammerItem.Set(0); }

    // ---- Videos and the lobby's timed reward ----
    // The lobby counter + 1, then the total + 1.
    static void AddWatchedVideoAdsInLobby();
    // The in-game counter + 1, then the total + 1.
    static void AddWatchedVideoAdsInGame();
    static void AddWatchedVideoAds() { TotalWatchedVideoAds.Add(); }
    static int GetTotalWatchedVideoAds() { return TotalWatchedVideoAds.Get(); }
    static int GetTotalWatchedVideoAdsInLobby() { return TotalWatchedVideoAdsInLobby.Get(); }
    static int GetTotalWatchedVideoAdsInGame() { return TotalWatchedVideoAdsInGame.Get(); }
    static int GetAdRewardProgressValue() { return AdRewardProgress.Get(); }
    // + 1, and back to 0 once it reaches 3: the stage cycles 0, 1, 2, 0.
    static void AddAdRewardProgressValue();
    static int GetFisrtLaunchedOrNot() { return FisrtLaunched.Get(); }
    static void AddFisrtLaunched() { FisrtLaunched.Add(); }

    // ---- Daily bonus ----
    static int GetDailyBonusObtainedCount() { return DailyBonusObtainedCount.Get(); }
    static void SetDailyBonusObtainedCount(int value) { DailyBonusObtainedCount.Set(value); }
    static void AddDailyBonusObtainedCount() { DailyBonusObtainedCount.Add(); }
    // True once SECONDS_FOR_PUSH (86400) seconds have passed since the last claim; true on a
    // fresh install.
    static bool GetReachDailyBonusTime();
    // Stores the claim time and adds 1 to the claimed count.
    static void DailyBonusCompleted(const engine::LocalDateTime& time);

    // ---- Daily missions ----
    static int GetMondayMissionCompleteCount() { return MondayMissionCompleteCount.Get(); }
    static int GetTuesdayMissionCompleteCount() { return TuesdayMissionCompleteCount.Get(); }
    static int GetWednesdayMissionCompleteCount() { return WednesdayMissionCompleteCount.Get(); }
    static int GetThursdayMissionCompleteCount() { return ThursdayMissionCompleteCount.Get(); }
    static int GetFridayMissionCompleteCount() { return FridayMissionCompleteCount.Get(); }
    static int GetSaturdayMissionCompleteCount() { return SaturdayMissionCompleteCount.Get(); }
    static int GetSundayMissionCompleteCount() { return SundayMissionCompleteCount.Get(); }
    static void AddMondayMissionCompleteCount() { MondayMissionCompleteCount.Add(); }
    static void AddTuesdayMissionCompleteCount() { TuesdayMissionCompleteCount.Add(); }
    static void AddWednesdayMissionCompleteCount() { WednesdayMissionCompleteCount.Add(); }
    static void AddThursdayMissionCompleteCount() { ThursdayMissionCompleteCount.Add(); }
    static void AddFridayMissionCompleteCount() { FridayMissionCompleteCount.Add(); }
    static void AddSaturdayMissionCompleteCount() { SaturdayMissionCompleteCount.Add(); }
    static void AddSundayMissionCompleteCount() { SundayMissionCompleteCount.Add(); }
    static int GetTodayMissionCompleteCount() { return TodayMissionCompleteCount.Get(); }
    static void AddTodayMissionCompleteCount() { TodayMissionCompleteCount.Add(); }

    // ---- Quests ----
    static int GetQuestRewardProgreeValue() { return QuestRewardProgreeValue.Get(); }
    static void AddQuestRewardProgreeValue() { QuestRewardProgreeValue.Add(); }
    static void ResetQuestRewardProgreeValue() { QuestRewardProgreeValue.Set(0); }
    static int GetQuestBasicBuildingProgressValue() { return QuestBasicBuildingProgress.Get(); }
    static void AddQuestBasicBuildingProgressValue() { QuestBasicBuildingProgress.Add(); }
    static void ResetQuestBasicBuildingProgressValue() { QuestBasicBuildingProgress.Set(0); }
    static int GetQuestConstructionProgressValue() { return QuestConstructionProgress.Get(); }
    static void AddQuestConstructionProgressValue() { QuestConstructionProgress.Add(); }
    static void SetQuestConstructionProgressValue(int index) {
        QuestConstructionProgress.Set(index);
    }
    // Stores -1: no construction under way.
    static void ResetQuestConstructionProgressValue() { QuestConstructionProgress.Set(-1); }
    static int GetQuestCompleteBuildingProgressValue() {
        return QuestCompleteBuildingProgress.Get();
    }
    // + 1 only while the completed buildings are fewer than the basic progress.
    static void AddQuestCompleteBuildingProgressValue();
    // Stores -1 (not the fresh-install 0).
    static void ResetQuestCompleteBuildingProgressValue() { QuestCompleteBuildingProgress.Set(-1); }

    // ---- Skins ----
    static void AddPurchasedBrickSkinCount() { PurchasedBrickSkinCount.Add(); }
    static void AddPurchasedBoardSkinCount() { PurchasedBoardSkinCount.Add(); }
    static void AddPurchasedEffectSkinCount() { PurchasedEffectSkinCount.Add(); }
    static int GetTotalPurchasedBrickSkinCount() { return PurchasedBrickSkinCount.Get(); }
    static int GetTotalPurchasedBoardSkinCount() { return PurchasedBoardSkinCount.Get(); }
    static int GetTotalPurchasedEffectkinCount() { return PurchasedEffectSkinCount.Get(); }
    static int GetUnlockedskinCount() { return UnlockedskinCount.Get(); }
    static void AddUnlockedskinCount() { UnlockedskinCount.Add(); }
    static void ResetUnlockedskinCount() { UnlockedskinCount.Set(0); }

    // ---- Achievements ----
    static int GetAchievementCompleteCount() { return AchievementCompleteCount.Get(); }
    static void AddAchievementCompleteCount() { AchievementCompleteCount.Add(); }
    // - 1; may go below 0 when called more often than the Add.
    static void RemoveAchievementCompleteCount() { AchievementCompleteCount.Add(-1); }
    static void ResetAchievementCompleteCount() { AchievementCompleteCount.Set(0); }
    static int GetPlayCount2048Level() { return PlayCount2048Level.Get(); }
    static void AddPlayCount2048Level() { PlayCount2048Level.Add(); }
    static int GetTotalWatchAdsCountLevel() { return TotalWatchAdsCountLevel.Get(); }
    static void AddTotalWatchAdsCountLevel() { TotalWatchAdsCountLevel.Add(); }
    static int GetContinueAttendCountLevel() { return ContinueAttendCountLevel.Get(); }
    static void AddContinueAttendCountLevel() { ContinueAttendCountLevel.Add(); }
    static int GetTotalSkipItemUsedCountLevel() { return TotalSkipItemUsedCountLevel.Get(); }
    static void AddTotalSkipItemUsedCountLevel() { TotalSkipItemUsedCountLevel.Add(); }
    static int GetTotalMagicItemUsedCountLevel() { return TotalMagicItemUsedCountLevel.Get(); }
    static void AddTotalMagicItemUsedCountLevel() { TotalMagicItemUsedCountLevel.Add(); }
    static int GetTotalHammerItemUsedCountLevel() { return TotalHammerItemCountLevel.Get(); }
    static void AddTotalHammerItemUsedCountLevel() { TotalHammerItemCountLevel.Add(); }
    static int GetTotalPlayedTimeLevel() { return TotalPlayedTimeLevel.Get(); }
    static void AddTotalPlayedTimeLevel() { TotalPlayedTimeLevel.Add(); }
    static int GetTotalBrickMergeValueLevel() { return TotalBrickMergeValueLevel.Get(); }
    static void AddTotalBrickMergeValueLevel() { TotalBrickMergeValueLevel.Add(); }
    static int GetTotalBrickMergeCountLevel() { return TotalBrickMergeCountLevel.Get(); }
    static void AddTotalBrickMergeCountLevel() { TotalBrickMergeCountLevel.Add(); }
    static int GetTotalBrickShootCountLevel() { return TotalBrickShootCountLevel.Get(); }
    static void AddTotalBrickShootCountLevel() { TotalBrickShootCountLevel.Add(); }
    static int GetPurchasedBrickSkinLevel() { return PurchasedBrickSkinLevel.Get(); }
    static void AddPurchasedBrickSkinLevel() { PurchasedBrickSkinLevel.Add(); }
    static int GetPurchasedBoardSkinLevel() { return PurchasedBoardSkinLevel.Get(); }
    static void AddPurchasedBoardSkinLevel() { PurchasedBoardSkinLevel.Add(); }
    static int GetPurchasedEffectSkinLevel() { return PurchasedEffectSkinLevel.Get(); }
    static void AddPurchasedEffectSkinLevel() { PurchasedEffectSkinLevel.Add(); }
    static int GetTotalObtainedFreeGoldOnBuildingLevel() {
        return TotalObtainedFreeGoldOnBuildingLevel.Get();
    }
    static void AddTotalObtainedFreeGoldOnBuildingLevel() {
        TotalObtainedFreeGoldOnBuildingLevel.Add();
    }
    static int GetTotalObtainedFreeGoldLevel() { return TotalObtainedFreeGoldLevel.Get(); }
    static void AddTotalObtainedFreeGoldLevel() { TotalObtainedFreeGoldLevel.Add(); }
    static int GetBestScoreLevel() { return BestScoreLevel.Get(); }
    static void AddBestScoreLevel() { BestScoreLevel.Add(); }
    static int GetDailyBonusCountLevel() { return DailyBonusCountLevel.Get(); }
    static void AddDailyBonusCountLevel() { DailyBonusCountLevel.Add(); }

    // ---- Notice and game service ----
    static int GetNoticeAgreeValue() { return NoticeAgreeValue.Get(); }
    // Stores 1 (and logs "Notice_Agree").
    static void SetNoticeAgreeValue() { NoticeAgreeValue.Set(1); }
    // True unless a sign-in failure was stored.
    static bool GetGameServiceLoginResult() { return GameServiceLoginBool.Get() != 0; }
    static void SetGameServiceLoginFailed() { GameServiceLoginBool.Set(0); }
    static void SetGameServiceLoginSucceed() { GameServiceLoginBool.Set(1); }
};
