/*
 * Lays out styled text, paints it into one texture per text, style and box size, and draws that
 * texture. Draw asks Prepare, which answers from the cache or runs Layout and blends the glyph
 * masks into a pixel buffer. Layout parses the tags once and runs the passes of LayoutAt, several
 * times when it searches for the best size. Fonts and glyph masks are cached by the engine and
 * outlast the textures. The textures belong to one render device, known by its serial, and are
 * dropped from the least recently used end when entries or bytes run over.
 */
#include "engine/text/TextEngine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/util/Log.h"

namespace engine {

namespace {

// Not owned: whoever sets it keeps the engine alive, and the engine's destructor clears it.
TextEngine* g_current = nullptr;

// The line break is left out on purpose, since it ends a line by itself. 0x3000 is the full-width
// space of East Asian text.
bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t cp) {
    // Hangul syllables (from 0xAC00) are included, so Korean text may also break inside a word.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Closing punctuation that must not start a line, so a break before it moves back one.
bool NoLineStart(char32_t cp) {
    // Small kana and the long-vowel mark are listed too, as they belong to the sound before them.
    switch (cp) {
        case U'、':
        case U'。':
        case U'，':
        case U'．':
        case U'）':
        case U'」':
        case U'』':
        case U'！':
        case U'？':
        case U'ー':
        case U'っ':
        case U'ゃ':
        case U'ゅ':
        case U'ょ':
        case U'ッ':
        case U'ャ':
        case U'ュ':
        case U'ョ':
        case U'!':
        case U'?':
        case U'.':
        case U',':
        case U')':
            return true;
        default:
            return false;
    }
}

// One character between layout and drawing.
struct Item {
    char32_t cp = 0;
    // May be a fallback font, or kNoFont, in which case the item is not drawn.
    FontId font = kNoFont;
    // The measures of the run's text font even when the glyph comes from a fallback, so a borrowed
    // symbol does not change the line height.
    const FontMetrics* metrics = nullptr;
    // Stays 0 for a line break and for text without a font.
    float advance = 0.0f;
    Color color;
    // A hidden character keeps its advance, so lines do not move while a text is revealed bit by
    // bit.
    bool visible = true;
};

}  // namespace

TextEngine::TextEngine(std::unique_ptr<GlyphRasterizer> rasterizer)
    : m_rasterizer(std::move(rasterizer)) {}

TextEngine::~TextEngine() {
    // Compares first, so that destroying an old engine does not unset a newer one.
    if (g_current == this) g_current = nullptr;
}

TextEngine* TextEngine::Current() {
    return g_current;
}
void TextEngine::SetCurrent(TextEngine* engine) {
    g_current = engine;
}

// The order counts: FallbackFor takes the first family that has the glyph.
void TextEngine::SetFallbackFamilies(std::vector<std::string> families) {
    m_fallbackFamilies = std::move(families);
}

// Opens each candidate in the run's own boldness and pixel size, so the borrowed glyph matches its
// neighbours. kNoFont means that no fallback has it.
FontId TextEngine::FallbackFor(char32_t codePoint, bool bold, int pixelSize) {
    for (const std::string& family : m_fallbackFamilies) {
        FontId font = FontFor(family, bold, pixelSize);
        if (font != kNoFont && m_rasterizer->HasGlyph(font, codePoint)) return font;
    }
    return kNoFont;
}

FontId TextEngine::FontFor(const std::string& family, bool bold, int pixelSize) {
    // One entry per family, weight and size, such as "M PLUS 1|1|24", because a rasterizer font
    // has a fixed pixel size.
    std::string key = fmt::format("{}|{}|{}", family, bold ? 1 : 0, pixelSize);
    auto found = m_openFonts.find(key);
    if (found != m_openFonts.end()) return found->second;
    const FontFace& face = m_fonts.Find(family, bold);
    FontId font = kNoFont;
    // Emboldens artificially only when bold is wanted and the file found is not itself bold;
    // otherwise a bold face would be thickened twice.
    if (!face.path.empty()) font = m_rasterizer->OpenFont(face.path, pixelSize, bold && !face.bold);
    // A failure is stored as kNoFont too, so a missing font is not searched for and opened again
    // for each text.
    m_openFonts.emplace(key, font);
    return font;
}

// Returns a pointer into the glyph cache, or nullptr when the font cannot draw the character. Size
// and boldness need no place in the key, as the font id already stands for them.
const GlyphBitmap* TextEngine::Glyph(FontId font, char32_t codePoint) {
    GlyphKey key{font, codePoint};
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end()) return &found->second;
    // Failures are remembered apart, so the rasterizer is not asked again for a glyph it could not
    // draw.
    if (m_failedGlyphs.count(key)) return nullptr;
    GlyphBitmap bitmap;
    if (!m_rasterizer->RenderGlyph(font, codePoint, bitmap)) {
        m_failedGlyphs.emplace(key, true);
        return nullptr;
    }
    return &m_glyphs.emplace(key, std::move(bitmap)).first->second;
}

