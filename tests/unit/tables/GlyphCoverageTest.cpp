// The font side of the content check: which family a language uses, what fontconfig says about
// its glyphs, and the UTF-8 decoding the check runs on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlyphCoverage.h"
#include "core/TableCheck.h"

using tablecheck::DecodeUtf8;
using tablecheck::GlyphCoverage;

TEST(GlyphCoverage, KoreanUsesItsOwnFontAndEveryOtherLanguageTheOther) {
    EXPECT_EQ(GlyphCoverage::FamilyForLanguage("Korean"), "NanumSquareRound");
    // The empty name stands for a language that is not known, which must still get a font.
    for (const char* language : {"English", "Japanese", "French", ""}) {
        EXPECT_EQ(GlyphCoverage::FamilyForLanguage(language), "M PLUS 1") << language;
    }
}

TEST(GlyphCoverage, AFamilyThatIsNotInstalledIsNotMistakenForItsFallback) {
    GlyphCoverage glyphs;
    std::string matched;
    // Fontconfig answers with its nearest font when a family is absent, so the name it matched has
    // to be compared with the one asked for.
    EXPECT_FALSE(glyphs.HasFamily("Quillmere Missing Sans", &matched));
    EXPECT_FALSE(matched.empty()) << "fontconfig always offers some font instead";
    // The substitute may well have an A, but the answer must be about the family asked for.
    EXPECT_FALSE(glyphs.HasGlyph("Quillmere Missing Sans", U'A'));
    // Both game fonts must be visible to fontconfig where this test runs.
    EXPECT_TRUE(glyphs.HasFamily("NanumSquareRound"));
    EXPECT_TRUE(glyphs.HasFamily("M PLUS 1"));
}

TEST(GlyphCoverage, AnswersPerCodePointFromTheFontsCharacterSet) {
    GlyphCoverage glyphs;
    struct Case {
        const char* family;
        char32_t codePoint;
        bool has;
    };
    const Case cases[] = {
        {"NanumSquareRound", U'A', true},
        {"NanumSquareRound", U'\uAC00', true},  // 가
        {"M PLUS 1", U'A', true},
        {"M PLUS 1", U'\u3042', true},  // あ
        {"M PLUS 1", U'\u9B5A', true},  // 魚
        {"NanumSquareRound", U'\U0001F41F', false},
        {"M PLUS 1", U'\U0001F41F', false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glyphs.HasGlyph(c.family, c.codePoint), c.has)
            << c.family << " " << tablecheck::DescribeCodePoint(c.codePoint);
    }
}

TEST(GlyphCoverage, MissingGlyphsListsEachOnceAndIgnoresSpacesAndLineBreaks) {
    GlyphCoverage glyphs;
    // The fish appears twice and is reported once; the space, tab, line feed and carriage return
    // are skipped, and the other two characters have glyphs.
    const auto missing = glyphs.MissingGlyphs("NanumSquareRound", "가 A\n\U0001F41F\t\U0001F41F\r");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], U'\U0001F41F');
    EXPECT_TRUE(glyphs.MissingGlyphs("M PLUS 1", "Tap the pad!\n次へ").empty());
}

TEST(Utf8, DecodesCharactersAndRejectsBrokenSequencesAtTheirOffset) {
    struct Case {
        std::string text;
        bool valid;
        std::vector<char32_t> decoded;
        // Counted in bytes and pointing at the start of the broken sequence, not at the byte where
        // it breaks: 2 for a lead byte cut short after "ab".
        size_t badOffset;
    };
    // The bytes EA B0 80 carry the bits A, 30 and 00, which join to 0xAC00. C0 AF would give 0x2F,
    // which fits in one byte, and F4 90 80 80 would give 0x110000, one past the last code point.
    const Case cases[] = {
        {"a\xEA\xB0\x80\xE3\x81\x82\xF0\x9F\x90\x9F", true, {U'a', 0xAC00, 0x3042, 0x1F41F}, 0},
        {"", true, {}, 0},
        {"ab\xC3", false, {}, 2},           // cut short
        {"a\x80", false, {}, 1},            // continuation byte without a lead
        {"\xC0\xAF", false, {}, 0},         // overlong '/'
        {"x\xED\xA0\x80", false, {}, 1},    // surrogate
        {"\xF4\x90\x80\x80", false, {}, 0}  // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        std::vector<char32_t> out;
        // No case expects 99, so a decoder that fails without setting the offset is noticed.
        size_t bad = 99;
        EXPECT_EQ(DecodeUtf8(c.text, out, &bad), c.valid) << testing::PrintToString(c.text);
        // Good text is judged by its characters and broken text by its offset alone; what the
        // output holds after a failure is left open.
        if (c.valid) {
            EXPECT_EQ(out, c.decoded);
        } else {
            EXPECT_EQ(bad, c.badOffset) << testing::PrintToString(c.text);
        }
    }
}
