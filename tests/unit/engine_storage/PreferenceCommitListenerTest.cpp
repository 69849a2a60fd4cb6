#include "engine/storage/PreferenceStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::PreferenceStore;

// The listener is what copies a store living in memory (the browser's) to lasting storage, so
// it must hear of every commit and of nothing that has not committed yet.
TEST(PreferenceCommitListenerTest, HearsEachSingleSetAndEachOutermostScopeOnce) {
    TempFolder folder;
    PreferenceStore store(folder.File("prefs.sqlite"));
    ASSERT_TRUE(store.IsDurable());
    int commits = 0;
    store.SetCommitListener([&] { ++commits; });

    store.SetInt("gold", 10);
    store.SetString("name", "a");
    EXPECT_EQ(commits, 2) << "a set outside a scope is its own commit";

    {
        PreferenceStore::Transaction buy(store);
        store.SetInt("gold", 5);
        {
            PreferenceStore::Transaction nested(store);
            store.SetInt("hammer", 1);
        }
        store.SetFloat("volume", 0.5f);
        EXPECT_EQ(commits, 2) << "nothing inside the scope has committed yet";
    }
    EXPECT_EQ(commits, 3) << "the scope commits once, when the outermost one ends";

    store.SetCommitListener({});
    store.SetInt("gold", 6);
    EXPECT_EQ(commits, 3);
}

TEST(PreferenceCommitListenerTest, AStoreInMemoryCommitsNothing) {
    PreferenceStore memory;
    int commits = 0;
    memory.SetCommitListener([&] { ++commits; });
    memory.SetInt("gold", 1);
    {
        PreferenceStore::Transaction scope(memory);
        memory.SetInt("gold", 2);
    }
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(memory.GetInt("gold"), 2);
}

}  // namespace
