/*
 * Checks the table reader from the bottom up: splitting text into lines and fields, turning a
 * piece into a typed cell, building rows under a header, and reading a named table from the
 * resource folder. The two splitters are compared with a plain regular-expression split that uses
 * the reader's own SPLIT_RE and LINE_SPLIT_RE, so those expressions are the reference, and editing
 * one moves the expected result with it. Most cases work on text in memory; the CSVReaderFiles
 * cases read from a temporary resource root.
 */
#include "core/CSVReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "GameCoreFixture.h"
#include "TempFolder.h"
#include "engine/storage/Resources.h"

namespace {

// A regular-expression split as the table format defines it: the text between matches, with
// empty pieces kept at both ends (std::sregex_token_iterator drops a trailing empty one, so it is
// not used here).
std::vector<std::string> RegexSplit(const std::string& text, const std::regex& re) {
    std::vector<std::string> out;
    // Holds the end of the previous match. Splitting "a," on a plain comma matches at 1: "a" is
    // added, this becomes 2, and the tail added after the loop is the empty piece.
    std::size_t last = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        std::size_t at = static_cast<std::size_t>(it->position());
        out.push_back(text.substr(last, at - last));
        last = at + static_cast<std::size_t>(it->length());
    }
    // Runs without any match too, so the result holds at least one piece: "" gives one empty
    // string, not an empty list.
    out.push_back(text.substr(last));
    return out;
}

// Copies the views into strings so that both sides of a comparison have the same type. The text
// behind the views must still be alive when this is called.
std::vector<std::string> Strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}

const std::regex& SplitRe() {
    // Built on first use and then kept, because compiling a std::regex is slow and the random test
    // alone splits 3000 lines with it. The match iterators also refer to the regex, so it must
    // outlive them.
    static const std::regex re(CSVReader::SPLIT_RE);
    return re;
}

const std::regex& LineSplitRe() {
    static const std::regex re(CSVReader::LINE_SPLIT_RE);
    return re;
}

// Lines chosen to catch a splitter that counts quotes from the wrong end, forgets unbalanced
// quotes, drops empty pieces or stops at the first quoted field.
const std::vector<std::string> kTrickyLines = {
    "",
    "a",
    "a,b,c",
    ",",
    ",,",
    "a,",
    ",a",
    "a,\"b,c\",d",
    "\"a,b\"",
    "\",\"",
    "\"\",\"\"",
    "x,\"a,b\",\"c,d\",y",
    "a,\"b\"\"c\",d",
    "\"a\"\"b,c\"",
    "a,b\"c,d",
    "\"unbalanced,quote",
    "unbalanced\",quote,end",
    "a,\"b,\"c\",d\"",
    "\"\"\"\",\"\"\",\"",
    "a , b , \" c , d \" , e",
    "one</ br>two,a</ comma>b,\"x</ comma>y\"",
    "back\\slash,\"quo\\\"ted\",\\",
    "한국어,\"日本語,テキスト\",English",
    "\"lead,only",
    "trail,only\"",
    "\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\"",
    ",,,\",\",,,",
};

}  // namespace

TEST(CSVReaderSplit, SplitsTrickyLinesExactlyLikeTheExpression) {
    for (const std::string& line : kTrickyLines) {
        EXPECT_EQ(Strings(CSVReader::SplitFields(line)), RegexSplit(line, SplitRe()))
            << "line: " << line;
    }
}

TEST(CSVReaderSplit, SplitsRandomLinesOfCommasQuotesAndTextLikeTheExpression) {
    // Short lines over the characters that matter; a fixed seed keeps the run repeatable.
    const std::string alphabet = ",\"a \\";
    // The standard fixes this generator's sequence but not how the distributions map it, so a
    // failing line is sure to come back only with the same standard library.
    std::mt19937 gen(20240309);
    std::uniform_int_distribution<int> length(0, 14);
    // Both bounds are inclusive, hence the minus 1: five characters give picks from 0 to 4.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    for (int n = 0; n < 3000; ++n) {
        std::string line;
        int len = length(gen);
        for (int i = 0; i < len; ++i)
            line.push_back(alphabet[static_cast<std::size_t>(pick(gen))]);
        // An ASSERT ends the test at the first mismatch, so one splitting error does not print
        // thousands of lines.
        ASSERT_EQ(Strings(CSVReader::SplitFields(line)), RegexSplit(line, SplitRe()))
            << "line: " << line;
    }
}

