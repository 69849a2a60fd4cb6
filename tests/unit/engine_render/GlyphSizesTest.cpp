// The rasterizer shares one face among the sizes of a font file: every size, used in any order,
// draws and measures exactly as a rasterizer that opened that size alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/video/SdlTtfRasterizer.h"
#include "engine/text/FontLibrary.h"

namespace {

using engine::FontId;
using engine::GlyphBitmap;
using engine::SdlTtfRasterizer;

// The results of one pass over a font, held by value, so passes made at different times or by
// different rasterizers can be compared once both are done.
struct Drawn {
    engine::FontMetrics metrics;
    std::vector<GlyphBitmap> glyphs;
    int kerning;
};

Drawn Draw(SdlTtfRasterizer& rasterizer, FontId font) {
    // Braces evaluate left to right, so the metrics are asked for first, then the kerning, then
    // the glyphs. On a shared rasterizer it is therefore Metrics that meets the file just after
    // another size was used.
    Drawn drawn{rasterizer.Metrics(font), {}, rasterizer.Kerning(font, U'A', U'V')};
    for (char32_t c : {U'A', U'g', U'W', U'\u3042'}) {
        GlyphBitmap glyph;
        // EXPECT, since ASSERT cannot be used in a function that returns a value. A glyph that
        // fails is still stored, which keeps the two lists in step for ExpectSame.
        EXPECT_TRUE(rasterizer.RenderGlyph(font, c, glyph));
        drawn.glyphs.push_back(glyph);
    }
    return drawn;
}

void ExpectSame(const Drawn& got, const Drawn& want) {
    EXPECT_EQ(got.metrics.ascent, want.metrics.ascent);
    EXPECT_EQ(got.metrics.descent, want.metrics.descent);
    EXPECT_EQ(got.metrics.lineSkip, want.metrics.lineSkip);
    EXPECT_EQ(got.kerning, want.kerning);
    // The loop indexes both lists by the first one's size, so a difference in length must stop
    // here. It leaves only this function; the calling test goes on.
    ASSERT_EQ(got.glyphs.size(), want.glyphs.size());
    for (std::size_t i = 0; i < got.glyphs.size(); ++i) {
        const GlyphBitmap &a = got.glyphs[i], &b = want.glyphs[i];
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.left, b.left);
        EXPECT_EQ(a.top, b.top);
        EXPECT_EQ(a.advance, b.advance);
        EXPECT_EQ(a.coverage, b.coverage);
    }
}

TEST(GlyphSizesTest, SizesOfOneFileDrawAsIfOpenedAlone) {
    engine::FontLibrary fonts;
    const std::string path = fonts.Find(engine::FontLibrary::kDefaultFamily, false).path;
    ASSERT_FALSE(path.empty());
    const int sizes[] = {18, 48, 27};
    SdlTtfRasterizer shared;
    std::vector<FontId> ids;
    for (int size : sizes)
        ids.push_back(shared.OpenFont(path, size, false));
    // A synthetic bold of the same file is a face of its own: it must not embolden the others.
    const FontId bold = shared.OpenFont(path, 48, true);
    // Used out of order, twice over, so every use follows another size.
    std::vector<Drawn> first(3), again(3);
    // Sizes run 27, 18, 48, then the bold 48, then 48, 27, 18. The plain 48 is thus drawn both
    // just before and just after the bold of the same size.
    for (std::size_t k : {2u, 0u, 1u})
        first[k] = Draw(shared, ids[k]);
    const Drawn boldDrawn = Draw(shared, bold);
    for (std::size_t k : {1u, 2u, 0u})
        again[k] = Draw(shared, ids[k]);

    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(sizes[k]);
        SdlTtfRasterizer alone;
        const Drawn want = Draw(alone, alone.OpenFont(path, sizes[k], false));
        ExpectSame(first[k], want);
        ExpectSame(again[k], want);
    }
    SdlTtfRasterizer aloneBold;
    ExpectSame(boldDrawn, Draw(aloneBold, aloneBold.OpenFont(path, 48, true)));
    // If the size were ignored everywhere, shared and lone rasterizers would still agree; this
    // rules that out.
    EXPECT_GT(first[1].metrics.lineSkip, first[0].metrics.lineSkip) << "48 px is taller than 18";
}

TEST(GlyphSizesTest, AFileThatCannotBeOpenedGivesNoFontAndLaterOnesStillOpen) {
    engine::FontLibrary fonts;
    const std::string path = fonts.Find(engine::FontLibrary::kDefaultFamily, false).path;
    SdlTtfRasterizer rasterizer;
    EXPECT_EQ(rasterizer.OpenFont("/no/such/font.otf", 20, false), engine::kNoFont);
    // The same missing path at a second size: the failed first open must not leave anything behind
    // that this one could take for a font.
    EXPECT_EQ(rasterizer.OpenFont("/no/such/font.otf", 24, false), engine::kNoFont);
    const FontId font = rasterizer.OpenFont(path, 20, false);
    ASSERT_NE(font, engine::kNoFont);
    GlyphBitmap glyph;
    EXPECT_TRUE(rasterizer.RenderGlyph(font, U'A', glyph));
    EXPECT_GT(glyph.width, 0);
    // Only one open succeeded, so the id after it was never handed out and must be refused.
    EXPECT_FALSE(rasterizer.RenderGlyph(font + 1, U'A', glyph));
}

}  // namespace
