/*
 * Checks CPrefs against a preference store: what an untouched store reads as, the keys and text
 * that cells, preview queue and last cell are saved under, what clearing resets, and how damaged
 * text or a bad index is treated. Many cases write through CPrefs and read through m_store, or the
 * reverse, so a changed key or format shows even while CPrefs still agrees with itself. They rely
 * on m_store being the installed store, so a test that installs another has to put it back.
 */
#include "core/CPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameCoreFixture.h"
#include "TempFolder.h"
#include "core/CDefine.h"

class CPrefsTest : public GameCoreTest {
  protected:
    void TearDown() override {
        // The size source is static state and would outlive the test that set it.
        // ClearingBeforeTheBoardExistsClearsOnlyTheQueue needs it unset, whatever ran before.
        CPrefs::SetBrickListSizeSource(nullptr);
        GameCoreTest::TearDown();
    }
};

TEST_F(CPrefsTest, AFreshInstallReadsAnEmptyBoardAndNoLastCell) {
    for (int i = 0; i < CDefine::i_sizeOfDefaultList; ++i)
        EXPECT_EQ(CPrefs::ReturnIndexValue(i), 0);
    // Cell 0 is a real cell, so "no last cell" has to read as -1.
    EXPECT_EQ(CPrefs::LoadLastActionedPos(), -1);
    EXPECT_EQ(m_store.GetInt(CDefine::GAME_PLAYING_STATUS_KEY, 0), 0);
    EXPECT_FLOAT_EQ(m_store.GetFloat(CDefine::LAST_BRICK_POS_KEY, CDefine::BRICK_POSITION_DEFAULT),
                    -3.04f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CPrefs::LoadPreviewBrickValueToString(i), "");
        EXPECT_EQ(CPrefs::LoadPreviewBrickValueToInt(i), 0);
    }
    // Reads write nothing: a fresh install stays fresh.
    EXPECT_FALSE(m_store.HasKey("MKV0"));
    EXPECT_FALSE(m_store.HasKey("PVK0"));
}

TEST_F(CPrefsTest, CellsAndQueueAreStoredAsDecimalTextUnderTheirKeys) {
    CPrefs::SaveIndexValue(12, "256");
    CPrefs::SavePreviewBrickValue(0, "16384");
    CPrefs::SavePreviewBrickValue(4, "2");
    CPrefs::SaveLastActionedPos(17);
    EXPECT_EQ(m_store.GetString("MKV12"), "256");
    EXPECT_EQ(m_store.GetString("PVK0"), "16384");
    EXPECT_EQ(m_store.GetString("PVK4"), "2");
    // The last cell is stored as an int, not as text. The default -9 differs from both 17 and -1,
    // so a missing key cannot pass.
    EXPECT_EQ(m_store.GetInt("LAST_MOVE_MERGE_KEY", -9), 17);
    EXPECT_EQ(CPrefs::ReturnIndexValue(12), 256);
    EXPECT_EQ(CPrefs::LoadPreviewBrickValueToInt(0), 16384);
    EXPECT_EQ(CPrefs::LoadPreviewBrickValueToString(4), "2");
    EXPECT_EQ(CPrefs::LoadLastActionedPos(), 17);
}

TEST_F(CPrefsTest, ASavedCellSurvivesARestart) {
    TempFolder folder;
    const std::string file = folder.File("prefs.sqlite");
    {
        // The first store is destroyed at the end of its block, before the second opens the same
        // file, so the 256 read later must come from disk.
        engine::PreferenceStore disk(file);
        engine::PreferenceStore::Install(&disk);
        CPrefs::SaveIndexValue(12, "256");
    }
    {
        engine::PreferenceStore disk(file);
        engine::PreferenceStore::Install(&disk);
        EXPECT_EQ(CPrefs::ReturnIndexValue(12), 256);
        EXPECT_EQ(CPrefs::ReturnIndexValue(11), 0);
    }
    // The disk store has just gone out of scope; without this the installed pointer would dangle.
    engine::PreferenceStore::Install(&m_store);
}

TEST_F(CPrefsTest, RemovingThePreviewsClearsTheQueueOnly) {
    for (int i = 0; i < 5; ++i)
        CPrefs::SavePreviewBrickValue(i, "8");
    CPrefs::SaveIndexValue(3, "64");
    CPrefs::RemovePreviewBrickValue();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_store.GetString(CDefine::PREVIEW_KEYS[i]), "0");
    EXPECT_EQ(CPrefs::ReturnIndexValue(3), 64);
    // MKV0 was never written, so a removal that also zeroed the cells would create it and fail
    // here.
    EXPECT_FALSE(m_store.HasKey("MKV0"));
}

TEST_F(CPrefsTest, ClearingBeforeTheBoardExistsClearsOnlyTheQueue) {
    CPrefs::SaveIndexValue(0, "2");
    CPrefs::SaveIndexValue(34, "4");
    CPrefs::SavePreviewBrickValue(2, "32");
    CPrefs::ClearSavedDataInArray();
    EXPECT_EQ(CPrefs::ReturnIndexValue(0), 2);
    EXPECT_EQ(CPrefs::ReturnIndexValue(34), 4);
    EXPECT_EQ(m_store.GetString("PVK2"), "0");
}

TEST_F(CPrefsTest, ClearingWithTheBoardClearsAsManyCellsAsItHolds) {
    for (int i = 0; i < 35; ++i)
        CPrefs::SaveIndexValue(i, "8");
    CPrefs::SetBrickListSizeSource([] { return 35; });
    CPrefs::ClearSavedDataInArray();
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(m_store.GetString(CDefine::MATRIX_KEYS[i]), "0") << i;

    for (int i = 0; i < 35; ++i)
        CPrefs::SaveIndexValue(i, "8");
    // With a reported size of 10, cells 0 to 9 are cleared and cell 10 keeps its 8, which pins the
    // limit from both sides.
    CPrefs::SetBrickListSizeSource([] { return 10; });
    CPrefs::ClearSavedDataInArray();
    EXPECT_EQ(CPrefs::ReturnIndexValue(9), 0);
    EXPECT_EQ(CPrefs::ReturnIndexValue(10), 8);

    // A size beyond the board never reaches past the 35 keys.
    CPrefs::SetBrickListSizeSource([] { return 1000; });
    CPrefs::ClearSavedDataInArray();
    EXPECT_FALSE(m_store.HasKey("MKV35"));
}

TEST_F(CPrefsTest, DamagedOrOutOfRangeValuesReadAsEmptyInsteadOfFailing) {
    m_store.SetString("MKV5", "garbage");
    m_store.SetString("PVK1", "not a number");
    // Text with a decimal part still counts as a number and gives 256, unlike the two texts above.
    m_store.SetString("PVK2", "256.0");
    EXPECT_EQ(CPrefs::ReturnIndexValue(5), 0);
    EXPECT_TRUE(Logged("MKV5"));
    EXPECT_EQ(CPrefs::LoadPreviewBrickValueToInt(1), 0);
    EXPECT_EQ(CPrefs::LoadPreviewBrickValueToInt(2), 256);
    EXPECT_EQ(CPrefs::ReturnIndexValue(35), 0);
    EXPECT_EQ(CPrefs::ReturnIndexValue(-1), 0);
    CPrefs::SaveIndexValue(35, "2");
    CPrefs::SavePreviewBrickValue(5, "2");
    EXPECT_FALSE(m_store.HasKey("MKV35"));
    EXPECT_FALSE(m_store.HasKey("PVK5"));
}
