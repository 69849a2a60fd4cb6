/*
 * Calls the static board model directly and reads the result back from the model, the preference
 * store and the all-time statistics. No frame is run here, so each expectation holds as soon as
 * the call returns. The model's state is static and shared, which is why tests that loop over
 * cases empty the lists or install a new store on each turn. The restart test overwrites the
 * members on purpose, to prove that the getters take their values from the store.
 */
#include <functional>

#include "BoardFixture.h"
#include "core/StatisticsData.h"

// The board model's own rules: landing cells, the pending-move counter, the counters mirrored in
// the store, and clearing the saved game.

using InGameDataTest = BoardTest;

// A cell is row * 5 + column, so column 2 is made of cells 2, 7, 12, 17, 22, 27 and 32, and the
// search runs from 32 back towards 2.
TEST_F(InGameDataTest, AShotLandsInTheFirstEmptyCellFromRowSix) {
    struct Case {
        const char* story;
        std::vector<int> occupied;  // cells of column 2
        int expected;
    };
    const Case cases[] = {
        {"empty column: row 6", {}, 32},
        {"rows 6 to 3 full: row 2", {32, 27, 22, 17}, 12},
        {"only row 0 missing: row 0", {32, 27, 22, 17, 12, 7}, 2},
        {"all seven full: the row-0 cell itself", {32, 27, 22, 17, 12, 7, 2}, 2},
    };
    for (const Case& c : cases) {
        // SetCell only adds to what is there, so each case starts from emptied lists.
        InGameData::InitializeAllLists();
        for (int cell : c.occupied)
            InGameData::SetCell(cell, 2, nullptr);
        InGameData::SetCell(31, 4, nullptr);  // a neighbouring column changes nothing
        // With rows 6 to 3 taken, the search stops at row 2: 2 * 5 + 2 = 12. A full column returns
        // 2, just like a column whose row 0 is free, so the result alone does not tell a caller
        // whether the cell is empty.
        EXPECT_EQ(InGameData::ReturnBrickIndex(2), c.expected) << c.story;
    }
    InGameData::InitializeAllLists();
    EXPECT_EQ(InGameData::ReturnBrickIndex(0), 30);
    EXPECT_EQ(InGameData::ReturnBrickIndex(4), 34);
}

TEST_F(InGameDataTest, PendingMovesNeverGoBelowZero) {
    EXPECT_TRUE(InGameData::GetBrickCanMove());
    // Removing from an empty counter must leave it at 0, and the board must still count as free.
    InGameData::RemoveMovingBrick();
    EXPECT_EQ(InGameData::GetBoolBrickValue(), 0);
    EXPECT_TRUE(InGameData::GetBrickCanMove());
    InGameData::AddMovingBrick();
    InGameData::AddMovingBrick();
    EXPECT_FALSE(InGameData::GetBrickCanMove());
    InGameData::RemoveMovingBrick();
    InGameData::RemoveMovingBrick();
    // A third removal for two additions. If the counter went to -1, the addition below would bring
    // it to 0 and the board would look free while a move is pending.
    InGameData::RemoveMovingBrick();
    EXPECT_EQ(InGameData::GetBoolBrickValue(), 0);
    InGameData::AddMovingBrick();
    EXPECT_EQ(InGameData::GetBoolBrickValue(), 1) << "an extra removal must not be banked";
}

TEST_F(InGameDataTest, BoardQueries) {
    // The answer for an empty board is also a valid cell index, so 0 alone does not prove that a
    // brick lies in cell 0.
    EXPECT_EQ(InGameData::GetLastBrickPositionIndex(), 0) << "empty board";
    InGameData::SetCell(32, 8, nullptr);
    EXPECT_EQ(InGameData::GetLastBrickPositionIndex(), 32);
    EXPECT_EQ(InGameData::GetBrickLevelAtIndex(32), 0) << "a value without a brick has no level";
    Put(27, 1024);
    Put(28, 16);
    // The level is the power of two: 1024 is 2 to the 10th.
    EXPECT_EQ(InGameData::GetBrickLevelAtIndex(27), 10);
    // The lowest occupied index wins, not the latest write: 28 was placed after 27.
    EXPECT_EQ(InGameData::GetLastBrickPositionIndex(), 27);
    EXPECT_EQ(InGameData::GetBrickCountOnLine(5), 2);
    EXPECT_EQ(InGameData::GetBrickCountOnLine(6), 1);
    // This adds up the values, not the levels, and includes the 8 in cell 32 that has no brick.
    EXPECT_EQ(InGameData::GetTotalBrickLevelValue(), 8 + 1024 + 16);
    BrickAtIndex(28)->e_myMovingStatus = e_BrickMoveStatus::WillMoveDown;
    BrickAtIndex(27)->e_myMovingStatus = e_BrickMoveStatus::WillBeMerge;
    EXPECT_EQ(InGameData::ReturnMovableBrickNumber(), 1);
    EXPECT_EQ(InGameData::TurnOffColliderAtIndex(27), ObjectAt(27));
    EXPECT_FALSE(BrickAtIndex(27)->GetGameOverCheckerCollider());
    EXPECT_EQ(InGameData::TurnOffColliderAtIndex(26), nullptr);
}