// The characters of a text with their fonts and measures, ready for line breaking. The metrics
// live in `metrics` (one entry per run, after the base font's), which is reserved before use, so
// the items' pointers into it stay valid, also when the whole struct is moved.
struct TextEngine::ShapedText {
    std::vector<Item> items;
    std::vector<FontMetrics> metrics;
    // The base font's measures: an empty line is as tall as they say.
    const FontMetrics* base = nullptr;
    // Set when neither the text font nor a fallback has some character.
    bool missingGlyphs = false;
};

namespace {

// A line of a layout: items [begin, end) are drawn on it; the next line starts at `next` (past
// the break and the spaces that followed it).
struct Span {
    // The range may still end in spaces; StackLines leaves them out of the width.
    std::size_t begin, end;
    std::size_t next;
};

// Greedy line breaking: a line ends at a forced break, or before the first item that would
// cross the box width, going back to the last break opportunity when the line has one.
std::vector<Span> BreakLines(const std::vector<Item>& items, const TextStyle& style, Vec2 box) {
    // A box width of zero or less means unlimited, so only line breaks in the text end a line.
    const bool wrap = style.wrap && box.x > 0.0f;
    std::vector<Span> spans;
    std::size_t lineStart = 0;
    // The "<=" lets an empty text give one empty line, and a text that ends in a line break give
    // an empty last line.
    while (lineStart <= items.size()) {
        float width = 0.0f;
        std::size_t i = lineStart;
        std::size_t lastBreak = lineStart;  // items before it may end the line
        bool ended = false;
        for (; i < items.size(); ++i) {
            const Item& item = items[i];
            if (item.cp == U'\n') {
                spans.push_back({lineStart, i, i + 1});
                ended = true;
                break;
            }
            // The test on i puts at least one item on each line, so a box narrower than a
            // character cannot stall the loop. Spaces may run past the edge. With "ab cd" at 10
            // pixels each and a box of 40, the d would reach 50; the last break lies after the
            // space, so "cd" moves down whole. A word with no break before it is cut at i.
            if (wrap && i > lineStart && !IsSpace(item.cp) && width + item.advance > box.x + 0.5f) {
                // A character of a script without spaces may start the new line itself.
                std::size_t cut =
                    BreaksAnywhere(item.cp) ? i : (lastBreak > lineStart ? lastBreak : i);
                // Keep closing punctuation with the character before it.
                while (cut > lineStart + 1 && NoLineStart(items[cut].cp))
                    --cut;
                // Spaces at the cut belong to neither line, so a wrapped line does not start with
                // one. Spaces after a forced break are kept as an indent.
                std::size_t next = cut;
                while (next < items.size() && IsSpace(items[next].cp))
                    ++next;
                spans.push_back({lineStart, cut, next});
                ended = true;
                break;
            }
            width += item.advance;
            // The break lies behind this item, so a space stays at the end of its line.
            if (IsSpace(item.cp) || BreaksAnywhere(item.cp)) lastBreak = i + 1;
        }
        if (!ended) {
            // One past the end as the next start is what stops the outer loop.
            spans.push_back({lineStart, items.size(), items.size() + 1});
        }
        lineStart = spans.back().next;
        if (lineStart > items.size()) break;
    }
    return spans;
}

// Where each line's glyphs stand: its width without trailing spaces and its baseline.
struct LineMeasure {
    // Kept beside the layout's lines because PlaceGlyphs needs the baseline, measured from the top
    // of the block.
    float width;
    float baseline;
};

// Places the lines one below the other: each is as tall as its tallest font asks, trailing
// spaces take no room. Fills the layout's lines and block size.
std::vector<LineMeasure> StackLines(const std::vector<Item>& items, const std::vector<Span>& spans,
                                    const FontMetrics& base, const TextStyle& style,
                                    TextLayout& layout) {
    std::vector<LineMeasure> measures;
    float y = 0.0f;
    float blockWidth = 0.0f;
    for (const Span& span : spans) {
        int ascent = 0;
        int lineSkip = 0;
        for (std::size_t i = span.begin; i < span.end; ++i) {
            ascent = std::max(ascent, items[i].metrics->ascent);
            lineSkip = std::max(lineSkip, items[i].metrics->lineSkip);
        }
        // An empty line has no items to take a height from.
        if (span.begin == span.end) {
            ascent = base.ascent;
            lineSkip = base.lineSkip;
        }
        // Trailing spaces would otherwise push centred and right-aligned lines to the left.
        std::size_t visibleEnd = span.end;
        while (visibleEnd > span.begin && IsSpace(items[visibleEnd - 1].cp))
            --visibleEnd;
        float width = 0.0f;
        for (std::size_t i = span.begin; i < visibleEnd; ++i)
            width += items[i].advance;
        LayoutLine line;
        line.width = width;
        line.top = y;
        line.height = float(lineSkip) * style.lineSpacing;
        layout.lines.push_back(line);
        // The tallest ascent sets one baseline for the line, so characters of different sizes
        // stand on the same level.
        measures.push_back({width, y + float(ascent)});
        blockWidth = std::max(blockWidth, width);
        y += line.height;
    }
    // The last line needs only its own glyphs' height, not the gap to a following line.
    float blockHeight = y;
    if (!spans.empty()) {
        const LayoutLine& last = layout.lines.back();
        const Span& span = spans.back();
        // With a skip of 30, an ascent of 20 and a descent of 6, two lines make a block of 30 + 26
        // = 56 pixels, not 60.
        int depth = base.ascent + base.descent;
        for (std::size_t i = span.begin; i < span.end; ++i) {
            depth = std::max(depth, items[i].metrics->ascent + items[i].metrics->descent);
        }
        blockHeight = last.top + std::max(float(depth), std::min(last.height, float(depth)));
    }
    layout.size = {blockWidth, blockHeight};
    return measures;
}

// The offset that aligns `used` pixels in `room` pixels horizontally.
float AlignOffset(TextAlign align, float room, float used) {
    switch (align) {
        case TextAlign::Left:
            return 0.0f;
        case TextAlign::Center:
            // Goes negative when the text is wider than the room, so it sticks out equally on both
            // sides.
            return (room - used) * 0.5f;
        case TextAlign::Right:
            return room - used;
    }
    return 0.0f;
}

// Every visible glyph at its place: lines aligned within the block, glyphs on their baselines.
void PlaceGlyphs(const std::vector<Item>& items, const std::vector<Span>& spans,
                 const std::vector<LineMeasure>& measures, const TextStyle& style,
                 TextLayout& layout) {
    for (std::size_t l = 0; l < spans.size(); ++l) {
        // Aligns against the widest line, not the box; PlaceBlock then shifts the whole block by
        // the same alignment.
        float x = AlignOffset(style.align, layout.size.x, measures[l].width);
        for (std::size_t i = spans[l].begin; i < spans[l].end; ++i) {
            const Item& item = items[i];
            if (item.visible && !IsSpace(item.cp) && item.font != kNoFont) {
                layout.glyphs.push_back({item.font, item.cp, x, measures[l].baseline, item.color});
            }
            // The pen moves for skipped items as well, which keeps the room of spaces and hidden
            // characters.
            x += item.advance;
        }
    }
}

// The block within the box (aligned both ways) and whether it fits.
void PlaceBlock(const TextStyle& style, Vec2 box, TextLayout& layout) {
    const float blockWidth = layout.size.x;
    const float blockHeight = layout.size.y;
    // An unlimited side takes the block's own size, which makes the offset on that side 0.
    const float boxWidth = box.x > 0.0f ? box.x : blockWidth;
    const float boxHeight = box.y > 0.0f ? box.y : blockHeight;
    layout.placement.w = blockWidth;
    layout.placement.h = blockHeight;
    layout.placement.x = AlignOffset(style.align, boxWidth, blockWidth);
    switch (style.vAlign) {
        case TextVAlign::Top:
            layout.placement.y = 0.0f;
            break;
        case TextVAlign::Middle:
            layout.placement.y = (boxHeight - blockHeight) * 0.5f;
            break;
        case TextVAlign::Bottom:
            layout.placement.y = boxHeight - blockHeight;
            break;
    }
    // Uses the same half pixel of tolerance as BreakLines, so a line accepted there is not judged
    // too wide here. An unlimited side fits by definition.
    layout.fits = (box.x <= 0.0f || blockWidth <= box.x + 0.5f) &&
                  (box.y <= 0.0f || blockHeight <= box.y + 0.5f);
}

}  // namespace

