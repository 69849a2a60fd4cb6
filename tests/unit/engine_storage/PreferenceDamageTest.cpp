/*
 * Puts broken, foreign, unreadable or locked files where a preference store expects its SQLite
 * database and checks what opening it does. Most damage cases hand a function that spoils the path
 * to one shared check, which opens the store, looks for the original under a numbered name, writes
 * a value and reads it back after reopening. The other tests cover the choice of that name, files
 * that must stay in place, stores that live in memory and a write that fails. Log lines count as
 * evidence, so capturing is on while a test runs.
 */
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// Binary mode keeps the bytes exactly as given. The stream closes on return, so the content is in
// the file before a store opens it.
void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Both strings have to stand in the same line; two lines with one string each do not count.
bool LogMentions(const std::string& a, const std::string& b) {
    for (const std::string& line : engine::log::Captured()) {
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    }
    return false;
}

// A real store file with enough rows to span many pages, closed cleanly.
void MakeRealStore(const std::string& path) {
    // The store closes when the function returns, which leaves a complete file for the caller to
    // damage.
    PreferenceStore store(path);
    // 2000 values of 100 characters make at least 200,000 bytes, well above the size that the
    // truncation test asks for. The letter follows the index, so key1 holds a hundred times b.
    for (int i = 0; i < 2000; ++i) {
        store.SetString("key" + std::to_string(i),
                        std::string(100, static_cast<char>('a' + i % 26)));
    }
}

class PreferenceDamageTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::log::CaptureForTests(true); }
    void TearDown() override { engine::log::CaptureForTests(false); }

    // Checks what every damaged file must lead to: moved aside intact, logged, a fresh and
    // durable empty store at the same path that keeps what is written next.
    void ExpectMovedAsideAndFresh(const std::function<void(const fs::path&)>& damage) {
        const fs::path path = m_folder.Path() / "prefs.db";
        damage(path);
        // Kind and content are recorded before the store opens, because opening renames whatever
        // is at the path.
        const bool wasDirectory = fs::is_directory(path);
        const std::string before = wasDirectory ? "" : ReadAll(path);
        {
            PreferenceStore store(path.string());
            const std::string moved = path.string() + ".damaged-1";
            EXPECT_EQ(store.MovedAsidePath(), moved);
            EXPECT_TRUE(store.IsDurable());
            // Files built by MakeRealStore contain key1, so its absence shows that the new store
            // took over nothing from the damaged one.
            EXPECT_FALSE(store.HasKey("key1"));
            ASSERT_TRUE(fs::exists(moved));
            if (wasDirectory) {
                EXPECT_TRUE(fs::exists(fs::path(moved) / "keep.txt"));
            } else {
                EXPECT_EQ(ReadAll(moved), before);
            }
            EXPECT_TRUE(LogMentions(path.string(), moved)) << "no log line names both files";
            store.SetInt("after", 9);
        }
        // The first store is closed by now. The second opening must find a sound file, move
        // nothing aside and read the 9 back from disk.
        PreferenceStore reopened(path.string());
        EXPECT_TRUE(reopened.MovedAsidePath().empty());
        EXPECT_EQ(reopened.GetInt("after"), 9);
    }

    // Each test gets its own fixture object and so its own folder, which is why the first free
    // name in the shared check is number 1.
    TempFolder m_folder;
};

TEST_F(PreferenceDamageTest, GarbageBytes) {
    ExpectMovedAsideAndFresh([](const fs::path& path) {
        // The fixed seed gives the same bytes in every run, so a failure can be repeated.
        std::mt19937 gen(3);
        std::string bytes(8192, '\0');
        for (char& c : bytes)
            c = static_cast<char>(gen());
        WriteAll(path, bytes);
    });
}

TEST_F(PreferenceDamageTest, PlainText) {
    ExpectMovedAsideAndFresh(
        [](const fs::path& path) { WriteAll(path, "gold=100\nruby=5\n this is not a database"); });
}

TEST_F(PreferenceDamageTest, TruncatedDatabase) {
    ExpectMovedAsideAndFresh([](const fs::path& path) {
        MakeRealStore(path.string());
        ASSERT_FALSE(fs::exists(path.string() + "-wal"));  // everything is in the main file
        const auto size = fs::file_size(path);
        ASSERT_GT(size, 100000u);
        // The header at the start survives and still describes the full database, while the later
        // pages are gone.
        fs::resize_file(path, size / 2);
    });
}

TEST_F(PreferenceDamageTest, DatabaseCutInsideItsHeader) {
    ExpectMovedAsideAndFresh([](const fs::path& path) {
        MakeRealStore(path.string());
        // An SQLite header is 100 bytes long, so 60 bytes do not even hold that.
        fs::resize_file(path, 60);
    });
}

