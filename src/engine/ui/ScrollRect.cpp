/*
 * Moves the content inside the viewport by dragging, gliding, springing back, snapping and scroll
 * bars. Pointer handlers place the content directly while a drag lasts; LateUpdate() calls Step(),
 * which measures the drag speed, then glides or springs with it after release, unless a snap tween
 * is in charge. Each of these paths ends in SetContentPosition(), with CalculateOffset() telling
 * how far the content lies past an edge. Bounds are compared in the viewport's space and
 * recomputed on demand, so layout changes take effect without a notification. UpdateScrollbars()
 * carries the result to the bars and the change event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

namespace {

// Below this speed (canvas units per second) gliding stops.
constexpr float kRestSpeed = 1.0f;
// A release faster than this moves at least one page or child on.
constexpr float kFlickSpeed = 400.0f;

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content dragged past an edge by `over` shows: less and less the farther it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result approaches viewSize as its limit. With a view of 500, an overshoot of 100 gives 1
    // - 1 / 1.11, about 0.099, so roughly 49.5 units show.
    const float s = (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize;
    return over < 0.0f ? -s : s;
}

// A critically damped spring towards target (the usual "smooth damp").
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for a positive step, so a long frame cannot
    // make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has crossed the target: the spring lands there instead of swinging to the
    // other side.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::Content() const {
    return m_content.Get();
}
void ScrollRect::SetContent(RectTransform* content) {
    m_content = content;
}

RectTransform& ScrollRect::Viewport() const {
    if (RectTransform* v = m_viewport.Get()) return *v;
    return RectTransform::Of(GetGameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    m_viewport = viewport;
}

void ScrollRect::Awake() {
    GameObject& view = Viewport().GetGameObject();
    if (!view.GetComponent<RectMask2D>()) view.AddComponent<RectMask2D>();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    m_hBar = bar;
    if (bar) {
        bar->OnValueChanged().AddListener(
            [this](float v) {
                // Values written by UpdateScrollbars() itself are ignored, so the content moves
                // for changes that come from elsewhere, such as the player dragging the bar.
                if (!m_updatingBars) SetHorizontalNormalizedPosition(v);
            },
            Watch());
    }
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    m_vBar = bar;
    if (bar) {
        bar->OnValueChanged().AddListener(
            [this](float v) {
                if (!m_updatingBars) SetVerticalNormalizedPosition(v);
            },
            Watch());
    }
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const engine::Rect r = Viewport().LocalRect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = m_content.Get();
    if (!content) return {};
    const Transform& view = Viewport().GetTransform();
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vec2& w : content->WorldCorners()) {
        const Vec2 p = view.InverseTransformPoint({w.x, w.y, 0.0f}).XY();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the viewport counts as filling it, placed by its pivot, so a short
    // list rests at its top instead of wandering between the edges.
    const Bounds v = ViewBounds();
    const Vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // On y, a viewport 500 tall and content 200 tall with pivot 1 have an excess of 300, which
        // all goes below the content, so it rests at the top. With pivot 0.5, 150 goes on each
        // side.
        const float excess = At(v.Size(), axis) - At(b.Size(), axis);
        if (excess > 0.0f) {
            At(b.min, axis) -= excess * At(pivot, axis);
            At(b.max, axis) += excess * (1.0f - At(pivot, axis));
        }
    }
    return b;
}

// Gives zero on an axis that is disabled or where the moved content still covers the view. For a
// view from 0 to 500 and content from -100 to 900, a delta of 150 puts the lower edge at 50, so
// the offset is -50.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (m_movement == MovementType::Unrestricted || !m_content) return offset;
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    const bool enabled[2] = {m_horizontal, m_vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        const float min = At(c.min, axis) + At(delta, axis);
        const float max = At(c.max, axis) + At(delta, axis);
        if (min > At(v.min, axis)) {
            At(offset, axis) = At(v.min, axis) - min;
        } else if (max < At(v.max, axis)) {
            At(offset, axis) = At(v.max, axis) - max;
        }
    }
    return offset;
}

Vec2 ScrollRect::ContentPosition() const {
    RectTransform* content = m_content.Get();
    if (!content) return {};
    return Viewport()
        .GetTransform()
        .InverseTransformPoint(content->GetTransform().WorldPosition())
        .XY();
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    Transform& t = content->GetTransform();
    const float z = t.WorldPosition().z;
    const Vec3 world = Viewport().GetTransform().TransformPoint({p.x, p.y, 0.0f});
    t.SetWorldPosition({world.x, world.y, z});
}

Vec2 ScrollRect::NormalizedPosition() const {
    if (!m_content) return {};
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = At(c.Size(), axis) - At(v.Size(), axis);
        // With nothing hidden the division below would have no usable divisor, so the axis reports
        // an end: 1 when the content starts below the view, otherwise 0.
        if (hidden <= 1e-4f) {
            At(out, axis) = At(v.min, axis) > At(c.min, axis) + 1e-4f ? 1.0f : 0.0f;
        } else {
            At(out, axis) = (At(v.min, axis) - At(c.min, axis)) / hidden;
        }
    }
    return out;
}

// Inverts NormalizedPosition(): with a view from -250 to 250 and content 1250 wide, 750 is hidden,
// and position 0.4 asks for a lower edge at -250 - 300 = -550. The pivot moves by the same
// distance as that edge. Values outside 0 to 1 are not clamped here.
void ScrollRect::SetNormalizedPosition(Vec2 position) {
    if (!m_content) return;
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    Vec2 p = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = At(c.Size(), axis) - At(v.Size(), axis);
        const float newMin = At(v.min, axis) - At(position, axis) * hidden;
        At(p, axis) += newMin - At(c.min, axis);
    }
    SetContentPosition(p);
    m_velocity = {};
    UpdateScrollbars();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollRect::StopMovement() {
    m_velocity = {};
    m_snapTween.Kill();
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!IsActiveAndEnabled() || !m_content) return;
    // A new drag takes over at once: a running snap tween would otherwise keep writing positions
    // against it.
    StopMovement();
    if (!Viewport().ScreenToLocal(e.position, m_pointerStart)) return;
    m_dragging = true;
    m_contentStart = ContentPosition();
    // Remembered so that SnapAfterDrag() can tell whether the drag alone already reached another
    // page or child.
    m_dragStartIndex = m_snap == SnapMode::Children ? NearestChild() : CurrentPage();
}

// Works from the positions at the start of the drag, not from the last event, so the rubber band's
// resistance does not build up and dragging back retraces the same path.
void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!m_dragging) return;
    Vec2 pointer;
    if (!Viewport().ScreenToLocal(e.position, pointer)) return;
    Vec2 delta = pointer - m_pointerStart;
    if (!m_horizontal) delta.x = 0.0f;
    if (!m_vertical) delta.y = 0.0f;
    Vec2 position = m_contentStart + delta;
    const Vec2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    // By now the position is pinned to the edge, which is final for Clamped. Elastic gives back
    // part of the overshoot: an offset of -100 in a view of 500 ends about 49.5 past the edge.
    if (m_movement == MovementType::Elastic) {
        const Bounds v = ViewBounds();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, v.Size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, v.Size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    if (!m_dragging) return;
    m_dragging = false;
    if (m_snap != SnapMode::None) SnapAfterDrag();
}

void ScrollRect::LateUpdate() {
    Step(Time::UnscaledDeltaTime());
}

void ScrollRect::Step(float dt) {
    if (!m_content || dt <= 0.0f) {
        UpdateScrollbars();
        return;
    }
    Vec2 position = ContentPosition();
    if (m_dragging) {
        if (m_hasPrevious) {
            const Vec2 measured = (position - m_previousPosition) / dt;
            // Blends in the new measurement to smooth out jitter: at a dt of 0.02 it weighs 20
            // percent, and from 0.1 upwards it replaces the old speed.
            m_velocity = Lerp(m_velocity, measured, std::min(1.0f, dt * 10.0f));
        }
    } else if (!IsSnapping()) {
        const Vec2 offset = CalculateOffset({});
        const bool enabled[2] = {m_horizontal, m_vertical};
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = At(m_velocity, axis);
            if (!enabled[axis]) {
                speed = 0.0f;
                continue;
            }
            if (m_movement == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float& p = At(position, axis);
                p = SmoothDamp(p, p + At(offset, axis), speed, m_elasticity, dt);
                if (std::fabs(speed) < kRestSpeed) speed = 0.0f;
            } else if (m_inertia) {
                // Raising the rate to dt makes the decay of the speed independent of the frame
                // rate: at 0.135 a speed of 1000 falls to 135 after one second, however many steps
                // that takes.
                speed *= std::pow(m_decelerationRate, dt);
                if (std::fabs(speed) < kRestSpeed) speed = 0.0f;
                At(position, axis) += speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        if (m_movement == MovementType::Clamped) {
            // The new position has not been applied yet, so the test gets the pending move as its
            // delta. The speed is dropped on an axis that hit an edge, or the content would keep
            // pushing against it.
            const Vec2 clamp = CalculateOffset(position - ContentPosition());
            position += clamp;
            if (clamp.x != 0.0f) m_velocity.x = 0.0f;
            if (clamp.y != 0.0f) m_velocity.y = 0.0f;
        }
        if (position != ContentPosition()) SetContentPosition(position);
    }
    m_previousPosition = ContentPosition();
    m_hasPrevious = true;
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    if (!m_content) return;
    const Vec2 normalized = NormalizedPosition();
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    // Bar listeners are muted while the flag is set; a value echoed from here would reach
    // SetNormalizedPosition() and clear the velocity in the middle of a glide.
    m_updatingBars = true;
    if (Scrollbar* bar = m_hBar.Get()) {
        bar->SetSize(c.Size().x > 0.0f ? v.Size().x / c.Size().x : 1.0f);
        bar->SetValue(normalized.x);
    }
    if (Scrollbar* bar = m_vBar.Get()) {
        bar->SetSize(c.Size().y > 0.0f ? v.Size().y / c.Size().y : 1.0f);
        bar->SetValue(normalized.y);
    }
    m_updatingBars = false;
    // The initial (-1, -1) lies outside the usual range, so the first refresh normally fires too.
    // The value is stored before the call, so a listener that moves the content is compared
    // against the current one.
    if (normalized != m_lastNormalized) {
        m_lastNormalized = normalized;
        m_onValueChanged.Invoke(normalized);
    }
}

int ScrollRect::PageCount() const {
    if (!m_content) return 1;
    const int axis = SnapAxisY() ? 1 : 0;
    const float view = At(ViewBounds().Size(), axis);
    const float hidden = At(ContentBounds().Size(), axis) - view;
    if (view <= 0.0f || hidden <= 1e-3f) return 1;
    // Content of 1250 in a view of 500 hides 750, or 1.5 views, rounded up to 2 plus the first
    // page: 3. The small tolerance keeps a rounding error in an exact multiple from adding a page.
    return static_cast<int>(std::ceil(hidden / view - 1e-3f)) + 1;
}

Vec2 ScrollRect::PagePosition(int page) const {
    const int axis = SnapAxisY() ? 1 : 0;
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    const float view = At(v.Size(), axis);
    const float hidden = std::max(0.0f, At(c.Size(), axis) - view);
    // The last page is cut short at the end: with a view of 500 and 750 hidden, pages 0, 1 and 2
    // start at 0, 500 and 750.
    const float along = std::min(page * view, hidden);
    // Page 0 shows the left end, or the top end of a vertical list.
    const float t = hidden > 0.0f ? along / hidden : 0.0f;
    Vec2 normalized = NormalizedPosition();
    At(normalized, axis) = axis == 0 ? t : 1.0f - t;
    Vec2 p = ContentPosition();
    const float newMin = At(v.min, axis) - At(normalized, axis) * hidden;
    At(p, axis) += newMin - At(c.min, axis);
    return p;
}

int ScrollRect::CurrentPage() const {
    const int count = PageCount();
    const int axis = SnapAxisY() ? 1 : 0;
    const float here = At(ContentPosition(), axis);
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        const float d = std::fabs(At(PagePosition(i), axis) - here);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

void ScrollRect::SnapToPage(int page, bool animate) {
    if (!m_content) return;
    page = std::clamp(page, 0, PageCount() - 1);
    MoveTo(PagePosition(page), animate);
}

Vec2 ScrollRect::ChildPosition(int index) const {
    RectTransform* content = m_content.Get();
    Vec2 p = ContentPosition();
    if (!content) return p;
    Transform& ct = content->GetTransform();
    int seen = 0;
    for (int i = 0; i < ct.ChildCount(); ++i) {
        GameObject& child = ct.GetChild(i).GetGameObject();
        auto* rect = child.GetComponent<RectTransform>();
        if (!child.ActiveInHierarchy() || !rect) continue;
        // The index counts active children that have a RectTransform, as in NearestChild() and
        // SnapAfterDrag(); the three loops must skip alike or their indices stop matching.
        if (seen++ != index) continue;
        const engine::Rect r = rect->LocalRect();
        const Vec3 world =
            child.GetTransform().TransformPoint({r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0.0f});
        const Vec2 centre = Viewport().GetTransform().InverseTransformPoint(world).XY();
        const Bounds v = ViewBounds();
        const Vec2 viewCentre = (v.min + v.max) * 0.5f;
        Vec2 delta = viewCentre - centre;
        if (!m_horizontal) delta.x = 0.0f;
        if (!m_vertical) delta.y = 0.0f;
        // The ends of the list stay at the edges: the first child cannot be centred past them.
        delta += CalculateOffset(delta);
        return p + delta;
    }
    return p;
}

int ScrollRect::NearestChild() const {
    RectTransform* content = m_content.Get();
    if (!content) return -1;
    const Bounds v = ViewBounds();
    const Vec2 viewCentre = (v.min + v.max) * 0.5f;
    const int axis = SnapAxisY() ? 1 : 0;
    Transform& ct = content->GetTransform();
    int best = -1, seen = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < ct.ChildCount(); ++i) {
        GameObject& child = ct.GetChild(i).GetGameObject();
        auto* rect = child.GetComponent<RectTransform>();
        if (!child.ActiveInHierarchy() || !rect) continue;
        const engine::Rect r = rect->LocalRect();
        const Vec3 world =
            child.GetTransform().TransformPoint({r.x + r.w * 0.5f, r.y + r.h * 0.5f, 0.0f});
        const Vec2 centre = Viewport().GetTransform().InverseTransformPoint(world).XY();
        const float d = std::fabs(At(centre, axis) - At(viewCentre, axis));
        if (d < bestDistance) bestDistance = d, best = seen;
        ++seen;
    }
    return best;
}

void ScrollRect::SnapToChild(int index, bool animate) {
    if (!m_content || index < 0) return;
    MoveTo(ChildPosition(index), animate);
}

void ScrollRect::MoveTo(Vec2 target, bool animate) {
    m_velocity = {};
    m_snapTween.Kill();
    TweenManager* tm = TweenManager::Current();
    if (!animate || !tm || m_snapDuration <= 0.0f) {
        SetContentPosition(target);
        UpdateScrollbars();
        return;
    }
    // The bars and the change event follow through Step(), which keeps refreshing them while the
    // tween runs.
    m_snapTween = tm->To<Vec2>([this] { return ContentPosition(); },
                               [this](Vec2 p) { SetContentPosition(p); }, target, m_snapDuration)
                      .SetEase(Ease::OutCubic)
                      .SetUpdate(UpdateType::Unscaled)
                      .SetLink(Watch());
}

void ScrollRect::SnapAfterDrag() {
    const int axis = SnapAxisY() ? 1 : 0;
    // Content moving towards lower positions shows what lies after: the next page or child.
    const float speed = At(m_velocity, axis);
    // Pages count rightwards or downwards, so going on means content moving left (negative x
    // speed) or up (positive y speed).
    const int forward = axis == 0 ? (speed < 0.0f ? 1 : -1) : (speed > 0.0f ? 1 : -1);
    if (m_snap == SnapMode::Pages) {
        int page = CurrentPage();
        // A flick from page 1 that ends nearest page 1 still goes to page 2; when the drag already
        // reached page 2, nothing is added. SnapToPage() clamps a step past either end.
        if (std::fabs(speed) > kFlickSpeed && page == m_dragStartIndex) page += forward;
        SnapToPage(page, true);
    } else {
        int child = NearestChild();
        if (child < 0) return;
        if (std::fabs(speed) > kFlickSpeed && child == m_dragStartIndex) child += forward;
        RectTransform* content = m_content.Get();
        int count = 0;
        Transform& ct = content->GetTransform();
        for (int i = 0; i < ct.ChildCount(); ++i) {
            GameObject& c = ct.GetChild(i).GetGameObject();
            if (c.ActiveInHierarchy() && c.GetComponent<RectTransform>()) ++count;
        }
        // The flick step may have led to -1, which SnapToChild() would ignore, or to count. The
        // range is valid because NearestChild() found a child, so count is at least 1.
        SnapToChild(std::clamp(child, 0, count - 1), true);
    }
}

}  // namespace engine::ui
