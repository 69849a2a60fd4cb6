/*
 * Checks when a store built with NewFile::WhenAsked makes its file and what that file then holds.
 * Each test sets values around a CreateFile call and judges by the file's presence, the values
 * read back or the commit listener's count. The cases differ in what is at the path: nothing, a
 * file older than the store, or one another store made while this one waited.
 */
#include "engine/storage/PreferenceStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using engine::PreferenceStore;
using NewFile = PreferenceStore::NewFile;

// A store told to put off a new file plays from memory until asked, then writes everything set
// meanwhile in one commit; a store with a file to read never waits.
class PreferenceNewFileTest : public ::testing::Test {
  protected:
    std::string Path() const { return m_folder.File("prefs.sqlite"); }
    // GoogleTest builds a new fixture for each test, so no test finds a file left by another.
    TempFolder m_folder;
};

TEST_F(PreferenceNewFileTest, APutOffFileIsMadeWhenAskedWithEverySetMeanwhileInOneCommit) {
    {
        PreferenceStore store(Path(), NewFile::WhenAsked);
        int commits = 0;
        store.SetCommitListener([&] { ++commits; });
        EXPECT_TRUE(store.FileIsPutOff());
        EXPECT_FALSE(store.IsDurable());
        EXPECT_TRUE(store.NotSavedReason().empty()) << "nothing is wrong with a file put off";

        store.SetInt("gold", 10);
        {
            PreferenceStore::Transaction buy(store);
            store.SetInt("gold", 5);
            store.SetInt("hammer", 1);
        }
        store.SetString("name", "a");
        EXPECT_EQ(store.GetInt("gold"), 5);
        EXPECT_EQ(commits, 0) << "nothing reached a file yet";
        EXPECT_FALSE(std::filesystem::exists(Path()));

        store.CreateFile();
        EXPECT_TRUE(std::filesystem::exists(Path()));
        EXPECT_FALSE(store.FileIsPutOff());
        EXPECT_TRUE(store.IsDurable());
        EXPECT_EQ(commits, 1) << "the values set meanwhile commit together";
        EXPECT_EQ(store.GetInt("gold"), 5);

        store.CreateFile();
        EXPECT_EQ(commits, 1) << "a second ask has nothing to do";
        store.SetInt("gold", 6);
        EXPECT_EQ(commits, 2) << "later sets commit one by one as in any store";
    }
    // The first store has been destroyed by now, so these values can only come from the file; gold
    // is 6 from the set after CreateFile, not 5.
    PreferenceStore reopened(Path());
    EXPECT_EQ(reopened.GetInt("gold"), 6);
    EXPECT_EQ(reopened.GetInt("hammer"), 1);
    EXPECT_EQ(reopened.GetString("name"), "a");
}

TEST_F(PreferenceNewFileTest, AStoreWithNothingSetStillMakesItsFileWhenAsked) {
    PreferenceStore store(Path(), NewFile::WhenAsked);
    int commits = 0;
    store.SetCommitListener([&] { ++commits; });
    store.CreateFile();
    EXPECT_TRUE(std::filesystem::exists(Path()));
    EXPECT_TRUE(store.IsDurable());
    // With no values to write the listener stays silent, so a count of 0 does not mean that there
    // is no file.
    EXPECT_EQ(commits, 0);
}

TEST_F(PreferenceNewFileTest, AnExistingFileIsOpenedAtOnceEvenWhenNewFilesArePutOff) {
    // The temporary store is destroyed at the end of this statement, before the next one opens the
    // same path.
    PreferenceStore(Path()).SetInt("gold", 42);
    PreferenceStore store(Path(), NewFile::WhenAsked);
    EXPECT_FALSE(store.FileIsPutOff());
    EXPECT_TRUE(store.IsDurable());
    EXPECT_EQ(store.GetInt("gold"), 42);
}

TEST_F(PreferenceNewFileTest, AFileMadeMeanwhileIsReadAndTheSetsMeanwhileWin) {
    // This store must be built before the other one makes the file, or it would open that file at
    // once and put nothing off.
    PreferenceStore late(Path(), NewFile::WhenAsked);
    late.SetInt("shared", 2);
    late.SetInt("mine", 1);
    {
        PreferenceStore other(Path());
        other.SetInt("shared", 9);
        other.SetInt("theirs", 5);
    }
    late.CreateFile();
    // The waiting store's 2 replaces the 9 in the file, though the 9 was set later; theirs, which
    // it never set, is read as 5.
    EXPECT_EQ(late.GetInt("shared"), 2);
    EXPECT_EQ(late.GetInt("theirs"), 5);
    EXPECT_EQ(late.GetInt("mine"), 1);
}

}  // namespace