TEST_F(InGameDataTest, AnIndexOutsideTheBoardIsLoggedAndReadsEmpty) {
    // Seven rows of five make 0 to 34 the valid indexes, so 35 is the first one past the end.
    EXPECT_EQ(InGameData::GetBrickValueAtIndex(35), 0);
    EXPECT_EQ(InGameData::GetBrickObjectAtIndex(-1), nullptr);
    InGameData::SetCell(40, 2, nullptr);
    EXPECT_TRUE(Logged("outside the board"));
    // The fallback text comes back because the rejected write left no key in the store.
    EXPECT_EQ(CPrefs::Store().GetString("MKV40", "none"), "none") << "nothing saved for it";
    EXPECT_EQ(InGameData::GetTotalBrickLevelValue(), 0);
}

TEST_F(InGameDataTest, EndingTheGameClearsTheSavedBoardAndQueue) {
    // Written straight to the store, past the model, so that every one of the 35 saved cells has
    // something to lose.
    for (int k = 0; k < 35; ++k)
        CPrefs::SaveIndexValue(k, "8");
    for (int k = 0; k < 5; ++k)
        CPrefs::SavePreviewBrickValue(k, "4");
    InGameData::SaveGameStatus(e_GameStatus::isPlaying);
    EXPECT_EQ(Store().GetInt("GAME_PLAYING_STATUS"), 1);
    EXPECT_EQ(CPrefs::ReturnIndexValue(3), 8) << "playing keeps the saved board";

    InGameData::SaveInGameData(e_GameStatus::isEnded, -3.5f);
    // The fallback of -1 tells a stored 0 apart from a key that is missing.
    EXPECT_EQ(Store().GetInt("GAME_PLAYING_STATUS", -1), 0);
    // Cleared cells keep their key and hold the text 0; they are not deleted.
    for (int k = 0; k < 35; ++k)
        EXPECT_EQ(Store().GetString(CDefine::MATRIX_KEYS[k]), "0") << k;
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(Store().GetString(CDefine::PREVIEW_KEYS[k]), "0") << k;
    EXPECT_EQ(InGameData::GetGameStats(), e_GameStatus::isEnded);
}

