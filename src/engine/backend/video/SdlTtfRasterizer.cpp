/*
 * Opens font files through SDL_ttf and turns single code points into trimmed coverage masks with
 * their offsets, advance and kerning. OpenFont hands out ids that index m_fonts, whose entries
 * name a face in m_faces and a pixel size. Because sizes share a face, RenderGlyph and Kerning go
 * through Get, which sets the face to the id's size first. Metrics answers from values stored at
 * opening. Entries are not removed, so an id stays valid as long as the object.
 */
#include "engine/backend/video/SdlTtfRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/util/Log.h"

namespace engine {

namespace {

// Cuts the empty margins off a glyph mask (SDL_ttf hands a whole line's height), so text
// compositing touches only covered pixels.
void Trim(GlyphBitmap& glyph) {
    // The bounds start inside out, so the first covered pixel sets all four; x1 is still -1 when
    // there was none.
    int x0 = glyph.width, y0 = glyph.height, x1 = -1, y1 = -1;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            if (glyph.coverage[std::size_t(y) * glyph.width + x] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    // A blank mask becomes empty, while the glyph's advance stays as it was.
    if (x1 < 0) {
        glyph.width = glyph.height = 0;
        glyph.coverage.clear();
        return;
    }
    // Both bounds are inclusive: covered columns 2 to 5 give a width of 4.
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<std::uint8_t> cut(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        std::copy_n(&glyph.coverage[std::size_t(y + y0) * glyph.width + x0], w,
                    &cut[std::size_t(y) * w]);
    }
    glyph.coverage = std::move(cut);
    // The offsets move with the cut so the ink stays in place: a top of -12 with four empty rows
    // above becomes -8.
    glyph.left += x0;
    glyph.top += y0;
    glyph.width = w;
    glyph.height = h;
}

}  // namespace

SdlTtfRasterizer::SdlTtfRasterizer() {
    if (!TTF_WasInit() && TTF_Init() != 0) log::Error("SDL_ttf: {}", TTF_GetError());
}

SdlTtfRasterizer::~SdlTtfRasterizer() {
    for (const Face& face : m_faces) {
        if (face.font) TTF_CloseFont(face.font);
    }
    // SDL_ttf stays initialised: other rasterizers of the run may still use it.
}

TTF_Font* SdlTtfRasterizer::AtSize(Face& face, int size) const {
    if (face.size == size) return face.font;
    if (TTF_SetFontSize(face.font, size) != 0) {
        log::Error("cannot set a font to {} pixels: {}", size, TTF_GetError());
        // Size 0 matches no request, since OpenFont raises sizes to at least 1, so the next use
        // sets the size again.
        face.size = 0;
        return nullptr;
    }
    face.size = size;
    return face.font;
}

TTF_Font* SdlTtfRasterizer::Get(FontId font) const {
    if (font < 0 || std::size_t(font) >= m_fonts.size()) return nullptr;
    const SizedFont& sized = m_fonts[std::size_t(font)];
    return AtSize(m_faces[sized.face], sized.size);
}

FontId SdlTtfRasterizer::OpenFont(const std::string& path, int pixelSize, bool syntheticBold) {
    const int size = std::max(1, pixelSize);
    // The index stored is the one the new face will get from push_back below. If opening fails the
    // entry must go, or a later call would take it for an open face.
    auto [file, added] = m_faceOfFile.emplace(std::pair{path, syntheticBold}, m_faces.size());
    if (added) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (!font) {
            log::Error("cannot open font {}: {}", path, TTF_GetError());
            m_faceOfFile.erase(file);
            return kNoFont;
        }
        // These settings belong to the face and hold for all its sizes, which is why bold is part
        // of the map's key.
        TTF_SetFontKerning(font, 1);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        m_faces.push_back({font, size});
    }
    TTF_Font* font = AtSize(m_faces[file->second], size);
    if (!font) return kNoFont;
    // Every successful call adds a new id, even for a repeated file and size. SDL_ttf gives the
    // descent as a negative number, so it is stored negated: -5 becomes 5.
    m_fonts.push_back({file->second,
                       size,
                       {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)}});
    return FontId(m_fonts.size() - 1);
}

FontMetrics SdlTtfRasterizer::Metrics(FontId font) const {
    if (font < 0 || std::size_t(font) >= m_fonts.size()) return {};
    return m_fonts[std::size_t(font)].metrics;
}

bool SdlTtfRasterizer::HasGlyph(FontId font, char32_t codePoint) const {
    // Whether a face has a glyph does not depend on its size.
    if (font < 0 || std::size_t(font) >= m_fonts.size()) return false;
    TTF_Font* f = m_faces[m_fonts[std::size_t(font)].face].font;
    return TTF_GlyphIsProvided32(f, codePoint) != 0;
}

bool SdlTtfRasterizer::RenderGlyph(FontId font, char32_t codePoint, GlyphBitmap& out) {
    TTF_Font* f = Get(font);
    if (!f) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    out = {};
    out.advance = advance;
    if (codePoint == U' ' || maxX <= minX) return true;  // nothing to draw, only an advance

    // Drawn in white, the glyph has its coverage in the alpha channel, the only one read below.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(f, codePoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return false;
    SDL_Surface* argb = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) return false;
    }
    // SDL_ttf lays a single glyph out like a one-letter line: the pen starts at x = -minX when
    // the glyph reaches left of it, and the line's top is the ascent above the baseline unless
    // the glyph rises higher.
    const int ascent = TTF_FontAscent(f);
    // A minX of -2 gives left -2; a minX of 3 gives 0, and Trim then adds the empty columns. Top
    // is negative above the baseline: ascent 20 and maxY 15 give -20.
    out.left = std::min(0, minX);
    out.top = -std::max(ascent, maxY);
    out.width = argb->w;
    out.height = argb->h;
    out.coverage.resize(std::size_t(out.width) * out.height);
    SDL_LockSurface(argb);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by the pitch in bytes, which may be more than width x 4.
        const Uint32* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(argb->pixels) + std::size_t(y) * argb->pitch);
        for (int x = 0; x < out.width; ++x) {
            out.coverage[std::size_t(y) * out.width + x] = std::uint8_t(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    Trim(out);
    return true;
}

int SdlTtfRasterizer::Kerning(FontId font, char32_t previous, char32_t next) const {
    TTF_Font* f = Get(font);
    if (!f) return 0;
    return std::max(-1000, std::min(1000, TTF_GetFontKerningSizeGlyphs32(f, previous, next)));
}

}  // namespace engine
