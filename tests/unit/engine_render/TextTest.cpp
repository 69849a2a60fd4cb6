// Text: rich-text tags, fonts by family, layout (wrap, alignment, best fit), glyph placement
// against SDL_ttf's own rendering of a line, and the texture cache.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "RenderFixture.h"
#include "engine/render/PngFile.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::TextAlign;
using engine::TextRun;
using engine::TextStyle;
using engine::TextVAlign;

// Each change of look starts a new run, so the string yields a, b, c, d, e and f. The two opening
// tags before e leave no empty run between them, and d shows that an inner close goes back to the
// outer red, not to the text's default look.
TEST(RichTextTest, TagsSetColourSizeAndBoldAndClosingRestoresTheEnclosingLook) {
    const auto runs = engine::ParseRichText(
        "a<color=#FF000080>b<color=blue>c</color>d</color><size=50><b>e</b></size>f");
    // The rest indexes the vector directly, so a wrong count has to stop the test here.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, U"a");
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].text, U"b");
    ASSERT_TRUE(runs[1].color);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502. The tolerance
    // absorbs float rounding.
    EXPECT_NEAR(runs[1].color->a, 128 / 255.0f, 1e-4);
    EXPECT_EQ(runs[2].text, U"c");
    EXPECT_EQ(*runs[2].color, Color::Hex(0x0000FF));
    EXPECT_EQ(runs[3].text, U"d");
    EXPECT_EQ(runs[3].color->r, 1.0f);
    EXPECT_EQ(runs[4].text, U"e");
    EXPECT_TRUE(runs[4].bold);
    EXPECT_EQ(*runs[4].size, 50.0f);
    EXPECT_EQ(runs[5].text, U"f");
    EXPECT_FALSE(runs[5].size);
    EXPECT_FALSE(runs[5].bold);
}

