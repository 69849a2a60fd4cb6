#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/util/Math.h"

namespace engine::ui {

class Canvas;

// The box of a UI element, laid out inside its parent's box. Units are canvas units (the
// 1080 x 1920 reference of a screen canvas), y up.
//
// Design notes: the object's Transform stays the one source of the element's position, so tweens
// of position, scale and rotation move UI exactly like world objects, and a UI element's world
// position is a real world point (a screen canvas bound to a camera sits in the camera's view).
// The anchored position is derived from the local position: the offset of the pivot from the
// anchor reference point (the point between the anchors weighted by the pivot) in the parent's
// box. Changing a box's size, anchors or pivot keeps the anchored positions of this element and of
// every element below it, exactly as a designer expects when a parent grows.
class RectTransform final : public Component {
  public:
    RectTransform() = default;

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    // Size minus the stretch the anchors give (the size itself when both anchors coincide).
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // Offset of the pivot from the anchor reference point, in the parent's box.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    // The insets of the lower-left and upper-right corners from their anchors (stretch layouts).
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // Anchors at both corners of the parent with no insets: the element fills its parent.
    void Stretch();

    // Width and height of the box.
    Vec2 Size() const;
    // Sets the width and height (through the size delta, whatever the anchors).
    void SetSize(Vec2 size);
    void SetSize(float w, float h) { SetSize(Vec2{w, h}); }
    // The box in local space: lower-left corner relative to the pivot, and its size.
    Rect LocalRect() const;

    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> WorldCorners() const;
    // Corners in screen pixels (origin top left, y down) through the element's canvas, in the
    // same order; all zero when the element is on no canvas.
    std::array<Vec2, 4> ScreenCorners() const;
    // The axis-aligned bounds of the box on the screen (origin top left); empty when the element is
    // on no canvas.
    Rect ScreenRect() const;
    // True when a screen point lies inside the box (rotation and scale respected).
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in this box's local space (relative to the pivot, canvas units); false when
    // the element is on no canvas.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;

    // The canvas this element draws on (the nearest one above it, itself included), or null.
    Canvas* GetCanvas() const;
    // The parent's RectTransform, or null at the top of a canvas.
    RectTransform* ParentRect() const;

    // Anchored position, size and anchors placed in one go (the usual way to build a screen).
    void Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta,
               Vec2 pivot = {0.5f, 0.5f});

    // The RectTransform of an object, added (centre anchors, 100 x 100) when it has none.
    static RectTransform& Of(GameObject& object);

  private:
    // The parent's box in the parent's local space; a top element without a RectTransform parent
    // is laid out in an empty box at its parent's origin.
    Rect ParentLocalRect() const;
    // The local position that gives an anchored position under the current parent box.
    Vec2 LocalFromAnchored(Vec2 anchored, const Rect& parentRect) const;
    // Runs a change of this box and keeps every anchored position of the subtree.
    template <typename F>
    void KeepAnchored(F&& change);

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100.0f, 100.0f};
};

}  // namespace engine::ui
