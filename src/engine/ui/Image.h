#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// How an image covers its box.
enum class ImageType {
    Simple,  // the sprite stretched over the box
    Sliced,  // 9-slice: corners keep their size, edges and centre stretch
    Tiled,   // the sprite repeated at its design size from the lower-left corner
    Filled,  // a part of the sprite, by fill amount (progress bars, radial timers)
};
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where filling starts: Horizontal uses Left / Right, Vertical Bottom / Top, Radial360 any.
enum class FillOrigin { Left, Right, Bottom, Top };

// A sprite (or a plain colour when it has none) drawn over its box.
class Image final : public Graphic {
  public:
    Image() = default;

    // The sprite shown (loads one set with SetSpriteWhenSeen).
    const SpritePtr& GetSprite() const;
    void SetSprite(SpritePtr sprite) {
        m_sprite = std::move(sprite);
        m_pending.clear();
    }
    // The sprite of a name from the sprite library.
    void SetSprite(const std::string& name);
    // The sprite of a name, loaded when the image is first drawn inside the screen's clip (a
    // closed drawer, a row scrolled out of its list) or its sprite is asked for; until then it
    // draws nothing, as nothing of it would show. The picture is the same as with SetSprite.
    void SetSpriteWhenSeen(const std::string& name);

    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    FillOrigin GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    // The shown part of a filled image, clamped to [0, 1].
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    // Radial fills sweep clockwise on screen unless this is off.
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool on) { m_fillClockwise = on; }
    // A sliced image draws its centre unless this is off (frames).
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool on) { m_fillCenter = on; }
    // Simple and filled images keep the sprite's aspect, centred in the box.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

    // Sizes the box to the sprite's design size.
    void SetNativeSize();
    // Touches where the sprite's opacity is below this do not hit the image (0, the default:
    // the whole box hits). Read from the stretched picture, so meant for simple images.
    float AlphaHitTestMinimumThreshold() const { return m_alphaHitThreshold; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { m_alphaHitThreshold = threshold; }

    void Draw(const UiDrawContext& context) override;
    bool HitsLocalPoint(Vec2 local) const override;
    // The sprite's design size (the box's size without a sprite).
    Vec2 PreferredSize() const override;

  private:
    // Loads the sprite SetSpriteWhenSeen named, if it is still to come.
    void Resolve() const;
    // True when the box, drawn with this map, has no pixel inside the device's clip.
    static bool OutsideClip(const UiDrawContext& context, const engine::Rect& box);
    engine::Rect AspectRect(const engine::Rect& box) const;
    void DrawSliced(const UiDrawContext& context, TextureId texture, const engine::Rect& box,
                    Color color);
    void DrawTiled(const UiDrawContext& context, TextureId texture, const engine::Rect& box,
                   Color color);
    void DrawFilled(const UiDrawContext& context, TextureId texture, const engine::Rect& box,
                    Color color);
    void DrawRadial(const UiDrawContext& context, TextureId texture, const engine::Rect& box,
                    Color color);

    mutable SpritePtr m_sprite;
    mutable std::string m_pending;  // the name of the sprite still to load
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = FillOrigin::Left;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
    float m_alphaHitThreshold = 0.0f;
};

}  // namespace engine::ui
