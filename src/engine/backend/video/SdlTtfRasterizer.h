#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/GlyphRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The glyph rasterizer over SDL2_ttf (FreeType underneath). SDL2_ttf has no font fallback, so a
// code point the font lacks is reported by HasGlyph and drawn as the font's missing-glyph box.
// Needs no display; initialises SDL_ttf on first use and keeps it for the run. Opening a face
// parses the whole file (a CJK face is over a megabyte), so each file is opened once (per
// synthetic bold) and every pixel size of it shares that face, set to the size on use.
class SdlTtfRasterizer : public GlyphRasterizer {
  public:
    SdlTtfRasterizer();
    ~SdlTtfRasterizer() override;
    SdlTtfRasterizer(const SdlTtfRasterizer&) = delete;
    SdlTtfRasterizer& operator=(const SdlTtfRasterizer&) = delete;

    FontId OpenFont(const std::string& path, int pixelSize, bool syntheticBold) override;
    FontMetrics Metrics(FontId font) const override;
    bool HasGlyph(FontId font, char32_t codePoint) const override;
    bool RenderGlyph(FontId font, char32_t codePoint, GlyphBitmap& out) override;
    int Kerning(FontId font, char32_t previous, char32_t next) const override;

  private:
    // An open file, at the size it was last set to.
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    // A font id: a face at a pixel size, with that size's measures.
    struct SizedFont {
        std::size_t face;
        int size;
        FontMetrics metrics;
    };
    // The face of a font set to its size; nullptr for an unknown font.
    TTF_Font* Get(FontId font) const;
    // The face at that size, or nullptr (logged) when the size cannot be set.
    TTF_Font* AtSize(Face& face, int size) const;

    mutable std::vector<Face> m_faces;  // sizes change as fonts are used
    std::map<std::pair<std::string, bool>, std::size_t> m_faceOfFile;
    std::vector<SizedFont> m_fonts;
};

}  // namespace engine
