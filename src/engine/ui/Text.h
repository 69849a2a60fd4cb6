#pragma once

#include <string>

#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Where a text sits in its box: the nine anchor positions of a label.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label: UTF-8 text laid out in its box by the text engine, with rich-text tags <color=...>,
// <size=N> and <b>. Sizes are canvas units; the text is rasterized at the size it is shown, so it
// stays sharp at every window size. The font family is the caller's choice by language (the
// Korean font for Korean, the Latin/Japanese one otherwise).
class Text final : public Graphic {
  public:
    Text();

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    const std::string& FontFamily() const { return m_style.family; }
    void SetFontFamily(std::string family) { m_style.family = std::move(family); }
    // Em size in canvas units.
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    bool Bold() const { return m_style.bold; }
    void SetBold(bool on) { m_style.bold = on; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor anchor);
    bool RichText() const { return m_style.richText; }
    void SetRichText(bool on) { m_style.richText = on; }
    // Lines break at the box width; off, they run on past it.
    bool Wrap() const { return m_style.wrap; }
    void SetWrap(bool on) { m_style.wrap = on; }
    // Multiple of the font's line distance.
    float LineSpacing() const { return m_style.lineSpacing; }
    void SetLineSpacing(float spacing) { m_style.lineSpacing = spacing; }
    // Best fit shrinks the size from maxSize down to minSize (canvas units) until the text fits.
    bool BestFit() const { return m_style.bestFit; }
    void SetBestFit(bool on, float minSize = 10.0f, float maxSize = 64.0f);
    // Typewriter effects: only this many characters are shown (-1: all).
    void SetVisibleCharacters(int count) { m_style.visibleCharacters = count; }

    // The style the text engine gets at a scale of screen pixels per canvas unit.
    TextStyle StyleAt(float pixelsPerUnit) const;

    void Draw(const UiDrawContext& context) override;
    // The size of the laid-out text, wrapped at the current width when wrapping.
    Vec2 PreferredSize() const override;

  private:
    std::string m_text;
    TextStyle m_style;
    float m_fontSize = 40.0f;
    float m_minSize = 10.0f;
    float m_maxSize = 64.0f;
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
};

}  // namespace engine::ui
