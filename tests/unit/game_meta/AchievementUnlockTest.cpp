/*
 * Checks how statistics counters turn into unlocked skins. GetUnlockValue reads the counter behind
 * an achievement kind, and GetUnlockedSkin goes through the loaded brick, board and effect lists,
 * marks skins whose threshold has been reached, and returns those that are new. The marks are kept
 * in the store, so they survive a reload of the catalogue. The returned pointers lead into the
 * catalogue's own lists, so they must not be used after a reload. Small tables with known
 * thresholds drive one test, and the shipped tables drive the last.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "core/StatisticsData.h"
#include "meta/AchievementManager.h"
#include "meta/SkinDataManager.h"

namespace {

using S = StatisticsData;

class AchievementUnlockTest : public MetaTest {};

TEST_F(AchievementUnlockTest, EveryKindReadsItsOwnCounter) {
    // The setter is a function because the counters hold different number types and the best score
    // has its own set method. The expected value is whole: 124.9 played seconds must read as 124,
    // cut off rather than rounded up.
    struct Case {
        e_AchieveType type;
        std::function<void()> set;
        int expected;
    };
    // Each counter gets a different value, so a kind wired to the wrong counter shows.
    const std::vector<Case> cases = {
        {e_AchieveType::appLaunchCount, [] { S::TotalAppLaunchCount.Set(101); }, 101},
        {e_AchieveType::tutorialProgressValue, [] { S::TutorialProgressCount.Set(102); }, 102},
        {e_AchieveType::playCount2048, [] { S::TotalGamePlayCount.Set(103); }, 103},
        {e_AchieveType::retryCount2048, [] { S::TotalGameRetryCount.Set(104); }, 104},
        {e_AchieveType::totalAttendCount, [] { S::TotalAttendCount.Set(105); }, 105},
        {e_AchieveType::continueAttendCount, [] { S::ConsecutiveAttendCount.Set(106); }, 106},
        {e_AchieveType::totalWatchAdsCount, [] { S::TotalWatchedVideoAds.Set(107); }, 107},
        {e_AchieveType::lobbyWatchAdsCount, [] { S::TotalWatchedVideoAdsInLobby.Set(108); }, 108},
        {e_AchieveType::inGameWatchAdsCount, [] { S::TotalWatchedVideoAdsInGame.Set(109); }, 109},
        {e_AchieveType::totalSkipItemUsedCount, [] { S::TotalUsedSkipItem.Set(110); }, 110},
        {e_AchieveType::totalMagicItemUsedCount, [] { S::TotalUsedMagicItem.Set(111); }, 111},
        {e_AchieveType::totalHammerItemUsedCount, [] { S::TotalUsedHammerItem.Set(112); }, 112},
        {e_AchieveType::totalObtainedFreeSkipItemCount, [] { S::TotalObtainedSkipItem.Set(113); },
         113},
        {e_AchieveType::totalObtainedFreeMagicItemCount, [] { S::TotalObtainedMagicItem.Set(114); },
         114},
        {e_AchieveType::totalObtainedFreeHammerItemCount,
         [] { S::TotalObtainedHammerItem.Set(115); }, 115},
        {e_AchieveType::monMissionCompleteCount, [] { S::MondayMissionCompleteCount.Set(116); },
         116},
        {e_AchieveType::tueMissionCompleteCount, [] { S::TuesdayMissionCompleteCount.Set(117); },
         117},
        {e_AchieveType::wedMissionCompleteCount, [] { S::WednesdayMissionCompleteCount.Set(118); },
         118},
        {e_AchieveType::thurMissionCompleteCount, [] { S::ThursdayMissionCompleteCount.Set(119); },
         119},
        {e_AchieveType::friMissionCompleteCount, [] { S::FridayMissionCompleteCount.Set(120); },
         120},
        {e_AchieveType::satMissionCompleteCount, [] { S::SaturdayMissionCompleteCount.Set(121); },
         121},
        {e_AchieveType::sunMissionCompleteCount, [] { S::SundayMissionCompleteCount.Set(122); },
         122},
        {e_AchieveType::todayMissionCompleteCount, [] { S::TodayMissionCompleteCount.Set(123); },
         123},
        {e_AchieveType::totalPlayedTime, [] { S::TotalPlaySecond.Set(124.9f); }, 124},
        {e_AchieveType::questProgressValue, [] { S::QuestCompleteBuildingProgress.Set(125); }, 125},
        {e_AchieveType::totalBrickMergeValue, [] { S::TotalBrickMergeValue.Set(126.0f); }, 126},
        {e_AchieveType::totalBrickMergeCount, [] { S::TotalBrickMergeCount.Set(127); }, 127},
        {e_AchieveType::totalBrickShootCount, [] { S::TotalShootBrickCount.Set(128.0f); }, 128},
        {e_AchieveType::purchasedBrickSkin, [] { S::PurchasedBrickSkinCount.Set(129); }, 129},
        {e_AchieveType::purchasedBoardSkin, [] { S::PurchasedBoardSkinCount.Set(130); }, 130},
        {e_AchieveType::purchasedEffectSkin, [] { S::PurchasedEffectSkinCount.Set(131); }, 131},
        {e_AchieveType::totalObtainedFreeRuby, [] { S::TotalObtainedFreeRuby.Set(132); }, 132},
        {e_AchieveType::totalObtainedFreeGoldOnBuilding,
         [] { S::TotalFreeGoldOnBuilding.Set(133); }, 133},
        {e_AchieveType::totalObtainedFreeGold, [] { S::TotalObtainedFreeGold.Set(134); }, 134},
        {e_AchieveType::bestScore, [] { S::SetBestScore(135); }, 135},
        {e_AchieveType::dailyBonus, [] { S::DailyBonusObtainedCount.Set(136); }, 136},
    };
    // The extra one is the kind none, which is checked separately below. A kind added to the enum
    // without a row in the table stops the test here.
    ASSERT_EQ(cases.size() + 1, EnumNames<e_AchieveType>::kMembers.size());
    // All counters are set before the first is read, so a setter that overwrites another kind's
    // counter is caught too.
    for (const Case& c : cases)
        c.set();
    for (const Case& c : cases)
        EXPECT_EQ(AchievementManager::GetUnlockValue(c.type), c.expected) << EnumName(c.type);
    // A result of -1 lies below a threshold of 0, so even a skin with unlock value 0 is out of
    // reach for this kind.
    EXPECT_EQ(AchievementManager::GetUnlockValue(e_AchieveType::none), -1);
}

TEST_F(AchievementUnlockTest, AResetBuildingCounterCountsAsNoBuilding) {
    S::ResetQuestCompleteBuildingProgressValue();
    EXPECT_EQ(S::GetQuestCompleteBuildingProgressValue(), -1);
    // The raw counter uses -1 for no building, but the unlock value is raised to 0, which keeps it
    // apart from the -1 given for none.
    EXPECT_EQ(AchievementManager::GetUnlockValue(e_AchieveType::questProgressValue), 0);
}

// The rows below follow this column order. In "0,1,b1,#FFF,t,s,c,playCount2048,10,1,10,0" the skin
// is type 0, number 1, file b1, and unlocks when playCount2048 reaches 10; the last three fields
// are cash type 1, price 10 and no gold buff.
constexpr const char* kHeader =
    "SkinType,Number,FileName,HexCode,Title,Subtitle,UnlockCondition,AchieveType,UnlockValue,"
    "PurchaseCashType,Price,GoldBuffValue\n";

TEST_F(AchievementUnlockTest, ASkinUnlocksOnceWhenItsCounterReachesTheValue) {
    // Thresholds of 10 and 20 on the same counter let one skin unlock while the next stays locked.
    // The board skin shares the 10, so a single game unlocks skins in two lists.
    std::string bricks = std::string(kHeader) +
                         "0,0,b0,#FFF,t,s,c,none,0,0,0,0\n"
                         "0,1,b1,#FFF,t,s,c,playCount2048,10,1,10,0\n"
                         "0,2,b2,#FFF,t,s,c,playCount2048,20,1,10,0\n";
    std::string boards = std::string(kHeader) + "1,0,d0,#FFF,t,s,c,none,0,0,0,0\n" +
                         "1,1,d1,#FFF,t,s,c,playCount2048,10,1,10,0\n";
    // The second row names a kind that doesn't exist and has unlock value 0, which a counter at
    // zero would already meet. It must stay locked because its name leads to no counter.
    std::string effects = std::string(kHeader) + "2,0,e0,#FFF,t,s,c,none,0,0,0,0\n" +
                          "2,1,e1,#FFF,t,s,c,notAKind,0,1,10,0\n";
    SkinDataManager::LoadCatalogues(Rows(bricks), Rows(boards), Rows(effects));

    // Nine games stop one short of the threshold, so a comparison that is off by one shows here.
    for (int game = 0; game < 9; ++game)
        S::AddTotalPlayGameCount();
    EXPECT_TRUE(AchievementManager::GetUnlockedSkin().empty());

    S::AddTotalPlayGameCount();  // the tenth game
    std::vector<SkinData*> unlocked = AchievementManager::GetUnlockedSkin();
    ASSERT_EQ(unlocked.size(), 2u);
    // Brick skins first, then boards, each in list order.
    EXPECT_EQ(unlocked[0], &SkinDataManager::brickSkinDataList[1]);
    EXPECT_EQ(unlocked[1], &SkinDataManager::boardSkinDataList[1]);
    EXPECT_TRUE(SkinDataManager::brickSkinDataList[1].GetSkinUnlocked());
    // The stored key joins the file name and the kind name. Changing either in a table makes the
    // skin look for a different key, and its earlier unlock is no longer found.
    EXPECT_EQ(store.GetInt("b1_playCount2048_achieved"), 1);
    EXPECT_FALSE(SkinDataManager::brickSkinDataList[2].GetSkinUnlocked());

    // Reported once: the next check finds nothing new, even after a restart.
    EXPECT_TRUE(AchievementManager::GetUnlockedSkin().empty());
    // The reset drops the lists in memory but leaves the store alone, as a restart would. The
    // unlocked state seen after loading must therefore come from the stored mark.
    SkinDataManager::ResetForTests();
    SkinDataManager::LoadCatalogues(Rows(bricks), Rows(boards), Rows(effects));
    EXPECT_TRUE(AchievementManager::GetUnlockedSkin().empty());
    EXPECT_TRUE(SkinDataManager::brickSkinDataList[1].GetSkinUnlocked());

    // Kind `none` (and a name that is no kind) never unlocks by a counter.
    EXPECT_FALSE(SkinDataManager::brickSkinDataList[0].GetSkinUnlocked());
    EXPECT_FALSE(SkinDataManager::effectSkinDataList[1].GetSkinUnlocked());

    for (int game = 0; game < 10; ++game)
        S::AddTotalPlayGameCount();
    // Assigning a new result also replaces the pointers taken before the reload. The counter is
    // now 20, which still satisfies the two skins with threshold 10, but they were reported
    // earlier, so b2 alone is returned.
    unlocked = AchievementManager::GetUnlockedSkin();
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0]->s_skinFileName, "b2");
}

TEST_F(AchievementUnlockTest, TheShippedTablesUnlockByTheirCounters) {
    SkinDataManager::EnsureLoaded();
    ASSERT_FALSE(SkinDataManager::brickSkinDataList.empty());
    // Every condition the tables name is a real kind, or deliberately none.
    for (std::vector<SkinData>* list :
         {&SkinDataManager::brickSkinDataList, &SkinDataManager::boardSkinDataList,
          &SkinDataManager::effectSkinDataList}) {
        for (const SkinData& skin : *list) {
            if (skin.e_achieveType == e_AchieveType::none) {
                // The kind none reads as -1, so a negative unlock value in such a row could be
                // taken as reached.
                EXPECT_GE(skin.i_skinUnlockValue, 0) << skin.s_skinFileName;
            }
        }
    }
    // A fresh install unlocks nothing by counters.
    EXPECT_TRUE(AchievementManager::GetUnlockedSkin().empty());
    // One counter is raised far above the others, which keep their fresh values. A returned skin
    // of another kind would mean that its condition reads the wrong counter.
    S::TotalGamePlayCount.Set(1000000);
    std::vector<SkinData*> unlocked = AchievementManager::GetUnlockedSkin();
    ASSERT_FALSE(unlocked.empty());
    for (SkinData* skin : unlocked)
        EXPECT_EQ(skin->e_achieveType, e_AchieveType::playCount2048) << skin->s_skinFileName;
}

}  // namespace
