/*
 * Slides a panel between a recorded open position and a closed one that is either given or
 * measured from the canvas. Open, Close and Toggle first make sure Setup has run, then go through
 * MoveTo, which fires the started event, moves the rect by tween or at once, and fires the arrival
 * event. The flag m_open holds the destination, not the present place.
 */
#include "engine/ui/UiDrawer.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void UiDrawer::Awake() {
    Setup();
}

void UiDrawer::Setup() {
    // Runs once, from Awake or from an earlier Open, Close or Toggle. A second run could record a
    // closed or half-way position as the open one.
    if (m_setup) return;
    m_setup = true;
    // Must come before ClosedPosition, which measures from it.
    m_openPosition = RectTransform::Of(GetGameObject()).AnchoredPosition();
    // The start state is read only here, so changing it after setup has no effect.
    m_open = m_startOpen;
    RectTransform::Of(GetGameObject())
        .SetAnchoredPosition(m_open ? m_openPosition : ClosedPosition());
}

void UiDrawer::SetSide(DrawerSide side) {
    m_side = side;
}

void UiDrawer::SetClosedPosition(Vec2 anchored) {
    m_closedPosition = anchored;
    m_hasClosedPosition = true;
}

Vec2 UiDrawer::ClosedPosition() const {
    if (m_hasClosedPosition) return m_closedPosition;
    // Out past the canvas edge by the drawer's distance from it, measured at the open place.
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    // With no canvas to measure, both places coincide and the drawer stays put.
    if (!rect || !canvas) return m_openPosition;
    const Vec2 current = rect->AnchoredPosition();
    // The drawer may be closed or mid-slide when this is asked.
    const Vec2 shift = m_openPosition - current;  // where the box would be when open
    const Transform& ct = canvas->GetTransform();
    const engine::Rect cr = canvas->Rect().LocalRect();
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = minX, maxY = maxX;
    for (const Vec2& w : rect->WorldCorners()) {
        const Vec2 p = ct.InverseTransformPoint({w.x, w.y, 0.0f}).XY();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Canvas units to the drawer's parent units (the same unless a parent is scaled).
    const float parentScale =
        rect->GetTransform().Parent()
            ? rect->GetTransform().Parent()->LossyScale().x / ct.LossyScale().x
            : 1.0f;
    const float k = parentScale != 0.0f ? 1.0f / parentScale : 1.0f;
    Vec2 closed = m_openPosition;
    switch (m_side) {
        case DrawerSide::Left:
            // Moves the far edge onto the canvas edge: with the canvas starting at x = -960 and
            // the open drawer's right edge at -660, an unscaled parent gives a shift of 300 to the
            // left.
            closed.x -= (maxX + shift.x - cr.x) * k;
            break;
        case DrawerSide::Right:
            closed.x += (cr.x + cr.w - (minX + shift.x)) * k;
            break;
        case DrawerSide::Bottom:
            closed.y -= (maxY + shift.y - cr.y) * k;
            break;
        case DrawerSide::Top:
            closed.y += (cr.y + cr.h - (minY + shift.y)) * k;
            break;
    }
    return closed;
}

void UiDrawer::Open() {
    Setup();
    if (m_open) return;
    MoveTo(true);
}

void UiDrawer::Close() {
    Setup();
    if (!m_open) return;
    MoveTo(false);
}

void UiDrawer::Toggle() {
    Setup();
    // During a slide m_open is already the destination, so this turns the drawer round.
    MoveTo(!m_open);
}

void UiDrawer::MoveTo(bool open) {
    // Ends the slide under way, so that two tweens do not write the position at once.
    m_tween.Kill();
    m_open = open;
    RectTransform& rect = RectTransform::Of(GetGameObject());
    const Vec2 target = open ? m_openPosition : ClosedPosition();
    (open ? m_onOpenStarted : m_onCloseStarted).Invoke();
    TweenManager* tm = TweenManager::Current();
    auto arrive = [this, open] { (open ? m_onOpened : m_onClosed).Invoke(); };
    // With no tween manager or no duration the drawer jumps, and both events fire within this
    // call.
    if (!tm || m_duration <= 0.0f) {
        rect.SetAnchoredPosition(target);
        arrive();
        return;
    }
    // The callbacks hold `this` and a reference to the rect, so they must not run once the drawer
    // is gone.
    m_tween = tm->To<Vec2>([&rect] { return rect.AnchoredPosition(); },
                           [&rect](Vec2 p) { rect.SetAnchoredPosition(p); }, target, m_duration)
                  .SetEase(open ? Ease::OutCubic : Ease::InCubic)
                  .SetUpdate(UpdateType::Unscaled)
                  .SetLink(Watch())
                  .OnComplete(arrive);
}

}  // namespace engine::ui