// Warns once per font and character. A font id stands for one pixel size, so another size can
// bring the warning again.
void TextEngine::ReportMissingGlyph(FontId font, char32_t codePoint, const std::string& family) {
    GlyphKey key{font, codePoint};
    if (m_reportedMissing.count(key)) return;
    m_reportedMissing.emplace(key, true);
    log::Warn("font \"{}\" has no glyph for U+{:04X}", family, static_cast<unsigned>(codePoint));
}

TextEngine::ShapedText TextEngine::Shape(const std::vector<TextRun>& runs, const TextStyle& style,
                                         float size) {
    ShapedText shaped;
    // The size that the numbers in size tags are measured against: the upper bound for best fit,
    // otherwise the style's size.
    const float nominal =
        style.bestFit ? std::max(style.maxSize, 1.0f) : std::max(style.size, 1.0f);
    // Lets tagged sizes shrink along with the text. With a maximum of 40, a trial size of 20 and a
    // tag scale of 1, the factor is 0.5 and <size=30> gives 15 pixels.
    const float tagScale = style.tagSizeScale * size / nominal;
    // Opaque on purpose: Draw applies the style's alpha, so a fade needs no new texture. The alpha
    // of a colour tag does go into the picture.
    const Color base{style.color.r, style.color.g, style.color.b, 1.0f};

    std::vector<Item>& items = shaped.items;
    std::size_t total = 0;
    for (const TextRun& run : runs)
        total += run.text.size();
    items.reserve(total);
    shaped.metrics.reserve(runs.size() + 1);

    const FontId baseFont = FontFor(style.family, style.bold, std::max(1, int(std::lround(size))));
    // Without a font, measures are estimated from the size, so the lines keep a sensible height.
    shaped.metrics.push_back(baseFont == kNoFont ? FontMetrics{int(size), 0, int(size * 1.2f)}
                                                 : m_rasterizer->Metrics(baseFont));
    shaped.base = &shaped.metrics.back();

    // A negative count shows everything, 0 shows nothing, and n shows the first n characters after
    // the tags are gone. Spaces and line breaks count: 3 on "ab cd" shows "ab" and the space.
    int visibleLeft = style.visibleCharacters;
    for (const TextRun& run : runs) {
        float runSize = run.size ? *run.size * tagScale : size;
        int px = std::max(1, int(std::lround(runSize)));
        FontId font = FontFor(style.family, style.bold || run.bold, px);
        shaped.metrics.push_back(font == kNoFont ? FontMetrics{px, 0, int(px * 1.2f)}
                                                 : m_rasterizer->Metrics(font));
        const FontMetrics* metrics = &shaped.metrics.back();
        Color color = run.color.value_or(base);
        // Starts at 0 for each run, which means no kerning across runs, whose fonts may differ.
        char32_t previous = 0;
        for (char32_t cp : run.text) {
            Item item;
            item.cp = cp;
            item.font = font;
            item.metrics = metrics;
            item.color = color;
            item.visible = visibleLeft != 0;
            if (visibleLeft > 0) --visibleLeft;
            if (cp != U'\n' && font != kNoFont) {
                if (cp != U' ' && !m_rasterizer->HasGlyph(font, cp)) {
                    // A symbol the text's font lacks may come from a fallback font; the line
                    // keeps the text font's measures.
                    if (FontId fallback = FallbackFor(cp, style.bold || run.bold, px);
                        fallback != kNoFont) {
                        item.font = fallback;
                        if (const GlyphBitmap* glyph = Glyph(fallback, cp))
                            item.advance = float(glyph->advance);
                        // Kerning is defined within one font, so the character after a borrowed
                        // glyph gets none.
                        previous = 0;
                        items.push_back(item);
                        continue;
                    }
                    // The text font is still asked for the glyph below; this flag and the warning
                    // merely record the gap.
                    shaped.missingGlyphs = true;
                    ReportMissingGlyph(font, cp, style.family);
                }
                if (const GlyphBitmap* glyph = Glyph(font, cp))
                    item.advance = float(glyph->advance);
                if (previous) item.advance += float(m_rasterizer->Kerning(font, previous, cp));
            }
            previous = cp == U'\n' ? 0 : cp;
            items.push_back(item);
        }
    }
    return shaped;
}

