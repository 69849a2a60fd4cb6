/*
 * Checks that a PreferenceStore gives back values with their type and exact content, and falls
 * back to the caller's default for a key that is absent or holds another type. The restart tests
 * write through one store inside a block, let the end of the block destroy it, and read through a
 * second store on the same path, so a value that lived only in memory would not pass. Other tests
 * cover a store without a path, a missing data folder and the pointer registered by Install.
 */
#include "engine/storage/PreferenceStore.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

using engine::PreferenceStore;

// Copies the float's bytes into an integer so that a comparison sees the exact pattern. Comparing
// with == would accept 0.0f in place of -0.0f.
std::uint32_t Bits(float f) {
    std::uint32_t b = 0;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Runs each check on a file store, again after reopening it, and on a memory store.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    // Uses the same path on each call, so a second Open in a test reads what the first store left
    // on disk. Tests that reopen let the earlier store go out of scope first.
    std::unique_ptr<PreferenceStore> Open() {
        return std::make_unique<PreferenceStore>(m_folder.File("prefs.db"));
    }
    TempFolder m_folder;
};

TEST_F(PreferenceStoreTest, NeverWrittenKeysReadAsTheDefault) {
    auto store = Open();
    EXPECT_TRUE(store->IsDurable());
    EXPECT_TRUE(store->MovedAsidePath().empty());
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", -1), -1);
    EXPECT_EQ(store->GetFloat("missing", -3.04f), -3.04f);
    EXPECT_EQ(store->GetString("missing", "1900/01/01 00:00:01"), "1900/01/01 00:00:01");
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_FALSE(store->Get("missing").has_value());
}

TEST_F(PreferenceStoreTest, ValuesKeepTheirTypeAcrossARestart) {
    {
        auto store = Open();
        store->SetInt("gold", 1500);
        store->SetInt("neg", std::numeric_limits<int>::min());
        store->SetFloat("y", -3.04f);
        store->SetString("MKV12", "256");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("gold"), 1500);
    EXPECT_EQ(store->GetInt("neg"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetFloat("y"), -3.04f);
    EXPECT_EQ(store->GetString("MKV12", "0"), "256");
    EXPECT_EQ(store->Get("gold"), PreferenceStore::Value(1500));
    EXPECT_EQ(store->Get("y"), PreferenceStore::Value(-3.04f));
    EXPECT_EQ(store->Get("MKV12"), PreferenceStore::Value(std::string("256")));
}

TEST_F(PreferenceStoreTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    auto store = Open();
    store->SetInt("i", 7);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "12");
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1);  // no parsing of texts behind the caller's back
    EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
    EXPECT_TRUE(store->HasKey("s"));
}

TEST_F(PreferenceStoreTest, ASetReplacesTheTypeToo) {
    {
        auto store = Open();
        store->SetInt("k", 5);
        store->SetString("k", "five");
        EXPECT_EQ(store->GetInt("k", -1), -1);
        EXPECT_EQ(store->GetString("k"), "five");
        store->SetFloat("k", 5.5f);
    }
    auto store = Open();
    EXPECT_EQ(store->Get("k"), PreferenceStore::Value(5.5f));
    EXPECT_EQ(store->GetString("k", "none"), "none");
}

TEST_F(PreferenceStoreTest, FloatsRoundTripBitForBit) {
    // 16777217 is one more than 2 to the 24th, which a float cannot hold; the literal is already
    // rounded to 16777216 before it is stored, and that rounded value must return.
    const float values[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            16777217.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        auto store = Open();
        for (std::size_t i = 0; i < std::size(values); ++i)
            store->SetFloat(std::to_string(i), values[i]);
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    auto store = Open();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        // 99.0f is not among the values, so a key that was lost or stored under another type shows
        // up as a mismatch.
        EXPECT_EQ(Bits(store->GetFloat(std::to_string(i), 99.0f)), Bits(values[i])) << values[i];
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.0f)));
}

TEST_F(PreferenceStoreTest, TextsAndKeysAreStoredAsGiven) {
    const std::string hostile = "x'); DROP TABLE preferences; --";
    // The NUL entry gives its length, 3 + 1 + 6 = 10, because building the string from the bare
    // literal would stop at the NUL and leave just "nul".
    const std::string texts[] = {"",         "도시 건설",
                                 "ブロック", "emoji \xF0\x9F\xA7\xB1",
                                 "a\"b'c;d", std::string("nul\0inside", 10),
                                 hostile};
    {
        auto store = Open();
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            store->SetString("text" + std::to_string(i), texts[i]);
            store->SetInt(texts[i], static_cast<int>(i));  // the same texts as keys
        }
    }
    auto store = Open();
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(store->GetString("text" + std::to_string(i), "absent"), texts[i]) << i;
        EXPECT_EQ(store->GetInt(texts[i], -1), static_cast<int>(i)) << i;
    }
    // The key that looks like SQL neither ran nor clashed with "x".
    EXPECT_FALSE(store->HasKey("x"));
    // The hostile text is the last of seven, so the loop stored index 6 under it.
    EXPECT_EQ(store->GetInt(hostile, -1), 6);
}

TEST_F(PreferenceStoreTest, MemoryStoreWorksButIsNotDurable) {
    PreferenceStore store;
    EXPECT_FALSE(store.IsDurable());
    store.SetInt("a", 3);
    store.SetString("a", "b");
    EXPECT_EQ(store.GetString("a"), "b");
    EXPECT_EQ(store.GetInt("a", -1), -1);
}

TEST_F(PreferenceStoreTest, AMissingDataFolderIsCreated) {
    // Neither "deep" nor "er" exists yet, so two levels have to be made before the database file
    // can be.
    const std::string path = (m_folder.Path() / "deep" / "er" / "prefs.db").string();
    {
        PreferenceStore store(path);
        EXPECT_TRUE(store.IsDurable());
        store.SetInt("k", 1);
    }
    PreferenceStore store(path);
    EXPECT_EQ(store.GetInt("k"), 1);
}

TEST_F(PreferenceStoreTest, InstalledStoreIsForgottenWhenDestroyed) {
    {
        // The store lives in an inner block so that its destructor runs before the last check,
        // which expects the registered pointer to be cleared by then.
        PreferenceStore store;
        PreferenceStore::Install(&store);
        EXPECT_EQ(PreferenceStore::Installed(), &store);
    }
    EXPECT_EQ(PreferenceStore::Installed(), nullptr);
}

}  // namespace