TEST_F(PreferenceDamageTest, DatabaseWithAForeignTable) {
    ExpectMovedAsideAndFresh([](const fs::path& path) {
        // This is a valid SQLite database, so only the columns of its table show that it does not
        // belong to the store.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE preferences (name TEXT, data BLOB)", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    });
}

TEST_F(PreferenceDamageTest, DirectoryWhereTheFileShouldBe) {
    ExpectMovedAsideAndFresh([](const fs::path& path) {
        fs::create_directory(path);
        WriteAll(path / "keep.txt", "x");
    });
}

TEST_F(PreferenceDamageTest, AnUnreadableFileIsKeptAsItIs) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    const fs::path path = m_folder.Path() / "prefs.db";
    MakeRealStore(path.string());
    // The file is sound but cannot be read, so it must not be treated as damaged. The store works
    // without it and gives a reason for not saving.
    fs::permissions(path, fs::perms::none);
    {
        PreferenceStore store(path.string());
        EXPECT_FALSE(store.IsDurable());
        EXPECT_TRUE(store.MovedAsidePath().empty());
        EXPECT_FALSE(store.NotSavedReason().empty());
        EXPECT_FALSE(fs::exists(path.string() + ".damaged-1"));
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // With access restored, the old value is still there: 1 % 26 is 1, which is the letter b.
    EXPECT_EQ(PreferenceStore(path.string()).GetString("key1"), std::string(100, 'b'));
}

TEST_F(PreferenceDamageTest, EachDamageTakesTheNextFreeName) {
    const fs::path path = m_folder.Path() / "prefs.db";
    WriteAll(path.string() + ".damaged-1", "an older casualty");
    // Number 2 has only a log file, yet it counts as taken. Otherwise the newly moved database
    // would end up next to a log that belongs to another one.
    WriteAll(path.string() + ".damaged-2-wal", "its log");
    WriteAll(path, "garbage one");
    WriteAll(path.string() + "-wal", "garbage log");
    {
        PreferenceStore store(path.string());
        EXPECT_EQ(store.MovedAsidePath(), path.string() + ".damaged-3");
    }
    EXPECT_EQ(ReadAll(path.string() + ".damaged-1"), "an older casualty");
    EXPECT_EQ(ReadAll(path.string() + ".damaged-3"), "garbage one");
    // The log moves together with its database and takes the same number.
    EXPECT_EQ(ReadAll(path.string() + ".damaged-3-wal"), "garbage log");
    WriteAll(path, "garbage two");
    PreferenceStore store(path.string());
    EXPECT_EQ(store.MovedAsidePath(), path.string() + ".damaged-4");
    EXPECT_TRUE(store.IsDurable());
}

TEST_F(PreferenceDamageTest, NoUsableFileFallsBackToMemory) {
    // A plain file where the data folder should be: nothing can be created below it.
    const fs::path blocker = m_folder.Path() / "not-a-folder";
    WriteAll(blocker, "x");
    PreferenceStore store((blocker / "prefs.db").string());
    EXPECT_FALSE(store.IsDurable());
    EXPECT_TRUE(store.MovedAsidePath().empty());
    // The file that blocks the folder is not damage and must be left untouched.
    EXPECT_EQ(ReadAll(blocker), "x");
    EXPECT_TRUE(LogMentions((blocker / "prefs.db").string(), "memory"));
    store.SetInt("k", 4);
    EXPECT_EQ(store.GetInt("k"), 4);
}

TEST_F(PreferenceDamageTest, ASecondCopyOfTheGameLeavesTheFileAlone) {
    const std::string path = (m_folder.Path() / "prefs.db").string();
    {
        PreferenceStore first(path);
        first.SetInt("gold", 70);
        {
            // Opened while the first store still holds the file, which must not be mistaken for
            // damage.
            PreferenceStore second(path);
            EXPECT_FALSE(second.IsDurable());
            EXPECT_TRUE(second.MovedAsidePath().empty());
            EXPECT_FALSE(fs::exists(path + ".damaged-1"));
            EXPECT_TRUE(LogMentions(path, "in use"));
            second.SetInt("gold", 5);  // stays in the second copy's memory
        }
        EXPECT_EQ(first.GetInt("gold"), 70);
        first.SetInt("ruby", 3);
        EXPECT_TRUE(first.IsDurable());
    }
    // Both stores are closed now. The file has 70 and not 5, so the second copy never wrote to it.
    PreferenceStore store(path);
    EXPECT_EQ(store.GetInt("gold"), 70);
    EXPECT_EQ(store.GetInt("ruby"), 3);
}

TEST_F(PreferenceDamageTest, AFailedWriteIsLoggedAndKeptForThisRunOnly) {
    const std::string path = (m_folder.Path() / "prefs.db").string();
    const std::string runaway(17 * 1024 * 1024, 'x');  // longer than any file row may be
    {
        PreferenceStore store(path);
        store.SetString("note", "short");
        EXPECT_NO_THROW(store.SetString("note", runaway));
        EXPECT_TRUE(LogMentions("\"note\"", path));
        // The value that could not be saved is still served for the rest of this run.
        EXPECT_EQ(store.GetString("note"), runaway);
        store.SetInt("after", 1);  // the store goes on working
    }
    PreferenceStore reopened(path);
    // The failed write left the last saved value in the file, and the write after it was stored
    // normally.
    EXPECT_EQ(reopened.GetString("note"), "short");
    EXPECT_EQ(reopened.GetInt("after"), 1);
}

}  // namespace