TextLayout TextEngine::LayoutAt(const std::vector<TextRun>& runs, const TextStyle& style,
                                float size, Vec2 box) {
    // The passes in order: characters to measured items, items to lines, lines stacked into a
    // block, glyphs placed on the lines, the block placed in the box.
    TextLayout layout;
    layout.fontSize = size;
    // Must live to the end of the passes: the spans are indexes into its items, and the items
    // point to its metrics.
    const ShapedText shaped = Shape(runs, style, size);
    layout.missingGlyphs = shaped.missingGlyphs;
    const std::vector<Span> spans = BreakLines(shaped.items, style, box);
    const std::vector<LineMeasure> measures =
        StackLines(shaped.items, spans, *shaped.base, style, layout);
    // Has to follow StackLines, which sets the block size that this pass and PlaceBlock read.
    PlaceGlyphs(shaped.items, spans, measures, style, layout);
    PlaceBlock(style, box, layout);
    return layout;
}

TextLayout TextEngine::Layout(const std::string& text, const TextStyle& style, Vec2 box) {
    std::vector<TextRun> runs = ParseRichText(text, style.richText);
    // A fixed size is laid out once and returned even when it does not fit.
    if (!style.bestFit) return LayoutAt(runs, style, style.size, box);
    // Best fit: the largest whole pixel size between the bounds whose layout fits the box.
    int low = std::max(1, int(std::ceil(style.minSize)));
    // Never below the lower bound, even when the style's maximum is smaller than its minimum.
    int high = std::max(low, int(std::floor(style.maxSize)));
    TextLayout best = LayoutAt(runs, style, float(high), box);
    if (best.fits) return best;
    TextLayout smallest = LayoutAt(runs, style, float(low), box);
    // Even the smallest size is too big, so it is returned with fits false and the text overflows.
    if (!smallest.fits) return smallest;
    best = std::move(smallest);
    // Throughout the search low fits and high does not, and best holds the layout of low. From 10
    // to 40 with 29 as the largest fit it tries 25, 32, 28, 30 and 29. This relies on larger sizes
    // not fitting once a smaller one fails.
    while (high - low > 1) {
        int middle = (low + high) / 2;
        TextLayout attempt = LayoutAt(runs, style, float(middle), box);
        if (attempt.fits) {
            low = middle;
            best = std::move(attempt);
        } else {
            high = middle;
        }
    }
    return best;
}

