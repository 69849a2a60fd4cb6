// A sound store that may not be written (a read-only file, a read-only folder, an immutable
// file) is played from as it is: its values read back, nothing renames or overwrites it, and the
// store says once that this run saves nothing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "TempFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/util/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

int CountLogLines(const std::string& text) {
    int n = 0;
    for (const std::string& line : engine::log::Captured())
        n += line.find(text) != std::string::npos;
    return n;
}

// Sets or clears the immutable flag; false where the file system or our rights do not allow it.
bool SetImmutable(const fs::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Runs `body` in a child process without the rights of root (permissions do not stop root),
// and returns what it reported wrong; empty when every check held.
std::string RunUnprivileged(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        std::string failures;
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            failures = "cannot drop root";
        } else {
            failures = body();
        }
        if (write(pipeFds[1], failures.data(), failures.size()) < 0) _exit(2);
        _exit(0);
    }
    close(pipeFds[1]);
    std::string out;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (the child did not finish)";
    return out;
}

class PreferenceReadOnlyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::log::CaptureForTests(true);
        // The unprivileged child must reach the folder.
        fs::permissions(m_folder.Path(), fs::perms::all);
        PreferenceStore store(path.string());
        store.SetInt("CASH_GOLD_KEY", 500);
        store.SetString("MKV3", "64");
    }
    void TearDown() override {
        SetImmutable(path, false);
        fs::permissions(m_folder.Path(), fs::perms::all);
        engine::log::CaptureForTests(false);
    }

    // What a store on the read-only file must do, as failures in words (empty: all held).
    static std::string CheckPlaysFromStoredValues(const fs::path& file) {
        std::string failures;
        auto check = [&failures](bool ok, const char* what) {
            if (!ok) failures += std::string(what) + "; ";
        };
        const std::string before = ReadAll(file);
        {
            PreferenceStore store(file.string());
            check(store.GetInt("CASH_GOLD_KEY") == 500, "the stored gold reads back");
            check(store.GetString("MKV3") == "64", "the stored cell reads back");
            check(!store.IsDurable(), "nothing is saved");
            check(store.MovedAsidePath().empty(), "nothing is moved aside");
            check(store.NotSavedReason().find("cannot be written") != std::string::npos,
                  "the reason tells the player");
            store.SetInt("CASH_GOLD_KEY", 0);
            store.SetInt("CASH_GOLD_KEY", 7);
            check(store.GetInt("CASH_GOLD_KEY") == 7, "this run keeps its values in memory");
            {
                PreferenceStore::Transaction scope(store);
                store.SetInt("CASH_RUBY_KEY", 3);
            }
            check(store.GetInt("CASH_RUBY_KEY") == 3, "a transaction works in memory");
        }
        check(ReadAll(file) == before, "the file is untouched");
        check(!fs::exists(file.string() + ".damaged-1"), "no damaged copy exists");
        return failures;
    }

    TempFolder m_folder;
    fs::path path = m_folder.Path() / "prefs.sqlite";
};

TEST_F(PreferenceReadOnlyTest, AReadOnlyFileIsPlayedFromAndNeverRenamed) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(RunUnprivileged([this] { return CheckPlaysFromStoredValues(path); }), "");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    PreferenceStore store(path.string());
    EXPECT_EQ(store.GetInt("CASH_GOLD_KEY"), 500);
    EXPECT_TRUE(store.IsDurable());
}

TEST_F(PreferenceReadOnlyTest, AFileInAReadOnlyFolderIsPlayedFromAndNeverRenamed) {
    fs::permissions(path, fs::perms::all);
    fs::permissions(m_folder.Path(), fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    EXPECT_EQ(RunUnprivileged([this] { return CheckPlaysFromStoredValues(path); }), "");
}

TEST_F(PreferenceReadOnlyTest, AnImmutableFileIsPlayedFromAndSaidSoOnce) {
    if (!SetImmutable(path, true)) GTEST_SKIP() << "no immutable flag on this file system";
    EXPECT_EQ(CheckPlaysFromStoredValues(path), "");
    // One line says so, however many sets follow.
    EXPECT_EQ(CountLogLines("cannot be written"), 1);
    ASSERT_TRUE(SetImmutable(path, false));
    PreferenceStore store(path.string());
    EXPECT_EQ(store.GetInt("CASH_GOLD_KEY"), 500);
    EXPECT_TRUE(store.NotSavedReason().empty());
}

}  // namespace