TEST(CSVReaderSplit, SplitsLineBreaksLikeTheExpressionInItsOrder) {
    // Mixed breaks show whether a pair counts as one break or two: "a\r\nb" gives two pieces if
    // the pair is one break, but three, with an empty one in the middle, if it is two.
    const std::vector<std::string> texts = {
        "",     "a",          "a\nb",        "a\r\nb",       "a\n\rb",
        "a\rb", "a\r\n\r\nb", "a\n\r\nb",    "a\r\r\nb",     "a\n\n",
        "\r\n", "\n\r\n\r",   "x\r\ny\rz\n", "h\n\n\rq\r\r", "a\r\n\n\rb",
    };
    for (const std::string& text : texts) {
        // Prints only the length, since raw line breaks would be unreadable in the failure
        // message.
        EXPECT_EQ(Strings(CSVReader::SplitLines(text)), RegexSplit(text, LineSplitRe()))
            << "text with " << text.size() << " characters";
    }
}

TEST(CSVReaderCells, TagsAndUnescapesEachCell) {
    struct Case {
        std::string piece;
        CSVValue expected;
    };
    // Quotes at the ends come off before a number is tried, even three deep as in """3.5""", while
    // the inner ones in say "hi" now stay. NaN and inf must stay text although the C library's
    // float parsing accepts both, and 1,000 is not read as a number either.
    const std::vector<Case> cases = {
        {"12", CSVValue(12)},
        {"-40", CSVValue(-40)},
        {"+5", CSVValue(5)},
        {"0.5", CSVValue(0.5f)},
        {"-2.25", CSVValue(-2.25f)},
        {"\"7\"", CSVValue(7)},
        {"\"\"\"3.5\"\"\"", CSVValue(3.5f)},
        {"2147483647", CSVValue(2147483647)},
        // Beyond 32 bits it is no int any more, but still a number.
        {"2147483648", CSVValue(2147483648.0f)},
        {"7a", CSVValue(std::string("7a"))},
        {"#F5A623", CSVValue(std::string("#F5A623"))},
        {"NaN", CSVValue(std::string("NaN"))},
        {"inf", CSVValue(std::string("inf"))},
        {"1,000", CSVValue(std::string("1,000"))},
        {"", CSVValue(std::string(""))},
        {"\"a,b\"", CSVValue(std::string("a,b"))},
        {"one</ br>two", CSVValue(std::string("one\ntwo"))},
        {"a</ comma>b", CSVValue(std::string("a,b"))},
        {"back\\slash\\", CSVValue(std::string("backslash"))},
        // Backslashes go before the escapes are read, so one inside an escape does not stop it.
        {"<\\/ br>", CSVValue(std::string("\n"))},
        {"say \"hi\" now", CSVValue(std::string("say \"hi\" now"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSVReader::ParseCell(c.piece), c.expected) << "piece: " << c.piece;
    }
}

TEST(CSVReaderCells, GivesTextFormsAndConversions) {
    EXPECT_EQ(CSVValue(12).ToString(), "12");
    EXPECT_EQ(CSVValue(0.5f).ToString(), "0.5");
    // A whole float prints without a decimal point, so its text looks the same as an int's.
    EXPECT_EQ(CSVValue(2.0f).ToString(), "2");
    EXPECT_EQ(CSVValue(std::string("x")).ToString(), "x");
    EXPECT_EQ(CSVValue(2.9f).ToInt(), 2);
    // Conversion cuts toward zero; rounding down would give -3 here.
    EXPECT_EQ(CSVValue(-2.9f).ToInt(), -2);
    EXPECT_EQ(CSVValue(std::string("33")).ToInt(), 33);
    EXPECT_EQ(CSVValue(std::string("nope")).ToInt(-1), -1);
    // 3e9 is above the largest int, 2147483647, and casting such a float is undefined in C++, so
    // the fallback has to come back instead.
    EXPECT_EQ(CSVValue(3e9f).ToInt(-1), -1);
    EXPECT_FLOAT_EQ(CSVValue(4).ToFloat(), 4.0f);
    EXPECT_FLOAT_EQ(CSVValue(std::string("nope")).ToFloat(1.5f), 1.5f);
}

TEST(CSVReaderParse, ReadsRowsUnderTheirColumns) {
    // The quoted comma must not split the Name cell, and the line break at the end must not
    // produce a third row.
    std::vector<CSVRow> rows = CSVReader::Parse(
        "No,Name,Value\n"
        "1,\"Gold, shiny\",0.5\n"
        "2,one</ br>two,\"7\"\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["No"], CSVValue(1));
    EXPECT_EQ(rows[0]["Name"], CSVValue(std::string("Gold, shiny")));
    EXPECT_EQ(rows[0]["Value"], CSVValue(0.5f));
    EXPECT_EQ(rows[1]["Name"].ToString(), "one\ntwo");
    EXPECT_EQ(rows[1]["Value"], CSVValue(7));
}

TEST(CSVReaderParse, SkipsCommentsEmptyLinesAndLinesWithoutAFirstCell) {
    // Spaces may stand before and between the slashes of a comment, but a leading tab makes the
    // line data. A line with an empty first cell is dropped whole, even when later cells hold
    // text.
    CSVTable table = CSVReader::ParseTable(
        "A,B\r\n"
        "// a comment\r\n"
        "  / /  spaced comment,1\r\n"
        "\r\n"
        "1,x\r\n"
        ",orphan\r\n"
        "\t//tab first: not a comment\r\n"
        "2,y\r\n"
        "\r\n");
    // The checks below index the rows directly, so a wrong count has to stop the test here.
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0]["A"], CSVValue(1));
    EXPECT_EQ(table.rows[1]["A"].ToString(), "\t//tab first: not a comment");
    EXPECT_EQ(table.rows[2]["B"].ToString(), "y");
    EXPECT_EQ(table.lineNumbers, (std::vector<int>{5, 7, 8}));
    EXPECT_EQ(table.columns, (std::vector<std::string>{"A", "B"}));
}

TEST(CSVReaderParse, ShortRowsLackTrailingColumnsAndExtraPiecesAreIgnored) {
    std::vector<CSVRow> rows = CSVReader::Parse("A,B,C\n1,2\n1,2,3,4,5\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].Has("B"));
    // A missing trailing cell is absent, not stored as empty text, so Has can tell the two apart.
    EXPECT_FALSE(rows[0].Has("C"));
    EXPECT_EQ(rows[0].size(), 2u);
    // Pieces 4 and 5 have no header above them, so the row stops at three cells.
    EXPECT_EQ(rows[1].size(), 3u);
    EXPECT_EQ(rows[1]["C"], CSVValue(3));
}

TEST(CSVReaderParse, KeepsHeaderPiecesUnchanged) {
    CSVTable table = CSVReader::ParseTable("\"Quoted\", Spaced ,Bonus Type\n1,2,3\n");
    // Header pieces skip the cell clean-up: quotes and outer spaces stay part of the name, and a
    // lookup must spell them exactly.
    EXPECT_EQ(table.columns, (std::vector<std::string>{"\"Quoted\"", " Spaced ", "Bonus Type"}));
    EXPECT_TRUE(table.rows[0].Has("Bonus Type"));
}

TEST(CSVReaderParse, DropsAByteOrderMarkBeforeTheHeader) {
    // If the mark stayed, the first column's name would begin with those three bytes and a lookup
    // of "No" would miss. In C++ a hex escape also takes in any hex digits that follow, so a
    // header starting with A to F would need a separate string literal after the mark.
    CSVTable table = CSVReader::ParseTable("\xEF\xBB\xBFNo,Min_value\n1,0.5\n");
    EXPECT_EQ(table.columns, (std::vector<std::string>{"No", "Min_value"}));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].GetInt("No"), 1);
    // Only a mark at the very start is one; the same bytes inside a cell are text.
    EXPECT_EQ(CSVReader::Parse("A\nx\xEF\xBB\xBF\n")[0].GetString("A"), "x\xEF\xBB\xBF");
}

