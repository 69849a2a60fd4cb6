#include "engine/storage/PreferenceStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

namespace {

using engine::PreferenceStore;

constexpr int kWrites = 100000;

int ValueOf(int i) {
    return i * 7 + 1;
}

// The child writes key after key and reports each completed write; it never returns.
[[noreturn]] void WriteForever(const std::string& path, int reportFd) {
    PreferenceStore store(path);
    if (!store.IsDurable()) _exit(2);
    for (int i = 0; i < kWrites; ++i) {
        store.SetInt("k" + std::to_string(i), ValueOf(i));
        if (i % 3 == 0) store.SetString("s" + std::to_string(i), std::to_string(ValueOf(i)));
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    _exit(0);
}

// Reads one reported index; false when the child has gone.
bool ReadIndex(int fd, int& index) {
    std::size_t got = 0;
    char* out = reinterpret_cast<char*>(&index);
    while (got < sizeof index) {
        const ssize_t n = read(fd, out + got, sizeof index - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Runs `child` (which writes and reports each completed step on the pipe, and never returns) in a
// forked process, lets it report a random number of steps and kills it without warning; it is
// usually in the middle of the next step by then. The longer runs reach the point where the log
// is folded back into the file, so a kill can land there too. Returns the last step reported
// (reports already in the pipe were completed steps too), or `none` when it reported nothing.
int RunAndKill(const std::string& path, void (*child)(const std::string&, int), std::mt19937& gen,
               int none) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    EXPECT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        child(path, fds[1]);
        _exit(4);
    }
    close(fds[1]);
    const int killAfter = std::uniform_int_distribution<int>(1, 3000)(gen);
    int last = none;
    int index = none;
    for (int n = 0; n < killAfter && ReadIndex(fds[0], index); ++n)
        last = index;
    kill(pid, SIGKILL);
    while (ReadIndex(fds[0], index))
        last = index;
    close(fds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
    return last;
}

TEST(PreferenceDurabilityTest, AKilledProcessLosesNoReportedWrite) {
    std::mt19937 gen(20240611);
    for (int round = 0; round < 5; ++round) {
        TempFolder folder;
        const std::string path = folder.File("prefs.db");
        const int last = RunAndKill(path, WriteForever, gen, -1);
        ASSERT_GE(last, 0) << "the child reported no write";

        PreferenceStore store(path);
        ASSERT_TRUE(store.IsDurable());
        ASSERT_TRUE(store.MovedAsidePath().empty()) << "the killed writer left a damaged file";
        for (int i = 0; i <= last; ++i) {
            ASSERT_EQ(store.GetInt("k" + std::to_string(i), -1), ValueOf(i))
                << "round " << round << ", write " << i << " of " << last;
            if (i % 3 == 0) {
                ASSERT_EQ(store.GetString("s" + std::to_string(i)), std::to_string(ValueOf(i)));
            }
        }
        // At most the write in flight may be there as well, and nothing beyond it.
        EXPECT_FALSE(store.HasKey("k" + std::to_string(last + 2)));
    }
}

// The child pays for something in one transaction per round: the balance goes down, the count of
// what it bought goes up, and the round is marked. A kill may land between any two of the sets.
[[noreturn]] void SpendForever(const std::string& path, int reportFd) {
    PreferenceStore store(path);
    if (!store.IsDurable()) _exit(2);
    store.SetInt("gold", kWrites);
    for (int i = 1; i < kWrites; ++i) {
        {
            PreferenceStore::Transaction spend(store);
            store.SetInt("gold", store.GetInt("gold") - 1);
            {
                PreferenceStore::Transaction nested(store);
                store.SetInt("bought", i);
            }
            store.SetString("round", std::to_string(i));
        }
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    _exit(0);
}

TEST(PreferenceDurabilityTest, AKilledTransactionKeepsAllOfItsSetsOrNone) {
    std::mt19937 gen(20261224);
    for (int round = 0; round < 5; ++round) {
        TempFolder folder;
        const std::string path = folder.File("prefs.db");
        const int last = RunAndKill(path, SpendForever, gen, 0);

        PreferenceStore store(path);
        ASSERT_TRUE(store.IsDurable());
        const int bought = store.GetInt("bought");
        EXPECT_GE(bought, last) << "a reported transaction was lost";
        EXPECT_LE(bought, last + 1);
        EXPECT_EQ(store.GetInt("gold"), kWrites - bought) << "paid for " << bought;
        EXPECT_EQ(store.GetString("round", "0"), std::to_string(bought));
    }
}

TEST(PreferenceDurabilityTest, ATransactionScopeIsReadableInsideAndNestsIntoOneCommit) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    {
        PreferenceStore store(path);
        PreferenceStore::Transaction outer(store);
        store.SetInt("a", 1);
        EXPECT_TRUE(store.InTransaction());
        EXPECT_EQ(store.GetInt("a"), 1);
        {
            PreferenceStore::Transaction inner(store);
            store.SetFloat("b", 2.5f);
        }
        EXPECT_TRUE(store.InTransaction()) << "the inner scope ended the outer one";
    }
    PreferenceStore reopened(path);
    EXPECT_FALSE(reopened.InTransaction());
    EXPECT_EQ(reopened.GetInt("a"), 1);
    EXPECT_EQ(reopened.GetFloat("b"), 2.5f);
    // A memory store takes scopes too, and sets go on as before.
    PreferenceStore memory;
    {
        PreferenceStore::Transaction scope(memory);
        memory.SetInt("c", 3);
    }
    EXPECT_EQ(memory.GetInt("c"), 3);
}

}  // namespace
