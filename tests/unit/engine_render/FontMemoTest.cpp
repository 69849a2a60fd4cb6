// The font library remembers fontconfig's answers in the cache folder and trusts one only while
// its file is unchanged; substitutes and unreadable lines are never taken from it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/text/FontLibrary.h"

namespace {

namespace fs = std::filesystem;
using engine::FontLibrary;

class FontMemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) m_old = old;
        m_root = fs::temp_directory_path() / ("quill-font-memo-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        setenv("XDG_CACHE_HOME", m_root.c_str(), 1);
        // What fontconfig itself answers, found with no memo to read.
        m_regular = FontLibrary().Find(FontLibrary::kDefaultFamily, false).path;
        m_bold = FontLibrary().Find(FontLibrary::kDefaultFamily, true).path;
        ASSERT_FALSE(m_regular.empty());
        ASSERT_NE(m_regular, m_bold);
    }
    void TearDown() override {
        if (m_old.empty()) {
            unsetenv("XDG_CACHE_HOME");
        } else {
            setenv("XDG_CACHE_HOME", m_old.c_str(), 1);
        }
        fs::remove_all(m_root);
    }
    fs::path Memo() const { return m_root / "quillmere" / "fonts.tsv"; }
    std::string ReadMemo() const {
        std::ifstream in(Memo());
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // A memo line for the regular style that names `path`, stamped as it is, or off by one.
    static std::string Line(const std::string& path, bool stale) {
        const auto size = fs::file_size(path);
        const auto modified = fs::last_write_time(path).time_since_epoch().count();
        return std::string(FontLibrary::kDefaultFamily) + "\t0\t" + path + "\t1\t" +
               std::to_string(size) + "\t" + std::to_string(modified + (stale ? 1 : 0)) + "\n";
    }
    void WriteMemo(const std::string& text) const {
        fs::create_directories(Memo().parent_path());
        std::ofstream(Memo(), std::ios::trunc) << text;
    }

    std::string m_old, m_regular, m_bold;
    fs::path m_root;
};

TEST_F(FontMemoTest, AnswersAreRememberedAndTrustedWhileTheFileIsUnchanged) {
    // Both lookups of the set-up were remembered, and a new library reads them back.
    const std::string memo = ReadMemo();
    EXPECT_NE(memo.find(m_regular), std::string::npos);
    EXPECT_NE(memo.find(m_bold), std::string::npos);
    EXPECT_EQ(FontLibrary().Find(FontLibrary::kDefaultFamily, false).path, m_regular);

    // The memo is read, not fontconfig: a line naming another file is believed...
    WriteMemo(Line(m_bold, false));
    const engine::FontFace believed = FontLibrary().Find(FontLibrary::kDefaultFamily, false);
    EXPECT_EQ(believed.path, m_bold);
    EXPECT_TRUE(believed.bold);
    EXPECT_TRUE(believed.exactFamily);
    // ...but not once the file's stamp differs: fontconfig answers and the memo is mended.
    WriteMemo(Line(m_bold, true));
    EXPECT_EQ(FontLibrary().Find(FontLibrary::kDefaultFamily, false).path, m_regular);
    EXPECT_EQ(ReadMemo().find(m_bold), std::string::npos);
    EXPECT_NE(ReadMemo().find(m_regular), std::string::npos);
}

TEST_F(FontMemoTest, UnreadableLinesAndMissingFilesAreIgnored) {
    const struct {
        const char* name;
        std::string memo;
    } cases[] = {
        {"garbage", "not a memo line at all\n\t\t\t\n"},
        {"bad numbers",
         std::string(FontLibrary::kDefaultFamily) + "\t0\t" + m_bold + "\t1\tx\t1\n"},
        {"bad flags", std::string(FontLibrary::kDefaultFamily) + "\t7\t" + m_bold + "\t1\t1\t1\n"},
        {"missing file",
         std::string(FontLibrary::kDefaultFamily) + "\t0\t/no/such/font.otf\t0\t1\t1\n"},
        {"truncated", Line(m_bold, false).substr(0, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMemo(c.memo);
        EXPECT_EQ(FontLibrary().Find(FontLibrary::kDefaultFamily, false).path, m_regular);
    }
    // A good line after a bad one still counts.
    WriteMemo("broken\n" + Line(m_bold, false));
    EXPECT_EQ(FontLibrary().Find(FontLibrary::kDefaultFamily, false).path, m_bold);
}

TEST_F(FontMemoTest, ASubstituteIsNotRemembered) {
    const engine::FontFace substitute = FontLibrary().Find("No Such Family Anywhere", false);
    EXPECT_FALSE(substitute.exactFamily);
    EXPECT_EQ(ReadMemo().find("No Such Family Anywhere"), std::string::npos);
}

}  // namespace
