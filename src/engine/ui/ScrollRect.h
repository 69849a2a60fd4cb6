#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"
#include "engine/util/Math.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

// What happens when content is moved past the viewport's edges.
enum class MovementType {
    Unrestricted,  // nothing holds it
    Elastic,       // it stretches while dragged and springs back
    Clamped,       // it stops at the edges
};

// Where a scroll view comes to rest after a drag.
enum class SnapMode {
    None,      // wherever inertia leaves it
    Children,  // the child nearest the viewport's centre is centred
    Pages,     // on a page: a multiple of the viewport's size along the scroll axis
};

// A scroll view: the content (a child of the viewport, usually grown by a content size fitter)
// moves inside the viewport, which clips it. The player drags it, it glides on with inertia and
// slows down, springs back from the edges, and may snap to a child or a page; scroll bars follow
// it and move it. The normalized position is 0 at the left / bottom end and 1 at the right / top
// end of each axis. Everything moves on unscaled time, so scroll views work while the game is
// paused. Geometry is computed in the viewport's space: the content must be its child, not
// turned.
class ScrollRect final : public Behaviour, public PointerHandler {
  public:
    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    // The viewport (the scroll view's own box unless set); it gets a RectMask2D when it wakes.
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport);

    bool Horizontal() const { return m_horizontal; }
    bool Vertical() const { return m_vertical; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    void SetVertical(bool on) { m_vertical = on; }
    MovementType Movement() const { return m_movement; }
    void SetMovement(MovementType type) { m_movement = type; }
    // Seconds the spring takes back to the edge (Elastic).
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    void SetInertia(bool on) { m_inertia = on; }
    // The share of the speed kept after one second of gliding.
    void SetDecelerationRate(float rate) { m_decelerationRate = rate; }

    // Scroll bars that show and move the position of each axis.
    void SetHorizontalScrollbar(Scrollbar* bar);
    void SetVerticalScrollbar(Scrollbar* bar);

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    // Canvas units per second the content glides at.
    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 v) { m_velocity = v; }
    // Stops gliding and any snap in progress.
    void StopMovement();

    SnapMode Snap() const { return m_snap; }
    void SetSnap(SnapMode mode) { m_snap = mode; }
    void SetSnapDuration(float seconds) { m_snapDuration = seconds; }
    // True while a snap animation runs.
    bool IsSnapping() const { return m_snapTween.IsActive(); }
    // Pages along the scroll axis (at least 1) and the one nearest the current position; page 0
    // is the left end (horizontal) or the top end (vertical).
    int PageCount() const;
    int CurrentPage() const;
    // Moves to a page (clamped), animated or at once.
    void SnapToPage(int page, bool animate = true);
    // The active child of the content nearest the viewport's centre along the scroll axis (-1
    // when there is none), and moving a child to the centre (kept inside the edges unless
    // Unrestricted).
    int NearestChild() const;
    void SnapToChild(int index, bool animate = true);

    // Fired with the normalized position whenever it changed during a frame.
    UiEvent<Vec2>& OnValueChanged() { return m_onValueChanged; }

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void Awake() override;
    void LateUpdate() override;

    // Steps the movement by dt seconds (LateUpdate does it with the unscaled frame time).
    void Step(float dt);

  private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // The offset that would bring the content back inside after moving it by delta.
    Vec2 CalculateOffset(Vec2 delta) const;
    // The content's pivot in the viewport's space; setting it moves the content.
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 p);
    bool SnapAxisY() const { return !m_horizontal && m_vertical; }
    // The content position that shows a page / centres a child.
    Vec2 PagePosition(int page) const;
    Vec2 ChildPosition(int index) const;
    void MoveTo(Vec2 target, bool animate);
    void SnapAfterDrag();
    void UpdateScrollbars();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    Ref<Scrollbar> m_hBar;
    Ref<Scrollbar> m_vBar;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movement = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    SnapMode m_snap = SnapMode::None;
    float m_snapDuration = 0.25f;

    bool m_dragging = false;
    Vec2 m_pointerStart;
    Vec2 m_contentStart;
    int m_dragStartIndex = 0;
    Vec2 m_velocity;
    Vec2 m_previousPosition;
    bool m_hasPrevious = false;
    Vec2 m_lastNormalized{-1.0f, -1.0f};
    bool m_updatingBars = false;
    TweenHandle m_snapTween;
    UiEvent<Vec2> m_onValueChanged;
};

}  // namespace engine::ui
