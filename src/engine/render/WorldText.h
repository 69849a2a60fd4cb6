#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/text/TextStyle.h"

namespace engine {

// Text placed in the world (score pop-ups, labels on the map). The font size is in world units
// (the em height); the anchor says which point of the text block sits on the transform's
// position: the horizontal alignment picks left edge / centre / right edge, the vertical one top /
// middle / bottom. With a box width the text wraps inside it. Rich-text tags work as in the UI.
class WorldText : public Renderer {
  public:
    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // The font family; the game picks it by language (FontLibrary::DefaultFamilyFor).
    const std::string& Family() const { return m_style.family; }
    void SetFamily(std::string family) { m_style.family = std::move(family); }
    float FontSize() const { return m_fontSize; }
    // The em height in world units.
    void SetFontSize(float worldUnits) { m_fontSize = worldUnits; }
    Color GetColor() const { return m_style.color; }
    void SetColor(Color color) { m_style.color = color; }
    float GetAlpha() const { return m_style.color.a; }
    void SetAlpha(float alpha) { m_style.color.a = alpha; }
    void SetBold(bool bold) { m_style.bold = bold; }
    void SetAlignment(TextAlign align, TextVAlign vAlign);
    TextAlign Alignment() const { return m_style.align; }
    TextVAlign VerticalAlignment() const { return m_style.vAlign; }
    void SetRichText(bool on) { m_style.richText = on; }
    void SetLineSpacing(float spacing) { m_style.lineSpacing = spacing; }
    // Wrap width in world units; 0 (default) never wraps.
    void SetBoxWidth(float worldUnits) { m_boxWidth = worldUnits; }
    // Typewriter effects: show only this many characters (-1: all).
    void SetVisibleCharacters(int count) { m_style.visibleCharacters = count; }

    // The size of the text block in world units (from the last frame drawn; 0 before).
    Vec2 LastSize() const { return m_lastSize; }

    bool WorldBounds(Rect& out) const override;
    void Draw(const RenderContext& context) override;

  private:
    std::string m_text;
    TextStyle m_style;
    float m_fontSize = 0.5f;
    float m_boxWidth = 0.0f;
    Vec2 m_lastSize;
};

}  // namespace engine
