#pragma once

#include "engine/render/RenderDevice.h"
#include "engine/scene/Behaviour.h"
#include "engine/util/Math.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// An affine map from a graphic's local space (canvas units, y up, origin at its pivot) to screen
// pixels (origin top left, y down). World to screen is a similarity for every canvas kind, so
// composing it with the Transform stays affine and exact.
struct ScreenMap {
    Vec2 origin;
    Vec2 ax{1.0f, 0.0f};   // screen movement of one local unit along x
    Vec2 ay{0.0f, -1.0f};  // screen movement of one local unit along y

    Vec2 Apply(Vec2 local) const { return origin + ax * local.x + ay * local.y; }
    // Screen pixels per local unit (the larger axis).
    float Scale() const;
    // True when local axes stay screen axes (no rotation or mirroring): drawable as plain rects.
    bool AxisAligned() const;
};

// What a graphic draws with: the device, its canvas, the alpha of the groups above it and the
// map of its local space to the screen. Made by the UI renderer for each graphic it draws.
struct UiDrawContext {
    RenderDevice& device;
    const Canvas& canvas;
    float alpha = 1.0f;
    ScreenMap map;

    // Draws a part of a texture onto a local rectangle (y up) with a colour.
    void DrawTexture(TextureId texture, const engine::Rect& source, const engine::Rect& local,
                     Color color) const;
    // Fills a local rectangle with a colour.
    void Fill(const engine::Rect& local, Color color) const;
};

// The base of everything the UI draws (images, texts). A graphic covers its RectTransform's box,
// draws in sibling order (later siblings on top) and, when it is a ray cast target, catches the
// pointer over its box even where it is transparent. Its colour is multiplied by the state tint a
// selectable (a button) gives it and by the alpha of the canvas groups above it.
class Graphic : public Behaviour {
  public:
    Graphic();
    ~Graphic() override;

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // Sets only the alpha of the colour (fades).
    void SetAlpha(float alpha) { m_color.a = alpha; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // The tint of the selectable that drives this graphic (white when none).
    Color StateTint() const { return m_stateTint; }
    void SetStateTint(Color tint) { m_stateTint = tint; }
    // The colour drawn: colour x state tint, alpha x the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    RectTransform& Rect() const { return *m_rect; }

    // Draws the graphic; called by the UI renderer for live graphics only.
    virtual void Draw(const UiDrawContext& context) = 0;
    // True when a local point (relative to the pivot) hits the graphic; the box by default.
    virtual bool HitsLocalPoint(Vec2 local) const;
    // The size the graphic would like (layout of list rows); the current size by default.
    virtual Vec2 PreferredSize() const;

  private:
    Color m_color;
    Color m_stateTint;
    bool m_raycastTarget = true;
    RectTransform* m_rect;
};

}  // namespace engine::ui