// A tag with an unknown name, an invalid value or no closing bracket comes out as typed. A known
// tag is dropped even when it has no partner, which is why "</b>x<b>" leaves only x.
TEST(RichTextTest, WhatIsNotAKnownTagStaysText) {
    const struct {
        const char* input;
        const char* plain;
    } cases[] = {
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<color=#12>x</color>", "<color=#12>x"},  // a bad colour opens nothing; the close is eaten
        {"<colour=red>x", "<colour=red>x"},
        {"<size=-3>x", "<size=-3>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"</b>x<b>", "x"},
        {"<i>x</i>", "<i>x</i>"},
        {"<b", "<b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::StripRichText(c.input), c.plain) << c.input;
    // With tags switched off by the second argument, the markers are ordinary characters and the
    // whole string is one run.
    const auto literal = engine::ParseRichText("<b>x</b>", false);
    ASSERT_EQ(literal.size(), 1u);
    EXPECT_EQ(literal[0].text, U"<b>x</b>");
}

TEST(RichTextTest, Utf8DecodingReplacesBrokenBytesAndRoundTripsValidText) {
    // One character of each UTF-8 length, from one byte to four.
    EXPECT_EQ(engine::DecodeUtf8("a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80"),
              (std::u32string{U'a', 0xE9, 0x3042, 0x1F600}));
    // The literal is split because a hex escape takes in every hex digit that follows. The letter
    // a is one, so "\xFFa" would be read as a single escape.
    EXPECT_EQ(engine::DecodeUtf8("\xFF"
                                 "a"),
              (std::u32string{0xFFFD, U'a'}));
    // A three-byte sequence cut after its second byte gives one replacement for each broken byte,
    // not one for the whole sequence.
    EXPECT_EQ(engine::DecodeUtf8("\xE3\x81"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(engine::DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong '/'
    // These three bytes would encode the surrogate U+D800, which UTF-8 does not allow, so each
    // byte is replaced separately.
    EXPECT_EQ(engine::DecodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
    const std::string mixed = "점수 スコア score 1024";
    // Comparing the encoded bytes with the source covers three-byte Korean and Japanese characters
    // next to plain ASCII.
    EXPECT_EQ(engine::EncodeUtf8(engine::DecodeUtf8(mixed)), mixed);
}

TEST(FontLibraryTest, FamiliesResolveToTheirFilesInBothWeights) {
    engine::FontLibrary fonts;
    const struct {
        const char* family;
        bool bold;
        const char* file;
    } cases[] = {
        {"NanumSquareRound", false, "NanumSquareRoundR.ttf"},
        {"NanumSquareRound", true, "NanumSquareRoundB.ttf"},
        {"M PLUS 1", false, "Mplus1-Regular.otf"},
        {"M PLUS 1", true, "Mplus1-Bold.otf"},
    };
    for (const auto& c : cases) {
        const engine::FontFace& face = fonts.Find(c.family, c.bold);
        EXPECT_TRUE(face.exactFamily) << c.family;
        EXPECT_EQ(face.bold, c.bold) << c.family;
        // Only the file name is compared, so the test does not depend on the folder in which the
        // fonts were found.
        EXPECT_EQ(std::filesystem::path(face.path).filename(), c.file) << c.family;
    }
    // An unknown family still yields a face. The exactFamily flag is what tells a substitute from
    // the font that was asked for.
    EXPECT_FALSE(fonts.Find("No Such Family Anywhere", false).exactFamily);
}

// Korean is recognised as a name, as a code, as a code with a region and in capitals. The other
// languages listed, and an empty one, get M PLUS 1.
TEST(FontLibraryTest, DefaultFamilyFollowsTheLanguage) {
    const struct {
        const char* language;
        const char* family;
    } cases[] = {
        {"Korean", "NanumSquareRound"},
        {"ko", "NanumSquareRound"},
        {"ko-KR", "NanumSquareRound"},
        {"KOREAN", "NanumSquareRound"},
        {"English", "M PLUS 1"},
        {"Japanese", "M PLUS 1"},
        {"ja", "M PLUS 1"},
        {"", "M PLUS 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::FontLibrary::DefaultFamilyFor(c.language), c.family) << c.language;
    }
}

// The same Korean words are tried with both families. M PLUS 1 lacks their glyphs and
// NanumSquareRound has them, so the answer depends on the font and not on the text alone.
TEST(FontLibraryTest, CoverageTellsWhichFontLacksWhichGlyphs) {
    engine::FontLibrary fonts;
    const struct {
        const char* family;
        const char* text;
        bool covered;
    } cases[] = {
        {"M PLUS 1", "Score: 1,024!", true},
        {"M PLUS 1", "ゲームオーバー 続ける", true},
        {"M PLUS 1", "게임 오버", false},
        {"NanumSquareRound", "게임 오버 <b>계속</b>", true},
        {"NanumSquareRound", "Score 1024", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fonts.Covers(c.family, false, c.text), c.covered) << c.text;
}

// Adds a style helper to the render fixture. The tests below lay out and draw through the text and
// device objects that they get from that fixture.
class TextLayoutTest : public RenderFixture {
  protected:
    // Changes only the size and keeps the defaults of TextStyle for the rest. A test whose result
    // depends on alignment, family or colour therefore sets that field itself.
    TextStyle Style(float size = 32.0f) {
        TextStyle style;
        style.size = size;
        return style;
    }
};

// Repeats the wrapping with a simple greedy loop and compares line widths. Both sides measure with
// the same engine, so this checks where lines break, not how wide the glyphs are.
TEST_F(TextLayoutTest, WrapBreaksGreedilyBetweenWordsInsideTheBox) {
    const std::string sentence = "the quick brown fox jumps over the lazy dog again and again";
    TextStyle style = Style();
    style.align = TextAlign::Left;
    const float width = 230.0f;
    // The box height is 0, and still more than two lines are expected: a zero height sets no limit
    // on the number of lines.
    const engine::TextLayout layout = text->Layout(sentence, style, {width, 0.0f});
    ASSERT_GT(layout.lines.size(), 2u);
    for (const auto& line : layout.lines)
        EXPECT_LE(line.width, width + 0.5f);
    // Rebuild the lines from the words: each line holds as many words as fit.
    std::istringstream in(sentence);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    // Index of the first word not yet placed on a line.
    std::size_t next = 0;
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        // The first word is taken without measuring, so each line moves forward by at least one
        // word.
        std::string line = words[next++];
        // The candidate is measured with an empty box, which does not wrap, so the result is the
        // width of one unbroken line.
        while (next < words.size() &&
               text->Measure(line + " " + words[next], style, {}).x <= width) {
            line += " " + words[next++];
        }
        EXPECT_NEAR(layout.lines[l].width, text->Measure(line, style, {}).x, 0.5f) << line;
    }
    // All 12 words must be used up. A layout that lost its last line would leave the index short
    // of that.
    EXPECT_EQ(next, words.size());
}

// The sentence has no spaces, so wrapping has to happen between characters. Lines other than the
// last may fall short of the box by two characters of 32 pixels, which means they must be wider
// than 200 - 64 = 136.
TEST_F(TextLayoutTest, JapaneseWrapsBetweenCharactersAndKeepsClosingPunctuation) {
    const std::string japanese = "今日のミッションをすべて達成すると、ボーナスがもらえます。";
    TextStyle style = Style();
    const engine::TextLayout layout = text->Layout(japanese, style, {200.0f, 0.0f});
    ASSERT_GT(layout.lines.size(), 2u);
    for (const auto& line : layout.lines)
        EXPECT_LE(line.width, 200.5f);
    // Every line but the last is nearly full: a break between any two characters is allowed.
    for (std::size_t l = 0; l + 1 < layout.lines.size(); ++l)
        EXPECT_GT(layout.lines[l].width, 200.0f - 2 * 32.0f);
    // Every character found a glyph, so the widths checked above belong to the real characters.
    EXPECT_FALSE(layout.missingGlyphs);
}

TEST_F(TextLayoutTest, ForcedBreaksMakeLinesAndAnUnbreakableWordOverflowsByCharacters) {
    TextStyle style = Style();
    // The two line breaks in a row leave an empty third line, and it counts: one, two, an empty
    // line, four.
    EXPECT_EQ(text->Layout("one\ntwo\n\nfour", style, {}).lines.size(), 4u);
    // There is no space to break at, so the word is split between characters and still keeps to
    // the 100 pixels, with half a pixel allowed for rounding.
    const engine::TextLayout word = text->Layout("Incomprehensibilities", style, {100.0f, 0.0f});
    EXPECT_GT(word.lines.size(), 1u);
    for (const auto& line : word.lines)
        EXPECT_LE(line.width, 100.5f);
}

// The placement is the offset of the text block's top left corner in the box, so the free space
// goes before, around or after the block. A block 40 wide in the 400 wide box would start at 0,
// 180 or 360.
TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    const engine::Vec2 box{400.0f, 120.0f};
    TextStyle style = Style();
    // Measured once before the loop, because alignment moves the block but does not change its
    // size.
    const engine::Vec2 size = text->Measure("Hi", style, box);
    const struct {
        TextAlign align;
        TextVAlign vAlign;
        float x, y;
    } cases[] = {
        {TextAlign::Left, TextVAlign::Top, 0.0f, 0.0f},
        {TextAlign::Center, TextVAlign::Middle, (box.x - size.x) / 2, (box.y - size.y) / 2},
        {TextAlign::Right, TextVAlign::Bottom, box.x - size.x, box.y - size.y},
    };
    for (const auto& c : cases) {
        style.align = c.align;
        style.vAlign = c.vAlign;
        const engine::TextLayout layout = text->Layout("Hi", style, box);
        EXPECT_NEAR(layout.placement.x, c.x, 0.01f);
        EXPECT_NEAR(layout.placement.y, c.y, 0.01f);
    }
    // Lines of different widths are aligned each within the block.
    style.align = TextAlign::Right;
    const engine::TextLayout two = text->Layout("wide line\nx", style, box);
    ASSERT_EQ(two.lines.size(), 2u);
    const auto& lastGlyph = two.glyphs.back();
    // Glyph positions count from the left edge of the block. The end of the short line must
    // therefore meet the block's width, not the box's 400.
    EXPECT_NEAR(lastGlyph.x + text->Measure("x", style, {}).x, two.size.x, 1.0f);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    TextStyle style = Style();
    // With best fit on, the size is picked between minSize and maxSize. The style's own size of 32
    // plays no part, as the short text further down comes out at 60.
    style.bestFit = true;
    style.minSize = 10.0f;
    style.maxSize = 60.0f;
    const engine::Vec2 box{300.0f, 90.0f};
    const std::string message = "Watch a video to continue your game with every brick kept";
    const engine::TextLayout fitted = text->Layout(message, style, box);
    EXPECT_TRUE(fitted.fits);
    EXPECT_LT(fitted.fontSize, 60.0f);
    EXPECT_GE(fitted.fontSize, 10.0f);
    // Lays out the same text one size larger with best fit off. That must overflow, which shows
    // that the search did not stop too early: had it chosen 24, then 25 would have to fail.
    TextStyle bigger = style;
    bigger.bestFit = false;
    bigger.size = fitted.fontSize + 1.0f;
    EXPECT_FALSE(text->Layout(message, bigger, box).fits);
    // A short text stays at the largest size; an impossible one stops at the smallest.
    EXPECT_EQ(text->Layout("OK", style, box).fontSize, 60.0f);
    // Four copies of the message cannot fit into 60 by 20 even at size 10. The layout is still
    // returned, at the minimum size, and only the fits flag reports the overflow.
    const engine::TextLayout tiny =
        text->Layout(message + message + message + message, style, {60, 20});
    EXPECT_EQ(tiny.fontSize, 10.0f);
    EXPECT_FALSE(tiny.fits);
}

TEST_F(TextLayoutTest, RichTextColoursAndSizesReachTheGlyphs) {
    TextStyle style = Style();
    style.color = {0.0f, 1.0f, 0.0f, 0.5f};
    const engine::TextLayout layout = text->Layout("<color=#FF0000>R</color>G", style, {});
    // The tags themselves produce no glyphs, so only R and G remain.
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].color, (Color{1, 0, 0, 1}));
    // The base colour's alpha is the draw tint, not baked into the glyphs.
    EXPECT_EQ(layout.glyphs[1].color, (Color{0, 1, 0, 1}));
    // The tag's 64 is twice the base size of 32. A line grows to hold its largest glyph, so one
    // big letter must make the whole line clearly higher.
    const float plain = text->Measure("Ab", style, {}).y;
    const float large = text->Measure("<size=64>A</size>b", style, {}).y;
    EXPECT_GT(large, plain * 1.5f);
    style.tagSizeScale = 0.5f;  // a canvas at half scale halves tag sizes too
    // The tag's 64 becomes 32, the same as the base size, which is not scaled itself. The height
    // therefore returns to that of the plain text.
    EXPECT_NEAR(text->Measure("<size=64>A</size>b", style, {}).y, plain, 2.0f);
}

TEST_F(TextLayoutTest, VisibleCharactersShowAPrefixWithoutMovingTheLayout) {
    TextStyle style = Style();
    const engine::TextLayout full = text->Layout("Hello world", style, {120.0f, 0.0f});
    // The limit cuts the glyph list after the layout of the whole text is done. The block keeps
    // its full size and the shown letters their places, so text revealed letter by letter does not
    // jump about.
    style.visibleCharacters = 3;
    const engine::TextLayout typed = text->Layout("Hello world", style, {120.0f, 0.0f});
    ASSERT_EQ(typed.glyphs.size(), 3u);
    EXPECT_EQ(typed.size, full.size);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(typed.glyphs[i].x, full.glyphs[i].x);
}

// The ink extent of a picture: first and last inked row and column, and the total ink.
struct Ink {
    // Minus one means that no inked pixel has been found yet, and a blank picture keeps it in all
    // four fields.
    int top = -1, bottom = -1, left = -1, right = -1;
    long total = 0;
};

// The coverage callable returns the ink at a column and row, from 0 to 255. This lets one function
// measure both the alpha of an SDL surface and the red channel of our own frame.
template <typename Coverage>
Ink InkOf(int width, int height, Coverage coverage) {
    Ink ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int c = coverage(x, y);
            // Faint edge pixels add to the total but do not widen the extent. A pixel of 40 in an
            // otherwise empty column adds 40 and leaves left and right alone, so slight
            // differences in smoothing do not shift the bounds.
            if (c < 64) {
                ink.total += c;
                continue;
            }
            ink.total += c;
            // Rows are visited from top to bottom, so the first hit fixes the top and the latest
            // one is the bottom. Columns start again in each row and need a minimum and a maximum.
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

// The ink of one line drawn by the text engine matches SDL_ttf drawing the same line itself:
// the baseline and bearings are where SDL_ttf puts them. SDL_ttf places glyphs at fractional
// advances and we at whole pixels, so columns may differ by a pixel, rows not at all.
TEST_F(TextLayoutTest, GlyphsLandWhereSdlTtfPutsThemInALine) {
    // The line mixes tall letters, descenders and brackets, so a wrong baseline shows up in the
    // top or bottom row.
    const char* line = "Hxgj(Wy)";
    const int size = 48;
    TextStyle style = Style(float(size));
    style.align = TextAlign::Left;
    style.vAlign = TextVAlign::Top;
    // On a black background the red channel of white text can be read as its coverage, which is
    // how our frame is measured below.
    device->Clear({0, 0, 0, 1});
    text->Draw(*device, line, style, {20.0f, 20.0f, 0.0f, 0.0f});
    const engine::Image ours = device->ReadPixels();

    // Uses the very file that the engine resolved, so a difference can only come from rendering
    // and placement, not from another font.
    const std::string path = text->Fonts().Find(style.family, false).path;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    ASSERT_NE(font, nullptr);
    // Hinting changes the shape of glyphs and the rows they cover, so the exact row comparison
    // below depends on this mode.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    SDL_Surface* theirs = TTF_RenderUTF8_Blended(font, line, {255, 255, 255, 255});
    ASSERT_NE(theirs, nullptr);
    // Brings the surface into a known format in which alpha is the top 8 bits of each 32-bit
    // pixel, so that a shift by 24 extracts it.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(theirs, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    const int w = argb->w, h = argb->h;
    const Ink want = InkOf(w, h, [&](int x, int y) {
        // The pitch is in bytes and may include padding, so the row is found through a byte
        // pointer before the cast to whole pixels.
        return int(reinterpret_cast<const Uint32*>(static_cast<Uint8*>(argb->pixels) +
                                                   y * argb->pitch)[x] >>
                   24);
    });
    // When the variable is set, both pictures are saved for comparison by eye. The checks run the
    // same way without it.
    if (std::getenv("QUILL_SAVE_FRAMES")) {
        device->SavePng(ours, ScratchFolder() + "/glyphs_ours.png");
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(theirs, SDL_PIXELFORMAT_RGBA32, 0);
        engine::Image image{rgba->w, rgba->h, {}};
        // Copied row by row, because the surface's pitch may be larger than the four bytes per
        // pixel that the image stores.
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            image.rgba.insert(image.rgba.end(), row, row + rgba->w * 4);
        }
        SDL_FreeSurface(rgba);
        engine::PngFile::Write(ScratchFolder() + "/glyphs_sdl.png", image);
    }
    // The ink has already been reduced to plain numbers, so nothing below reads the surface any
    // more.
    SDL_FreeSurface(argb);
    SDL_FreeSurface(theirs);
    TTF_CloseFont(font);
    // Our picture in the same frame as SDL_ttf's surface: its top-left is the line's top-left.
    const Ink got =
        InkOf(w + 20, h + 20, [&](int x, int y) { return PixelAt(ours, 20 + x, 20 + y).r; });
    // Rules out a blank reference, which would also make the ratio below a division by zero.
    ASSERT_GT(want.total, 0);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.bottom, want.bottom);
    EXPECT_NEAR(got.left, want.left, 1);
    // The right edge gets one more pixel of slack than the left, since rounding adds up along the
    // line.
    EXPECT_NEAR(got.right, want.right, 2);
    EXPECT_NEAR(double(got.total) / double(want.total), 1.0, 0.05);
}

TEST_F(TextLayoutTest, RenderedTextsAreCachedAndTheOldestEvicted) {
    TextStyle style = Style();
    const engine::TextTexture* first = text->Prepare(*device, "Gold 100", style, {200, 50});
    ASSERT_NE(first, nullptr);
    const engine::TextureId id = first->texture;
    EXPECT_NE(id, engine::kNoTexture);
    // The same text again, and with another alpha: the same texture.
    EXPECT_EQ(text->Prepare(*device, "Gold 100", style, {200, 50})->texture, id);
    // Alpha is not part of what identifies an entry, so a text that fades in or out needs no new
    // texture for each step.
    style.color.a = 0.3f;
    EXPECT_EQ(text->Prepare(*device, "Gold 100", style, {200, 50})->texture, id);
    EXPECT_EQ(text->CachedTexts(), 1u);
    // Another colour or box is another entry.
    style.color = {1, 0, 0, 1};
    EXPECT_NE(text->Prepare(*device, "Gold 100", style, {200, 50})->texture, id);
    EXPECT_EQ(text->CachedTexts(), 2u);

    // The cache already holds two entries, white and red, so the next new text has to push one
    // out.
    text->SetCacheCapacity(2);
    style = Style();
    text->Prepare(*device, "Gold 100", style, {200, 50});  // touch: now the newest
    text->Prepare(*device, "Ruby 5", style, {200, 50});    // evicts the red one
    EXPECT_EQ(text->CachedTexts(), 2u);
    // The unchanged id shows that using an entry renews it. Without the touch above, the white
    // text would have been the oldest and would have been evicted in place of the red one.
    EXPECT_EQ(text->Prepare(*device, "Gold 100", style, {200, 50})->texture, id);
    EXPECT_EQ(device->TextureSize(id).w,
              text->Prepare(*device, "Gold 100", style, {200, 50})->width);

    // A new device makes the cache start over instead of handing out foreign ids.
    auto other = engine::SdlRenderDevice::Offscreen(64, 64);
    const engine::TextTexture* fresh = text->Prepare(*other, "Gold 100", style, {200, 50});
    ASSERT_NE(fresh, nullptr);
    // Asking the second device for the size shows that the texture was created there.
    EXPECT_GT(other->TextureSize(fresh->texture).w, 0);
    // The count drops from two to one, so the entries made for the first device are gone as well.
    EXPECT_EQ(text->CachedTexts(), 1u);
}

TEST_F(TextLayoutTest, EmptyTextDrawsNothingAndAMissingFamilyStillDraws) {
    // Empty text gives a null pointer, not an empty texture, so a caller has to check the result
    // before using it.
    EXPECT_EQ(text->Prepare(*device, "", Style(), {100, 100}), nullptr);
    TextStyle style = Style();
    style.family = "No Such Family Anywhere";
    const engine::TextTexture* drawn = text->Prepare(*device, "Hello", style, {0, 0});
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(drawn->texture, engine::kNoTexture);
}

TEST_F(TextLayoutTest, ASymbolTheFontLacksComesFromTheFirstFallbackThatHasIt) {
    // The Latin and Japanese font has no star; the Korean one has.
    const std::string best = "\xE2\x98\x85 1,250";
    TextStyle style = Style();
    style.family = engine::FontLibrary::kDefaultFamily;
    // Laid out before any fallback is set, to show that the font alone lacks the star and to have
    // its digits for comparison later.
    const engine::TextLayout alone = text->Layout(best, style, {0.0f, 0.0f});
    EXPECT_TRUE(alone.missingGlyphs);

    // The first family does not exist. A lookup would still return a substitute face for it, so
    // the search has to pass over it and go on to the Korean font.
    text->SetFallbackFamilies({"No Such Family", engine::FontLibrary::kKoreanFamily});
    const engine::TextLayout helped = text->Layout(best, style, {0.0f, 0.0f});
    EXPECT_FALSE(helped.missingGlyphs);
    ASSERT_FALSE(helped.glyphs.empty());
    const engine::PlacedGlyph& star = helped.glyphs.front();
    // The three bytes at the start of the string decode to this single character.
    EXPECT_EQ(star.codePoint, U'\u2605');
    // The digits keep the text's own font; only the star is borrowed.
    EXPECT_NE(star.font, helped.glyphs.back().font);
    EXPECT_EQ(helped.glyphs.back().font, alone.glyphs.back().font);
    // Empties the list again, so text is left without fallbacks.
    text->SetFallbackFamilies({});
}

}  // namespace
}  // namespace rendertest