TEST(CSVReaderParse, HeaderAloneOrNothingGivesNoRows) {
    for (const char* text : {"", "A,B", "A,B\n", "A,B\r\n\r\n", "\n"}) {
        EXPECT_TRUE(CSVReader::Parse(text).empty()) << "text: " << text;
    }
}

TEST(CSVReaderParse, NeverCrashesOnArbitraryBytes) {
    std::mt19937 gen(7);
    // Draws ints and casts them later, because std::uniform_int_distribution is not defined for
    // char types. The range covers zero bytes and invalid UTF-8 as well.
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 200);
    for (int n = 0; n < 500; ++n) {
        std::string text;
        int len = length(gen);
        for (int i = 0; i < len; ++i)
            text.push_back(static_cast<char>(byte(gen)));
        CSVTable table = CSVReader::ParseTable(text);
        // Random bytes have no expected table, so only the structure is checked: one line number
        // for each row, and no row wider than the header.
        ASSERT_EQ(table.rows.size(), table.lineNumbers.size());
        for (const CSVRow& row : table.rows)
            EXPECT_LE(row.size(), table.columns.size());
    }
}

// Runs the file tests on a temporary resource root that holds one small table, and puts the
// earlier root back afterwards.
class CSVReaderFiles : public GameCoreTest {
  protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        // The root is shared by the whole process, so it has to be read before SetRoot below
        // replaces it.
        m_previousRoot = engine::Resources::Root();
        m_root = m_temp.Path();
        // std::ofstream does not create folders; without this the write below would fail silently.
        std::filesystem::create_directories(m_root / "tables");
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // test reads it.
        std::ofstream(m_root / "tables" / "sample.csv") << "Title,Value\nHello,3\n";
        engine::Resources::SetRoot(m_root.string());
    }
    void TearDown() override {
        engine::Resources::SetRoot(m_previousRoot);
        GameCoreTest::TearDown();
    }
    TempFolder m_temp;
    std::filesystem::path m_root;
    std::string m_previousRoot;
};

TEST_F(CSVReaderFiles, ReadsANamedTableAndTellsWhichExist) {
    // Callers pass the bare name; the tables folder and the .csv ending are added by the reader.
    EXPECT_TRUE(CSVReader::FileExist("sample"));
    EXPECT_FALSE(CSVReader::FileExist("missing"));
    std::vector<CSVRow> rows = CSVReader::Read("sample");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetString("Title"), "Hello");
    EXPECT_EQ(rows[0].GetInt("Value"), 3);
}

TEST_F(CSVReaderFiles, AMissingTableOrColumnIsLoggedNotFatal) {
    EXPECT_TRUE(CSVReader::Read("missing").empty());
    EXPECT_TRUE(Logged("missing"));
    std::vector<CSVRow> rows = CSVReader::Read("sample");
    // Asking for an unknown column gives empty text through the index operator and the caller's
    // own fallback through GetInt. The log has to name the column, as the result alone does not
    // show what went wrong.
    EXPECT_EQ(rows[0]["Nope"].ToString(), "");
    EXPECT_EQ(rows[0].GetInt("Nope", -3), -3);
    EXPECT_TRUE(Logged("no column \"Nope\""));
}
