// A stored value of the wrong type (a hand-edited store, a value written by another version of
// the game) reads as its default, and the log says so once per key, however often it is read.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameCoreFixture.h"
#include "core/CDefine.h"
#include "core/CPrefs.h"
#include "core/StatisticsData.h"

namespace {

int LinesNaming(const std::string& key) {
    int n = 0;
    for (const std::string& line : engine::log::Captured())
        n += line.find("\"" + key + "\"") != std::string::npos;
    return n;
}

class MistypedPrefsTest : public GameCoreTest {};

TEST_F(MistypedPrefsTest, AValueOfTheWrongTypeReadsAsItsDefaultAndIsLoggedOnce) {
    const struct {
        const char* key;
        std::function<void(engine::PreferenceStore&)> store;
        std::function<int()> read;
        int expected;
    } cases[] = {
        {"MKV7", [](auto& s) { s.SetInt("MKV7", 64); }, [] { return CPrefs::ReturnIndexValue(7); },
         0},
        {CDefine::GAME_PLAYING_STATUS_KEY,
         [](auto& s) { s.SetString(CDefine::GAME_PLAYING_STATUS_KEY, "1"); },
         [] { return CPrefs::Store().GetInt(CDefine::GAME_PLAYING_STATUS_KEY, 0); }, 0},
        {"CASH_GOLD_KEY", [](auto& s) { s.SetString("CASH_GOLD_KEY", "500"); },
         [] { return StatisticsData::GetCurrentGold(); }, 0},
        {CDefine::LAST_MOVE_MERGE_KEY,
         [](auto& s) { s.SetFloat(CDefine::LAST_MOVE_MERGE_KEY, 3.0f); },
         [] { return CPrefs::LoadLastActionedPos(); }, -1},
    };
    for (const auto& c : cases) {
        c.store(m_store);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.read(), c.expected) << c.key;
        EXPECT_EQ(LinesNaming(c.key), 1) << c.key;
    }
    // Once the key is written with its own type the value reads again, and a later wrong type
    // is reported afresh.
    CPrefs::SaveIndexValue(7, "64");
    EXPECT_EQ(CPrefs::ReturnIndexValue(7), 64);
    m_store.SetInt("MKV7", 8);
    EXPECT_EQ(CPrefs::ReturnIndexValue(7), 0);
    EXPECT_EQ(LinesNaming("MKV7"), 2);
}

}  // namespace
