/*
 * Turns anchors, pivot and size delta into a box, and maps that box to world and screen space. The
 * box itself is not stored: Size() asks the parent for its box, which asks its own parent, so a
 * read climbs until an object has no RectTransform parent. Setters that change the box go through
 * KeepAnchored(), which rewrites local positions so that anchored positions survive. Screen
 * queries look for the canvas first and give an empty or false result without one.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RaycastRegistry.h"

namespace engine::ui {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Every RectTransform of a subtree, parents before children, inactive ones included.
void CollectSubtree(Transform& t, std::vector<RectTransform*>& out) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        Transform& child = t.GetChild(i);
        if (auto* rt = child.GetGameObject().GetComponent<RectTransform>()) out.push_back(rt);
        // Descends even through an object without a RectTransform, since boxes may sit below it.
        CollectSubtree(child, out);
    }
}

}  // namespace

// Anchored positions are derived, so they must be read before change() alters the box and written
// back after it. For example, a parent with a centre pivot growing from 100 to 200 wide moves its
// left edge from -50 to -100; a child anchored to that edge with an offset of 10 goes from local x
// -40 to -90.
template <typename F>
void RectTransform::KeepAnchored(F&& change) {
    std::vector<RectTransform*> subtree;
    CollectSubtree(GetTransform(), subtree);
    std::vector<Vec2> anchored;
    anchored.reserve(subtree.size());
    for (RectTransform* rt : subtree)
        anchored.push_back(rt->AnchoredPosition());
    const Vec2 own = AnchoredPosition();
    change();
    SetAnchoredPosition(own);
    for (std::size_t i = 0; i < subtree.size(); ++i)
        subtree[i]->SetAnchoredPosition(anchored[i]);
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    RectTransform* parent = ParentRect();
    return parent ? parent->LocalRect() : Rect{};
}

// With a parent box starting at -100 and 200 wide, anchors 0 and 1 and a pivot of 0.25, the
// reference point lies a quarter along, at -50, so an anchored x of 10 gives a local x of -40.
Vec2 RectTransform::LocalFromAnchored(Vec2 anchored, const Rect& pr) const {
    const Vec2 refAnchor{Lerp(m_anchorMin.x, m_anchorMax.x, m_pivot.x),
                         Lerp(m_anchorMin.y, m_anchorMax.y, m_pivot.y)};
    const Vec2 ref{pr.x + refAnchor.x * pr.w, pr.y + refAnchor.y * pr.h};
    return ref + anchored;
}

Vec2 RectTransform::AnchoredPosition() const {
    const Vec3 local = GetTransform().LocalPosition();
    return local.XY() - LocalFromAnchored({}, ParentLocalRect());
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    Transform& t = GetTransform();
    const Vec2 local = LocalFromAnchored(p, ParentLocalRect());
    const Vec3 old = t.LocalPosition();
    // KeepAnchored() calls this for a whole subtree, so positions that did not move are left
    // unwritten. The old z is kept because the box lays out x and y alone.
    if (old.x == local.x && old.y == local.y) return;
    t.SetLocalPosition({local.x, local.y, old.z});
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, m_anchorMax);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(m_anchorMin, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == m_anchorMin && max == m_anchorMax) return;
    KeepAnchored([&] {
        m_anchorMin = min;
        m_anchorMax = max;
    });
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == m_pivot) return;
    KeepAnchored([&] { m_pivot = v; });
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == m_sizeDelta) return;
    KeepAnchored([&] { m_sizeDelta = v; });
}

// The anchors' stretch cancels out between the corner and its anchor, so the size delta alone
// counts here.
Vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Mul(m_sizeDelta, m_pivot);
}

Vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Mul(m_sizeDelta, Vec2{1.0f - m_pivot.x, 1.0f - m_pivot.y});
}

// Inverts the two getters above: offsets (10, 20) and (-10, -20) with a centre pivot give a size
// delta of (-20, -40) and an anchored position of (0, 0).
void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    const Vec2 size = offsetMax - offsetMin;
    SetSizeDelta(size);
    SetAnchoredPosition(offsetMin + Mul(size, m_pivot));
}

void RectTransform::Stretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
}

// Anchors 0.25 and 0.75 in a parent 400 wide give a stretch of 200; a size delta of -20 leaves
// 180. Without a parent box the stretch is zero and the size delta is the size.
Vec2 RectTransform::Size() const {
    const Rect pr = ParentLocalRect();
    return {pr.w * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
            pr.h * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
}

// Adds the missing difference, so the stretch need not be worked out again: going from 180 to 250
// turns a size delta of -20 into 50.
void RectTransform::SetSize(Vec2 size) {
    const Vec2 current = Size();
    SetSizeDelta(m_sizeDelta + (size - current));
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    const Rect r = LocalRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.x, r.y, 0.0f}).XY(), t.TransformPoint({r.x, r.y + r.h, 0.0f}).XY(),
            t.TransformPoint({r.x + r.w, r.y + r.h, 0.0f}).XY(),
            t.TransformPoint({r.x + r.w, r.y, 0.0f}).XY()};
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    std::array<Vec2, 4> out{};
    Canvas* canvas = GetCanvas();
    if (!canvas) return out;
    const std::array<Vec2, 4> world = WorldCorners();
    for (int i = 0; i < 4; ++i)
        out[i] = canvas->WorldToScreen(world[i]);
    return out;
}

Rect RectTransform::ScreenRect() const {
    if (!GetCanvas()) return {};
    const std::array<Vec2, 4> c = ScreenCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    Canvas* canvas = GetCanvas();
    // The output stays unwritten here, so a caller must test the result before using it.
    if (!canvas) return false;
    const Vec2 world = canvas->ScreenToWorld(screen);
    local = GetTransform().InverseTransformPoint({world.x, world.y, 0.0f}).XY();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocal(screen, local) && LocalRect().Contains(local);
}

Canvas* RectTransform::GetCanvas() const {
    // Canvases register themselves, so the climb reads one table entry an object instead of
    // casting its components.
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        const RaycastRegistry::Node* node = RaycastRegistry::Find(t->GetGameObject());
        if (node && node->canvas) return node->canvas;
    }
    return nullptr;
}

void RectTransform::Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta,
                          Vec2 pivot) {
    SetAnchors(anchorMin, anchorMax);
    SetPivot(pivot);
    SetSizeDelta(sizeDelta);
    SetAnchoredPosition(anchoredPosition);
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

}  // namespace engine::ui