// Runs the full layout without touching the texture cache, so it needs no device. With best fit
// the answer is for the size chosen.
Vec2 TextEngine::Measure(const std::string& text, const TextStyle& style, Vec2 box) {
    return Layout(text, style, box).size;
}

TextEngine::TextKey TextEngine::CacheKey(const std::string& text, const TextStyle& style,
                                         Vec2 box) {
    TextKey key{text, style, box};
    // Texts that differ only in the style's alpha share one texture, which works because Shape
    // ignores that alpha and Draw applies it.
    key.style.color.a = 0.0f;
    return key;
}

std::size_t TextEngine::TextKeyHash::operator()(const TextKey& key) const {
    std::size_t h = std::hash<std::string>()(key.text);
    // Mixing depends on the order, so the same numbers in different fields give different hashes.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    const TextStyle& s = key.style;
    mix(std::hash<std::string>()(s.family));
    // Alpha is left out, as CacheKey makes it the same in all keys. Equal keys must hash alike, so
    // nothing may be mixed in that the comparison ignores.
    for (float f : {s.size, s.color.r, s.color.g, s.color.b, s.lineSpacing, s.minSize, s.maxSize,
                    s.tagSizeScale, key.box.x, key.box.y}) {
        mix(std::hash<float>()(f));
    }
    // Packs the small fields into bits of their own, with two bits each for the alignments.
    mix(std::size_t(s.bold) | std::size_t(s.align) << 1 | std::size_t(s.vAlign) << 3 |
        std::size_t(s.wrap) << 5 | std::size_t(s.richText) << 6 | std::size_t(s.bestFit) << 7);
    mix(std::hash<int>()(s.visibleCharacters));
    return h;
}

