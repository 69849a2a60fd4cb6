// The draw of a brick exponent from the chance table.
#include <gtest/gtest.h>

#include <map>

#include "core/CSVReader.h"
#include "core/GameDataManager.h"
#include "engine/util/Random.h"

namespace {

class BrickChanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_saved = GameDataManager::brickChanceTableList;
        m_savedRead = GameDataManager::b_brickChanceTableRead;
    }
    void TearDown() override {
        GameDataManager::brickChanceTableList = m_saved;
        GameDataManager::b_brickChanceTableRead = m_savedRead;
    }
    static void UseTable(const char* csv) {
        GameDataManager::brickChanceTableList = CSVReader::Parse(csv);
        GameDataManager::b_brickChanceTableRead = true;
    }

  private:
    std::vector<CSVRow> m_saved;
    bool m_savedRead = false;
};

TEST_F(BrickChanceTest, EachDrawFallsInTheRowWhoseShareHoldsIt) {
    UseTable("No,Min_value,Max_value\n1,0,6\n2,6,9\n3,9,10\n");
    struct Case {
        float r;
        int exponent;
    };
    // The lower bound of a share is open, the upper one closed; 0 itself lies in no share.
    const Case cases[] = {{6.0f, 1},   {6.01f, 2}, {10.0f, 3},  {0.0f, 0},
                          {0.001f, 1}, {9.0f, 2},  {9.0001f, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameDataManager::ReturnValueForDraw(c.r), c.exponent) << "r = " << c.r;
    }
}

TEST_F(BrickChanceTest, AFirstMatchingRowWinsAndADrawBeyondEveryRowGivesZero) {
    // Overlapping rows: the earlier one wins; nothing covers (5, 10].
    UseTable("No,Min_value,Max_value\n4,0,5\n7,2,5\n");
    EXPECT_EQ(GameDataManager::ReturnValueForDraw(3.0f), 4);
    EXPECT_EQ(GameDataManager::ReturnValueForDraw(7.5f), 0);
}

TEST_F(BrickChanceTest, RandomDrawsFollowTheSharesOfTheShippedTable) {
    GameDataManager::brickChanceTableList.clear();
    GameDataManager::b_brickChanceTableRead = false;
    GameDataManager::InitBrickGenerationChance();
    ASSERT_FALSE(GameDataManager::brickChanceTableList.empty());

    engine::Random::Seed(7);
    std::map<int, int> seen;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i)
        ++seen[GameDataManager::ReturnRandValue()];
    // Every draw lands in a row of the shipped table (it tiles (0, 10]), and each row's share of
    // the draws is its width over 10.
    EXPECT_EQ(seen.count(0), 0u);
    for (const CSVRow& row : GameDataManager::brickChanceTableList) {
        const double share = (row.GetFloat("Max_value") - row.GetFloat("Min_value")) / 10.0;
        const double got = static_cast<double>(seen[row.GetInt("No")]) / draws;
        EXPECT_NEAR(got, share, 0.015) << "exponent " << row.GetInt("No");
    }
}

}  // namespace
