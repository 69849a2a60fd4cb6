// stamp_tables: the build stamps the digest of its tables only when they pass the game's own
// check, so a start never skips the check for tables that would fail it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "core/TableDigest.h"
#include "engine/storage/Resources.h"

namespace {

namespace fs = std::filesystem;

class StampTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_folder = m_temp.Path();
        fs::create_directories(m_folder / "assets");
        fs::copy(fs::path(m_shipped) / "tables", m_folder / "assets" / "tables");
    }
    void TearDown() override { engine::Resources::SetRoot(m_shipped); }
    int Stamp() {
        const std::string command = std::string(QUILL_STAMP_TABLES) + " " +
                                    (m_folder / "assets").string() + " " + Out().string() +
                                    " > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path Out() const { return m_folder / "tables.digest"; }

    const std::string m_shipped = engine::Resources::Root();
    TempFolder m_temp;
    fs::path m_folder;
};

TEST_F(StampTablesTest, SoundTablesGetTheDigestTheGameComputesAndBrokenOnesNone) {
    ASSERT_EQ(Stamp(), 0);
    std::string written;
    std::ifstream(Out()) >> written;
    engine::Resources::SetRoot((m_folder / "assets").string());
    EXPECT_EQ(written, tablecheck::GameTablesDigest());

    fs::remove(Out());
    std::ofstream(m_folder / "assets" / "tables" / "Brick_Chance_Table.csv", std::ios::app)
        << "not,a,row,of,numbers\n";
    EXPECT_EQ(Stamp(), 1);
    EXPECT_FALSE(fs::exists(Out()));
}

}  // namespace