void TextEngine::SetCacheCapacity(std::size_t entries) {
    // At least 1, because Prepare passes the capacity minus one and an unsigned 0 would wrap
    // round. A smaller capacity takes effect when the next picture is added.
    m_capacity = std::max<std::size_t>(entries, 1);
}

void TextEngine::ClearCache(RenderDevice* device) {
    // Textures are destroyed only on the device that made them; with no device or another one, the
    // handles are simply forgotten. Pointers handed out by Prepare end here.
    if (device && device->Serial() == m_deviceSerial) {
        for (CacheEntry& entry : m_lru)
            device->DestroyTexture(entry.texture.texture);
    }
    m_lru.clear();
    m_cache.clear();
    m_cachedBytes = 0;
}

void TextEngine::Evict(RenderDevice& device, std::size_t keep, std::size_t incomingBytes) {
    // Goes on until both limits hold. A picture larger than the whole budget empties the cache and
    // is stored all the same.
    while (!m_lru.empty() &&
           (m_lru.size() > keep || m_cachedBytes + incomingBytes > kCacheBudgetBytes)) {
        const TextTexture& oldest = m_lru.back().texture;
        device.DestroyTexture(oldest.texture);
        // Must be the same sum that Prepare added, or the byte count would drift.
        m_cachedBytes -= std::size_t(oldest.width) * oldest.height * 4;
        // The map entry goes first, since the key used to find it lives in the list node removed
        // next.
        m_cache.erase(m_lru.back().key);
        m_lru.pop_back();
    }
}