TEST_F(InGameDataTest, MirroredCountersSurviveARestartAndDefaultWhenNeverWritten) {
    // Each row names a store key, how to read and change its counter, and the readings expected
    // before and after. The integer getters are converted to float so that one comparison serves
    // all rows.
    struct Counter {
        const char* key;
        std::function<float()> read;
        std::function<void()> change;
        float neverWritten;
        float afterChange;
    };
    // AddCurrentBrickMergeValue serves two rows because a call adds its argument to the value and
    // one to the count: 16 and 8 give a value of 24, while a single call gives a count of 1.
    const Counter counters[] = {
        {"BRICK_SHOOT_COUNT", [] { return float(InGameData::GetBrickShootCount()); },
         [] {
             InGameData::AddBrickShootCount();
             InGameData::AddBrickShootCount();
         },
         0, 2},
        {"INGAME_HIGHEST_COMBO", [] { return float(InGameData::GetInGameHighestCombo()); },
         [] { InGameData::SetInGameHighestComboCount(3); }, 0, 3},
        {"INGAME_BRICK_MERGE_VALUE", [] { return InGameData::GetCurrentBrickMergeValue(); },
         [] {
             InGameData::AddCurrentBrickMergeValue(16);
             InGameData::AddCurrentBrickMergeValue(8);
         },
         0, 24},
        {"INGAME_BRICK_MERGE_COUNT", [] { return float(InGameData::GetInGameBrickMergeCount()); },
         [] { InGameData::AddCurrentBrickMergeValue(4); }, 0, 1},
        {"INGAME_PLAY_TIME", [] { return float(InGameData::GetCurrentGamePlayTime()); },
         [] {
             for (int k = 0; k < 5; ++k)
                 InGameData::AddCurrentGamePlaySecond();
         },
         0, 5},
        {"LAST_BRICK_POS_KEY", [] { return InGameData::LoadPlayingGameBrickPosition(); },
         [] { InGameData::SavePlayingGameBrickPosition(-3.6f); }, -3.04f, -3.6f},
        {"INGAME_CONTINUE_COUNT_KEY", [] { return float(InGameData::InGameContinuable()); },
         [] { InGameData::SetContinueGameImpossible(); }, 0, 1},
    };
    for (const Counter& c : counters) {
        // The store lives for one turn of the loop only, so the fixture's own store has to be
        // installed again after the loop, before anything else touches the counters.
        engine::PreferenceStore fresh;
        engine::PreferenceStore::Install(&fresh);
        EXPECT_FALSE(fresh.HasKey(c.key)) << c.key;
        // From the second turn on, members may still hold the 77 set below, so this also shows
        // that a missing key gives the default and not the old member.
        EXPECT_FLOAT_EQ(c.read(), c.neverWritten) << c.key;
        c.change();
        // A restart: the members are gone, only the store remains.
        InGameData::i_shootCount = InGameData::i_highestCombo = InGameData::i_currentPlaySecond =
            77;
        InGameData::i_inGameBrickMergeCount = InGameData::i_inGameContinuable = 77;
        InGameData::f_inGameBrickMergeValue = InGameData::f_brickBoardPositionY = 77.0f;
        // 77 matches no expected value in the table, so a getter that answered from its member
        // would fail here.
        EXPECT_FLOAT_EQ(c.read(), c.afterChange) << c.key;
        EXPECT_TRUE(fresh.HasKey(c.key)) << c.key;
    }
    engine::PreferenceStore::Install(&Store());
    InGameData::AddCurrentBrickMergeValue(16);
    EXPECT_FLOAT_EQ(Store().GetFloat("INGAME_BRICK_MERGE_VALUE"), 16.0f) << "stored as a float";
    // The stored flag runs opposite to its name: making a continue impossible sets it to 1, and a
    // value never written reads 0.
    InGameData::SetContinueGameImpossible();
    EXPECT_FALSE(InGameData::GetContinuePossiblity());
    InGameData::SetContinueGamePossible();
    EXPECT_TRUE(InGameData::GetContinuePossiblity());
}

TEST_F(InGameDataTest, CountersFeedTheAllTimeStatistics) {
    InGameData::AddBrickShootCount();
    InGameData::AddCurrentBrickMergeValue(64);
    InGameData::AddCurrentGamePlaySecond();
    EXPECT_FLOAT_EQ(StatisticsData::GetTotalShootBrickCount(), 1.0f);
    EXPECT_FLOAT_EQ(StatisticsData::GetTotalBrickMergeValue(), 64.0f);
    EXPECT_EQ(StatisticsData::GetTotalPlaySeconds(), 1);

    StatisticsData::SetHighestComboCount(4);
    // The game's own highest combo and the all-time record are kept apart: 3 is new for this game
    // but below the record of 4, while the 6 further down raises both.
    InGameData::SetInGameHighestComboCount(3);
    EXPECT_EQ(InGameData::GetInGameHighestCombo(), 3);
    EXPECT_EQ(StatisticsData::GetHighestComboCount(), 4) << "a lower combo leaves the record";
    InGameData::SetInGameHighestComboCount(6);
    EXPECT_EQ(StatisticsData::GetHighestComboCount(), 6);

    InGameData::ResetGameResultData();
    EXPECT_EQ(InGameData::GetBrickShootCount(), 0);
    EXPECT_EQ(InGameData::GetInGameHighestCombo(), 0);
    EXPECT_FLOAT_EQ(InGameData::GetCurrentBrickMergeValue(), 0.0f);
    EXPECT_EQ(InGameData::GetInGameBrickMergeCount(), 0);
    EXPECT_EQ(InGameData::GetCurrentGamePlayTime(), 0);
    EXPECT_EQ(StatisticsData::GetTotalShootBrickCount(), 1.0f) << "all-time totals stay";
}
