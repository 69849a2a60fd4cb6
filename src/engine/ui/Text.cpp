/*
 * Hands a label's text and style to the current text engine, for drawing or for measuring. Sizes
 * are kept in canvas units and converted only in StyleAt: Draw passes the scale of its map, while
 * PreferredSize passes 1 so that its result stays in canvas units. Without an engine or any text,
 * nothing is drawn and the preferred size is zero.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <numbers>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Text::Text() {
    m_style.family = FontLibrary::kDefaultFamily;
    // Labels do not catch the pointer unless asked: a button's caption must not hide the button.
    SetRaycastTarget(false);
}

void Text::SetAlignment(TextAnchor anchor) {
    m_alignment = anchor;
    // Relies on TextAnchor being declared row by row, three to a row: MiddleRight is 5, so 5 % 3 =
    // 2 picks Right and 5 / 3 = 1 picks Middle.
    const int i = static_cast<int>(anchor);
    static constexpr TextAlign kAlign[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    static constexpr TextVAlign kVAlign[3] = {TextVAlign::Top, TextVAlign::Middle,
                                              TextVAlign::Bottom};
    m_style.align = kAlign[i % 3];
    m_style.vAlign = kVAlign[i / 3];
}

void Text::SetBestFit(bool on, float minSize, float maxSize) {
    m_style.bestFit = on;
    m_minSize = minSize;
    m_maxSize = maxSize;
}

TextStyle Text::StyleAt(float pixelsPerUnit) const {
    // Works on a copy, so m_style never holds scaled sizes and repeated draws cannot compound the
    // scale.
    TextStyle style = m_style;
    style.size = m_fontSize * pixelsPerUnit;
    style.minSize = m_minSize * pixelsPerUnit;
    style.maxSize = m_maxSize * pixelsPerUnit;
    style.tagSizeScale = pixelsPerUnit;
    style.color = GetColor();
    return style;
}

void Text::Draw(const UiDrawContext& context) {
    TextEngine* engine = TextEngine::Current();
    if (!engine || m_text.empty()) return;
    const Color color = DrawColor(context.alpha);
    if (color.a <= 0.0f) return;
    const float scale = context.map.Scale();
    if (scale <= 0.0f) return;
    const engine::Rect local = Rect().LocalRect();
    // The box on screen before its turn: centre and unturned size.
    const Vec2 centre = context.map.Apply({local.x + local.w * 0.5f, local.y + local.h * 0.5f});
    const float w = local.w * context.map.ax.Length();
    const float h = local.h * context.map.ay.Length();
    // The angle, in degrees, is that of the mapped x axis: an axis of (0, 1) gives 90.
    const float angle =
        std::atan2(context.map.ax.y, context.map.ax.x) * 180.0f / std::numbers::pi_v<float>;
    TextStyle style = StyleAt(scale);
    // Replaces the colour from StyleAt with the draw colour made opaque; its alpha goes
    // separately, in the tint passed to Draw.
    style.color = {color.r, color.g, color.b, 1.0f};
    engine->Draw(context.device, m_text, style, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h},
                 {1.0f, 1.0f, 1.0f, color.a}, angle);
}

Vec2 Text::PreferredSize() const {
    TextEngine* engine = TextEngine::Current();
    if (!engine || m_text.empty()) return {0.0f, 0.0f};
    const Vec2 box{m_style.wrap ? Rect().Size().x : 0.0f, 0.0f};
    TextStyle style = StyleAt(1.0f);
    // The preferred size is that of the set font size, not of one fitted to a box.
    style.bestFit = false;
    return engine->Measure(m_text, style, box);
}

}  // namespace engine::ui