// Returns the cached picture, made on first use, or nullptr for an empty text. The pointer leads
// into the list and holds until the entry is evicted or the cache cleared, so callers should use
// it before preparing more texts.
const TextTexture* TextEngine::Prepare(RenderDevice& device, const std::string& text,
                                       const TextStyle& style, Vec2 box) {
    if (text.empty()) return nullptr;
    // A new serial means that the old handles mean nothing on this device, so they are dropped
    // without being destroyed.
    if (device.Serial() != m_deviceSerial) {
        ClearCache(nullptr);
        m_deviceSerial = device.Serial();
    }
    TextKey key = CacheKey(text, style, box);
    auto found = m_cache.find(key);
    if (found != m_cache.end()) {
        // Splicing moves the node to the front without copying it, so the iterator kept in the map
        // stays valid.
        m_lru.splice(m_lru.begin(), m_lru, found->second);
        return &found->second->texture;
    }

    TextLayout layout = Layout(text, style, box);
    TextTexture result;
    result.fontSize = layout.fontSize;
    result.block = layout.placement;

    // The picture covers the glyph masks themselves, which may reach past the advance box.
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const PlacedGlyph& placed : layout.glyphs) {
        const GlyphBitmap* glyph = Glyph(placed.font, placed.codePoint);
        if (!glyph || glyph->width == 0 || glyph->height == 0) continue;
        // The pen is rounded to whole pixels so masks are copied without resampling. The painting
        // pass must round in the same way, or it would write outside the buffer sized here.
        int x0 = int(std::lround(placed.x)) + glyph->left;
        int y0 = int(std::lround(placed.baseline)) + glyph->top;
        if (!any) {
            minX = x0, minY = y0, maxX = x0 + glyph->width, maxY = y0 + glyph->height;
            any = true;
        } else {
            minX = std::min(minX, x0);
            minY = std::min(minY, y0);
            maxX = std::max(maxX, x0 + glyph->width);
            maxY = std::max(maxY, y0 + glyph->height);
        }
    }
    // False for a text of spaces or hidden characters. It is cached without a texture, so it is
    // not laid out again on each draw.
    if (any) {
        const int width = maxX - minX;
        const int height = maxY - minY;
        // Four bytes per pixel, starting fully transparent, which is what the blending below tests
        // for.
        std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4, 0);
        for (const PlacedGlyph& placed : layout.glyphs) {
            const GlyphBitmap* glyph = Glyph(placed.font, placed.codePoint);
            if (!glyph) continue;
            const int ox = int(std::lround(placed.x)) + glyph->left - minX;
            const int oy = int(std::lround(placed.baseline)) + glyph->top - minY;
            const float r = placed.color.r * 255.0f, g = placed.color.g * 255.0f,
                        b = placed.color.b * 255.0f;
            const std::uint8_t rgb[3] = {std::uint8_t(std::lround(r)), std::uint8_t(std::lround(g)),
                                         std::uint8_t(std::lround(b))};
            for (int gy = 0; gy < glyph->height; ++gy) {
                const std::uint8_t* row = &glyph->coverage[std::size_t(gy) * glyph->width];
                std::uint8_t* out = &pixels[(std::size_t(oy + gy) * width + ox) * 4];
                for (int gx = 0; gx < glyph->width; ++gx, out += 4) {
                    if (row[gx] == 0) continue;
                    // "Source over" in straight alpha, as the device blends.
                    const float sa = row[gx] / 255.0f * placed.color.a;
                    if (out[3] == 0 && sa > 0.0f) {
                        // Nothing under it yet, as under most of a text: the glyph's own colour.
                        out[0] = rgb[0], out[1] = rgb[1], out[2] = rgb[2];
                        out[3] = std::uint8_t(std::lround(sa * 255.0f));
                        continue;
                    }
                    const float da = out[3] / 255.0f;
                    const float oa = sa + da * (1.0f - sa);
                    if (oa <= 0.0f) continue;
                    // The share of the old colour that still shows through. With both alphas at
                    // 0.5 the result is 0.75 and the old share 0.25, so the new colour weighs two
                    // thirds. Dividing by the result keeps the colour free of alpha.
                    const float keep = da * (1.0f - sa);
                    out[0] = std::uint8_t(std::lround((r * sa + out[0] * keep) / oa));
                    out[1] = std::uint8_t(std::lround((g * sa + out[1] * keep) / oa));
                    out[2] = std::uint8_t(std::lround((b * sa + out[2] * keep) / oa));
                    out[3] = std::uint8_t(std::lround(oa * 255.0f));
                }
            }
        }
        result.texture = device.CreateTexture(width, height, pixels.data());
        result.width = width;
        result.height = height;
        // minX and minY may be negative; adding them puts the picture's corner where its leftmost
        // and topmost masks belong.
        result.placement = {layout.placement.x + float(minX), layout.placement.y + float(minY),
                            float(width), float(height)};
    } else {
        result.placement = layout.placement;
    }

    const std::size_t bytes = std::size_t(result.width) * result.height * 4;
    // Makes room before the insert and keeps one entry fewer than the capacity, so the new picture
    // cannot be evicted by its own arrival.
    Evict(device, m_capacity - 1, bytes);
    m_cachedBytes += bytes;
    // The list comes first because the map stores an iterator to the new node.
    m_lru.push_front({key, result});
    m_cache.emplace(key, m_lru.begin());
    return &m_lru.front().texture;
}

