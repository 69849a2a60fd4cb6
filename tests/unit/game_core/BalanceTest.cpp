/*
 * Exercises the gold, ruby and item counts, the lifetime totals behind them and the analytics
 * event sent when an item is used. The counts live in the installed preference store, so a test
 * prepares them through the adding calls and reads them back through the getters or straight from
 * the store. Spending through CashDataManager checks the balance first, whereas the use calls of
 * StatisticsData subtract without asking. Code that must not go into debt therefore has to take
 * the checked way.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "GameCoreFixture.h"
#include "core/CashDataManager.h"
#include "core/StatisticsData.h"

using BalanceTest = GameCoreTest;

TEST_F(BalanceTest, SpendingExactlyTheBalanceSucceedsAndOneMoreFails) {
    StatisticsData::AddGold(e_CashGainType::free, 500);
    StatisticsData::AddRuby(e_CashGainType::free, 30);

    // A refused purchase must leave the balance untouched, with no partial payment.
    EXPECT_FALSE(CashDataManager::SpendGold(501));
    EXPECT_EQ(StatisticsData::GetCurrentGold(), 500);
    EXPECT_TRUE(CashDataManager::SpendGold(500));
    EXPECT_EQ(StatisticsData::GetCurrentGold(), 0);
    EXPECT_FALSE(CashDataManager::SpendGold(1));
    EXPECT_EQ(StatisticsData::GetCurrentGold(), 0);
    // A price of 0 is affordable even with nothing left, since the balance need only reach the
    // price.
    EXPECT_TRUE(CashDataManager::SpendGold(0));

    EXPECT_FALSE(CashDataManager::SpendRuby(31));
    EXPECT_EQ(StatisticsData::GetCurrentRuby(), 30);
    EXPECT_TRUE(CashDataManager::SpendRuby(30));
    EXPECT_EQ(StatisticsData::GetCurrentRuby(), 0);
}

// Prices are 64 bits wide while balances are int. Simply cutting the largest 64-bit value down to
// its low 32 bits would give -1, which any balance of 0 or more could pay, so the price has to be
// clamped instead.
TEST_F(BalanceTest, AHugePriceNeverWrapsIntoAffordable) {
    StatisticsData::AddGold(e_CashGainType::free, 100);
    // Narrowed to the largest int, still far above the balance.
    EXPECT_FALSE(CashDataManager::SpendGold(std::numeric_limits<std::int64_t>::max()));
    EXPECT_TRUE(StatisticsData::PossibleToUseGold(100));
    EXPECT_FALSE(StatisticsData::PossibleToUseGold(101));
    EXPECT_EQ(StatisticsData::GetCurrentGold(), 100);
}

TEST_F(BalanceTest, GoldGainsFeedTheTotalsOfTheirKind) {
    struct Case {
        e_CashGainType kind;
        int balance;
        int freeTotal;
        int buildingTotal;
    };
    // Gold from buildings counts in both totals because it is also free gold; purchased gold
    // raises the balance alone.
    const Case cases[] = {
        {e_CashGainType::free, 10, 10, 0},
        {e_CashGainType::building, 10, 10, 10},
        {e_CashGainType::purchase, 10, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case gets an empty store, so its totals start at 0 and the rows do not add up.
        engine::PreferenceStore fresh;
        engine::PreferenceStore::Install(&fresh);
        StatisticsData::AddGold(c.kind, 10);
        EXPECT_EQ(StatisticsData::GetCurrentGold(), c.balance);
        EXPECT_EQ(StatisticsData::GetTotalObtainedFreeGold(), c.freeTotal);
        EXPECT_EQ(StatisticsData::GetTotalObtainedFreeGoldOnBuilding(), c.buildingTotal);
    }
    // The last store of the loop no longer exists here, so the fixture's own has to be installed
    // again before anything else touches the preferences.
    engine::PreferenceStore::Install(&m_store);
}

// The balance takes both gains, 7 + 5 = 12, while the obtained total leaves out the purchased 5.
TEST_F(BalanceTest, OnlyFreeRubyCountsAsObtained) {
    StatisticsData::AddRuby(e_CashGainType::free, 7);
    StatisticsData::AddRuby(e_CashGainType::purchase, 5);
    EXPECT_EQ(StatisticsData::GetCurrentRuby(), 12);
    EXPECT_EQ(StatisticsData::GetTotalObtainedFreeRuby(), 7);
}

TEST_F(BalanceTest, UncheckedUsesMayGoBelowZeroAndSumsSaturate) {
    // Nothing was added before, so the balances go from 0 straight to -20 and -3.
    StatisticsData::UseGold(20);
    StatisticsData::UseRuby(3);
    EXPECT_EQ(StatisticsData::GetCurrentGold(), -20);
    EXPECT_EQ(StatisticsData::GetCurrentRuby(), -3);
    // Needed for the saturation check: starting from -20, the two gains would end at the largest
    // int minus 15 and never reach the limit.
    StatisticsData::ResetGold();
    StatisticsData::AddGold(e_CashGainType::free, std::numeric_limits<int>::max());
    StatisticsData::AddGold(e_CashGainType::free, 5);
    EXPECT_EQ(StatisticsData::GetCurrentGold(), std::numeric_limits<int>::max());
}

TEST_F(BalanceTest, ItemsCountTowardsObtainedOrPurchasedTotals) {
    StatisticsData::AddItem(e_ItemType::Skip, e_ItemGainType::free, 2);
    StatisticsData::AddItem(e_ItemType::Magic, e_ItemGainType::purchase, 3);
    StatisticsData::AddItem(e_ItemType::Hammer, e_ItemGainType::free, 1);
    EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Skip), 2);
    EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Magic), 3);
    EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Hammer), 1);
    EXPECT_EQ(StatisticsData::GetTotalObtainedFreeSkipItem(), 2);
    EXPECT_EQ(StatisticsData::GetTotalObtainedFreeMagicItem(), 0);
    EXPECT_EQ(StatisticsData::GetTotalPurchasedMagicItem(), 3);
    EXPECT_EQ(StatisticsData::GetTotalObtainedFreeHammerItem(), 1);
    // The key names are checked literally because saved games depend on them; under a changed name
    // a player's stored count would no longer be found.
    EXPECT_EQ(m_store.GetInt("SKIP_ITEM_KEY"), 2);
    EXPECT_EQ(m_store.GetInt("TOTAL_PURCHASED_MAGIC_ITEM"), 3);
}

// A set and none have no counter of their own. Adding, using or resetting them must not fall
// through to one of the three real items, and it must not create a key or send an event either.
TEST_F(BalanceTest, AnItemSetOrNoItemChangesNothing) {
    StatisticsData::AddItem(e_ItemType::Item_set, e_ItemGainType::purchase, 5);
    StatisticsData::AddItem(e_ItemType::none, e_ItemGainType::free, 5);
    StatisticsData::UseAnItem(e_ItemType::Item_set);
    StatisticsData::ResetItemCount(e_ItemType::none);
    for (e_ItemType type : {e_ItemType::Skip, e_ItemType::Magic, e_ItemType::Hammer,
                            e_ItemType::Item_set, e_ItemType::none}) {
        EXPECT_EQ(StatisticsData::GetItemCount(type), 0);
    }
    EXPECT_EQ(StatisticsData::GetTotalPurchasedSkipItem(), 0);
    // Checks for the key itself, because the getters return 0 both for a stored 0 and for a key
    // that was never written.
    EXPECT_FALSE(m_store.HasKey("SKIP_ITEM_KEY"));
    EXPECT_FALSE(m_store.HasKey("TOTAL_PURCHASED_SKIP_ITEM"));
    EXPECT_TRUE(Events().empty());
}

TEST_F(BalanceTest, UsingAnItemTakesOneAndReportsIt) {
    StatisticsData::AddItem(e_ItemType::Magic, e_ItemGainType::free, 2);
    StatisticsData::UseAnItem(e_ItemType::Magic);
    EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Magic), 1);
    // Exactly one event after one gain and one use shows that gaining an item is not reported. The
    // assert also protects the indexing below.
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].name, "ITEM_USED");
    EXPECT_EQ(Events()[0].parameter, "Magic");
    EXPECT_EQ(Events()[0].value, platform::AnalyticsValue(std::string("Used")));
    // No hammer was ever added, so this takes the count from 0 to -1 and still sends its event.
    // Callers have to check the stock first.
    StatisticsData::UseAnItem(e_ItemType::Hammer);
    EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Hammer), -1);
    EXPECT_EQ(Events().back().parameter, "Hammer");
    StatisticsData::ResetItemCount(e_ItemType::Hammer);
    EXPECT_EQ(StatisticsData::GetItemCount(e_ItemType::Hammer), 0);
}
