#pragma once

#include <vector>

#include "engine/text/GlyphRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The glyph rasterizer over SDL2_ttf (FreeType underneath). SDL2_ttf has no font fallback, so a
// code point the font lacks is reported by HasGlyph and drawn as the font's missing-glyph box.
// Needs no display; initialises SDL_ttf on first use and keeps it for the run.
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
    TTF_Font* Get(FontId font) const;
    std::vector<TTF_Font*> m_fonts;
};

}  // namespace engine