void TextEngine::Draw(RenderDevice& device, const std::string& text, const TextStyle& style,
                      const Rect& box, Color tint, float angleDegrees) {
    const TextTexture* prepared = Prepare(device, text, style, {box.w, box.h});
    // Nothing to draw for an empty text or one without visible glyphs.
    if (!prepared || prepared->texture == kNoTexture) return;
    // The style's alpha, left out of the picture, comes back in here.
    Color color{tint.r, tint.g, tint.b, tint.a * style.color.a};
    if (color.a <= 0.0f) return;
    const Rect source{0.0f, 0.0f, float(prepared->width), float(prepared->height)};
    // The picture is drawn at its own pixel size, moved by the box corner; the box size affects
    // only layout and alignment.
    Rect destination{box.x + prepared->placement.x, box.y + prepared->placement.y,
                     prepared->placement.w, prepared->placement.h};
    if (angleDegrees == 0.0f) {
        device.DrawTexture(prepared->texture, source, destination, color);
        return;
    }
    // Turn the text's own rectangle about the centre of the box, as the label's rect turns.
    const float radians = angleDegrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 centre{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
    // Corners run from the top left through top right and bottom right to bottom left, and the
    // quad keeps that order.
    const Vec2 local[4] = {{destination.x, destination.y},
                           {destination.x + destination.w, destination.y},
                           {destination.x + destination.w, destination.y + destination.h},
                           {destination.x, destination.y + destination.h}};
    Quad quad;
    for (int k = 0; k < 4; ++k) {
        const Vec2 d = local[k] - centre;
        // With y pointing down, a positive angle turns clockwise: at 90 degrees an offset of (10,
        // 0) becomes (0, 10).
        quad.corners[k] = {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
    }
    device.DrawQuad(prepared->texture, source, quad, color);
}

bool TextEngine::FontHasGlyphs(const std::string& family, bool bold, const std::string& text) {
    // The size is of no matter here, as only the presence of glyphs is asked. Fallback families
    // are not consulted, so a text may draw completely and still give false.
    FontId font = FontFor(family, bold, 24);
    if (font == kNoFont) return false;
    for (char32_t cp : DecodeUtf8(StripRichText(text))) {
        // Spaces, line breaks and tabs need no glyph; tags are already gone, so their letters are
        // not tested.
        if (cp == U' ' || cp == U'\n' || cp == U'\t') continue;
        if (!m_rasterizer->HasGlyph(font, cp)) return false;
    }
    return true;
}

}  // namespace engine
